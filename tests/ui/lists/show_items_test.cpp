/*
 * Checks how a list item reads the header of a saved show: its title, seconds per photo and length
 * of music, and how file dates become text. SaveShow writes real files through the document, and
 * an item knows nothing of its file until Load. A file that is no show counts as loaded and
 * failed, and stays so until SetPath. Headers are kept across items, so a second item on an
 * unchanged file costs no read; HeaderReads makes this visible.
 */
#include "ui/lists/show_thumb_item.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <ctime>

#include "tests/support/scoped_memory_profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// A show saved by the document: two seconds a photo, optionally its own music.
std::string SaveShow(const std::string& title, bool autoAdvance, int32_t musicRate, int32_t musicSamples) {
    QuintaloeDoc show;
    show.CreateNew("Lists", 3, false);
    show.SetTitle(title);
    show.SetSecondsPerPhoto(2);
    show.SetAutoAdvance(autoAdvance ? 1 : 0);
    // With no samples the show keeps its template's music. Otherwise the data is just 64 zero
    // bytes, as the length is worked out from the sample count and the rate, not from the data.
    if (musicSamples > 0) {
        show.SetMusicSource(1);
        show.SetOwnMusic(std::vector<uint8_t>(64, 0), musicRate, 1, 2, musicSamples);
    }
    EXPECT_TRUE(show.Save(nullptr, "Saving"));
    return show.GetFilePath();
}

TEST(ShowItemTest, AShowWithoutAutoAdvanceReportsAtLeastFiveSeconds) {
    const struct {
        bool autoAdvance;
        // Both shows are saved with 2 seconds a photo. Without auto advance that is raised to 5;
        // with it the 2 stands.
        int32_t seconds;
    } cases[] = {{false, 5}, {true, 2}};
    for (const auto& c : cases) {
        CShowThumbItem item(SaveShow(c.autoAdvance ? "Auto" : "Manual", c.autoAdvance, 0, 0), 125, 105);
        EXPECT_EQ(item.GetSecondsPerPhoto(), 0) << "before reading";
        EXPECT_TRUE(item.Load());
        EXPECT_FALSE(item.IsFailed());
        EXPECT_EQ(item.GetSecondsPerPhoto(), c.seconds);
        EXPECT_EQ(item.GetCaption(), c.autoAdvance ? "Auto" : "Manual");
        EXPECT_EQ(item.GetMusicSeconds(), 60) << "the template's music";
    }
}

TEST(ShowItemTest, OwnMusicCountsItsSecondsAndARateOfZeroGivesSixty) {
    // 22050 * 7 samples at 22050 a second make 7 seconds.
    CShowThumbItem timed(SaveShow("Timed", true, 22050, 22050 * 7), 125, 105);
    EXPECT_TRUE(timed.Load());
    EXPECT_EQ(timed.GetMusicSeconds(), 7);
    // A rate of 0 can't be divided by, so the item falls back to 60, the value it also gives for
    // the template's music.
    CShowThumbItem damaged(SaveShow("Damaged", true, 0, 1000), 125, 105);
    EXPECT_TRUE(damaged.Load());
    EXPECT_EQ(damaged.GetMusicSeconds(), 60);
}

TEST(ShowItemTest, ReadingAHeaderLeavesTheProfileAlone) {
    // Saved before the memory profile takes over, so whatever saving writes isn't mistaken for the
    // work of Load.
    const std::string path = SaveShow("Quiet", true, 0, 0);
    test::ScopedMemoryProfile profile;
    profile.Get().SetString("Card Detail", "HServer", "before");
    // The value shows an overwritten key and the section names show an added one, so both are
    // compared after the load.
    const std::vector<std::string> sections = profile.Get().SectionNames();
    CShowThumbItem item(path, 125, 105);
    EXPECT_TRUE(item.Load());
    EXPECT_EQ(profile.Get().GetString("Card Detail", "HServer", ""), "before");
    EXPECT_EQ(profile.Get().SectionNames(), sections);
}

class ShowFileItemTest : public test::TempFolderTest {};

TEST_F(ShowFileItemTest, AFileThatIsNoShowIsUnrecognizedUntilSetPath) {
    const std::string path = temp_.File("notes.qvm");
    test::WriteTestFile(path, std::string("not a show"));
    CShowThumbItem item(path, 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_EQ(item.GetCaption(), "Unrecognized show");
    EXPECT_EQ(item.GetImage().width(), 100);
    item.Unload();
    // Load gave false the first time and gives true here, yet the file is no better: IsFailed
    // tells whether the show was recognized, not the return value.
    EXPECT_TRUE(item.Load());
    EXPECT_TRUE(item.IsFailed()) << "unchanged";
    // A new path clears both states at once, so the item can be loaded again without Unload.
    item.SetPath(SaveShow("Real", true, 0, 0));
    EXPECT_FALSE(item.IsFailed());
    EXPECT_FALSE(item.IsLoaded());
    EXPECT_TRUE(item.Load());
    EXPECT_EQ(item.GetCaption(), "Real");
}

TEST(ShowItemTest, AHeaderReadOnceIsKeptUntilItsFileChanges) {
    const std::string path = SaveShow("Kept", true, 0, 0);
    CShowThumbItem first(path, 125, 105);
    ASSERT_TRUE(first.Load());
    // The counter is shared by the whole class and earlier tests have raised it, so the checks
    // compare with this starting value.
    const uint64_t reads = CShowThumbItem::HeaderReads();
    CShowThumbItem again(path, 125, 105);
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.GetCaption(), "Kept");
    EXPECT_EQ(CShowThumbItem::HeaderReads(), reads) << "the kept header";
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Just the time moves, by 120 seconds; the contents stay the same. The new read therefore
    // comes from the changed time, and the title is still "Kept".
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    file.close();
    CShowThumbItem changed(path, 125, 105);
    EXPECT_TRUE(changed.Load());
    EXPECT_EQ(changed.GetCaption(), "Kept");
    EXPECT_EQ(CShowThumbItem::HeaderReads(), reads + 1) << "read again";
}

TEST(ShowDateTest, DatesAreDayMonthYearInLocalTime) {
    std::tm local{};
    local.tm_year = 2004 - 1900;
    // Months count from 0, so 3 is April and the text is day 3, month 4.
    local.tm_mon = 3;
    local.tm_mday = 3;
    local.tm_hour = 12;
    // Minus one lets mktime find out whether daylight saving applies on that day, so the test
    // holds in any time zone.
    local.tm_isdst = -1;
    const auto unix = static_cast<uint64_t>(std::mktime(&local));
    // File times count steps of 100 nanoseconds from 1601, so the seconds between 1601 and 1970
    // are added before the scaling by ten million.
    const uint64_t fileTime = (unix + 11644473600ull) * 10000000ull;
    EXPECT_EQ(FormatShowDate(ShowFileDateOf(fileTime)), "3/4/2004");
    EXPECT_EQ(FormatShowDate(ShowFileDateOf(0)), "1/1/1601");
}

}  // namespace
}  // namespace tarveny
