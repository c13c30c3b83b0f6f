/*
 * Builds a small download website in a temporary folder and checks the pages, pictures and copied
 * files that come out. The fixture lays down template pages with a marker line, tests add
 * downloads below the site root, and BuildSite runs the builder with file times taken from a map
 * instead of the disk. Results appear in Website/Build, the build before it in Website/Previous,
 * and files that differ between the two in Website/Update. Tests that build more than once depend
 * on that order of runs.
 */
#include "authoring/packing/website_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "authoring/packing/batch_report.h"
#include "authoring/packing/file_dates.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/picture/picture.h"
#include "show/template/quintaloe_template.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// 100-nanosecond units from 1601 to the given day of 2004 at noon, UTC.
uint64_t FileTimeOn2004(int dayOfYear) {
    // 403 years of 365 days are 147,095 days, and the 97 leap days from 1604 to 2000 make 147,192.
    // The day counts from zero, so 0 is 1 January and 3 is 4 January. Noon keeps the date the same
    // in time zones less than twelve hours away.
    const uint64_t daysFrom1601To2004 = 147'192;
    return ((daysFrom1601To2004 + static_cast<uint64_t>(dayOfYear)) * 86'400 + 43'200) * 10'000'000;
}

// The marker stands on a line of its own; the builder puts its table after that line.
const std::string kPage = "<HTML>\n<BODY>\n<!-START-->\n</BODY>\n</HTML>\n";

class WebsiteBuilderTest : public test::TempFolderTest {
protected:
    // Runs before each test body, so a test can overwrite one of these pages before it builds. The
    // temporary folder belongs to the base class and therefore exists by now.
    WebsiteBuilderTest() {
        for (const char* page : {"themetemplate.html", "customtemplate.html", "clipmusic.html"}) {
            test::WriteTestFile(Website() / page, kPage);
        }
        test::WriteTestFile(Website() / "images" / "back.gif", std::string("GIF89a back"));
        test::WriteTestFile(Website() / "images" / "downins.gif", std::string("GIF89a down"));
        test::WriteTestFile(Website() / "bundle.html", std::string("<HTML>bundle</HTML>\n"));
    }

    fs::path Root() const { return temp_.Path() / "Site Root"; }
    fs::path Website() const { return Root() / "Website"; }
    fs::path Build() const { return Website() / "Build"; }

    // A plain clip bundle with a thumbnail, made at the given day of 2004.
    void AddBundle(const std::string& relative, int day) {
        ClipBundle bundle;
        ClipEntry entry;
        entry.thumbnail = test::MakeTestJpeg(80, 65);
        // The day is also the movie's seed, so bundles of different days differ in their bytes.
        entry.movie = test::TestMovie(day);
        bundle.entries.push_back(entry);
        const fs::path path = Root() / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(bundle.Save(path.string()));
        // The key is the full path as text and must match the string the builder asks with,
        // character for character. A mismatch raises no error: the file just gets the default day.
        times_[path.string()] = FileTimeOn2004(day);
    }

    void AddFile(const std::string& relative, int day) {
        // Writes plain text whatever the extension, so a .qvc made here is not a readable bundle.
        test::WriteTestFile(Root() / relative, std::string("content of ") + relative);
        times_[(Root() / relative).string()] = FileTimeOn2004(day);
    }

    // Files missing from times_ count as made on 2 January 2004. With no real file time involved,
    // the dates on the pages are the same on every run.
    BatchOutcome BuildSite() {
        return BuildWebsite(Root().string(), [this](const std::string& path) {
            const auto time = times_.find(path);
            return time == times_.end() ? FileTimeOn2004(1) : time->second;
        }, {}, report_);
    }

    std::string Text(const fs::path& path) const {
        const std::vector<uint8_t> bytes = test::ReadTestFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    // The golden page beside this test; a missing one fails with the page to check.
    void ExpectGolden(const std::string& page, const std::string& golden) const {
        const fs::path goldenPath = fs::path(TARVENY_TEST_GOLDEN_DIR) / golden;
        // A failed ASSERT leaves only this helper, so the test still goes on to its next page.
        ASSERT_TRUE(fs::exists(goldenPath)) << "No golden page " << goldenPath << "; check this one by hand and save it:\n"
                                            << Text(Build() / page);
        EXPECT_EQ(Text(Build() / page), Text(goldenPath)) << page;
    }

    std::map<std::string, uint64_t> times_;
    test::ScopedPrompts prompts_;
    BatchReport report_;
};

TEST_F(WebsiteBuilderTest, BuildsTheGoldenPages) {
    AddBundle("ClipArt-DownloadMore/Farm Animals/Big Cow.qvc", 64);
    AddBundle("ClipArt-DownloadMore/Speech Bubble/Round.qvc", 70);
    // This .qvc holds plain text instead of a bundle, and the build must still end as Done.
    AddFile("ClipArt-DownloadMore/Animal Sound/Moo.qvc", 72);
    AddFile("Music-DownloadMore/Pop/Sunny_Day.ap3", 80);
    AddBundle("Accessories-DownloadMore/Credits/Classic/Roll.qvc", 90);

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    ExpectGolden("clipmusic.html", "clipmusic.html");
    ExpectGolden("clip_p0.html", "clip_p0.html");
    ExpectGolden("customtemplate.html", "customtemplate.html");
    // Spaces in folder and file names become underscores in the build. The picture name joins a
    // prefix, the folder and the file name with nothing between the last two, as in clp_ +
    // Farm_Animals + Big_Cow.
    EXPECT_TRUE(fs::exists(Build() / "Component/ClipArt-DownloadMore/Farm_Animals/Big_Cow.qvc"));
    EXPECT_TRUE(fs::exists(Build() / "images/clp_Farm_AnimalsBig_Cow.jpg"));
    EXPECT_TRUE(fs::exists(Build() / "images/back.gif"));
    EXPECT_TRUE(fs::exists(Build() / "bundle.html"));
    Picture blank;
    // The fixture writes no such picture, so the builder has to make it, at 40 by 30.
    ASSERT_TRUE(blank.LoadFile((Build() / "images/blankWhite.jpg").string()));
    EXPECT_EQ(blank.GetWidth(), 40);
    EXPECT_EQ(blank.GetHeight(), 30);
    EXPECT_EQ(prompts_.Requests().back().caption, "Tarveny");
}

TEST_F(WebsiteBuilderTest, FourFilesStayInTheCellAndFiveLinkToThePages) {
    // Frames gets four files and Buttons four plus one. Four fit in the cell of the main page, so
    // no link to frame_p0.html is expected there, although that page is still written. The fifth
    // button set brings in the link.
    for (int day = 1; day <= 4; ++day) {
        AddBundle("Accessories-DownloadMore/Frames/Frame" + std::to_string(day) + ".qvc", day);
        AddBundle("Accessories-DownloadMore/Buttons/Set" + std::to_string(day) + ".qvc", day);
    }
    AddBundle("Accessories-DownloadMore/Buttons/Set5.qvc", 5);

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    const std::string page = Text(Build() / "customtemplate.html");
    EXPECT_EQ(page.find("<A HREF=frame_p0.html>"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=buttons_p0.html>"), std::string::npos);
    EXPECT_TRUE(fs::exists(Build() / "frame_p0.html"));
    EXPECT_FALSE(fs::exists(Build() / "frame_p1.html"));
}

TEST_F(WebsiteBuilderTest, TwelveTemplatesMakeThreePages) {
    for (int index = 0; index < 12; ++index) {
        QuintaloeTemplate design;
        design.SetName("T" + std::to_string(index));
        ASSERT_TRUE(design.GetPreviewPicture().LoadJpegFromMemory(test::MakeTestJpeg(125, 105)));
        // Adding 10 gives the files T10 to T21, all with two digits, so ordering by name agrees
        // with ordering by number. The names inside the templates run from T0 to T11 instead.
        const fs::path path = Root() / "Templates-DownloadMore" / "Birthday" / ("T" + std::to_string(index + 10) + ".aft");
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(design.SaveToFile(path.string()));
    }

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    // The last page links to the two before it and shows its own number, 3, in bold without a
    // link. File names count from 0, the shown numbers from 1.
    const std::string last = Text(Build() / "themetemplate_p2.html");
    EXPECT_NE(last.find("<A HREF=\"themetemplate_p0.html\">"), std::string::npos);
    EXPECT_NE(last.find("<A HREF=\"themetemplate_p1.html\">"), std::string::npos);
    EXPECT_NE(last.find("<B>3</B>"), std::string::npos);
    auto entries = [&](const std::string& page) {
        const std::string text = Text(Build() / page);
        std::size_t count = 0;
        // Each template takes one table row of this height, so counting the row openings counts
        // the templates on a page.
        for (std::size_t at = text.find("<TR HEIGHT=80 "); at != std::string::npos; at = text.find("<TR HEIGHT=80 ", at + 1)) {
            ++count;
        }
        return count;
    };
    // Twelve templates at five a page make 5 + 5 + 2.
    EXPECT_EQ(entries("themetemplate_p0.html"), 5u);
    EXPECT_EQ(entries("themetemplate_p1.html"), 5u);
    EXPECT_EQ(entries("themetemplate_p2.html"), 2u);
    Picture thumbnail;
    // The picture is named after the file, T10, and not after the template's own name, T0. The 125
    // by 105 preview comes out at 100 by 70.
    ASSERT_TRUE(thumbnail.LoadFile((Build() / "images/thm_BirthdayT10.jpg").string()));
    EXPECT_EQ(thumbnail.GetWidth(), 100);
    EXPECT_EQ(thumbnail.GetHeight(), 70);
}

TEST_F(WebsiteBuilderTest, SortsTheClipArtFoldersIntoTheirGroups) {
    // "Sound" with a capital S anywhere in the folder name selects the sound group, so "Sounds of
    // the sea" belongs there while "sound effects" stays with the plain clip art. The speech
    // bubble folder is recognised in small letters too.
    AddBundle("ClipArt-DownloadMore/Animal Sound/Moo.qvc", 1);
    AddBundle("ClipArt-DownloadMore/speech bubble/Round.qvc", 2);
    AddBundle("ClipArt-DownloadMore/Sounds of the sea/Wave.qvc", 3);
    AddBundle("ClipArt-DownloadMore/sound effects/Pop.qvc", 4);

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    auto listed = [&](const std::string& page, const std::string& name) {
        return fs::exists(Build() / page) && Text(Build() / page).find(name) != std::string::npos;
    };
    EXPECT_TRUE(listed("sound_p0.html", "Moo"));
    EXPECT_TRUE(listed("sound_p0.html", "Wave"));
    EXPECT_TRUE(listed("speechbubble_p0.html", "Round"));
    EXPECT_TRUE(listed("clip_p0.html", "Pop"));
    // A missing page would also count as not listed; the check for Pop just above shows that
    // clip_p0.html exists.
    EXPECT_FALSE(listed("clip_p0.html", "Moo"));
}

TEST_F(WebsiteBuilderTest, MarkersGiveABlockEachAndNoneGivesAPlainCopy) {
    // The first marker opens the file and the second follows other lines, both with text behind
    // them. That text must stay on the marker's line, with the table starting on the next one.
    test::WriteTestFile(Website() / "clipmusic.html", std::string("<!-START--> one\n<P>\n<!-START--> two\n"));
    test::WriteTestFile(Website() / "customtemplate.html", std::string("no marker\n"));
    AddBundle("Accessories-DownloadMore/Frames/Gold.qvc", 5);
    AddBundle("ClipArt-DownloadMore/Party/Hat.qvc", 5);

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    const std::string page = Text(Build() / "clipmusic.html");
    EXPECT_EQ(page.find("<!-START--> one\n<TABLE>\n"), 0u);
    EXPECT_NE(page.find("<!-START--> two\n<TABLE>\n"), std::string::npos);
    EXPECT_EQ(Text(Build() / "customtemplate.html"), "no marker\n");
    // Without a marker in customtemplate.html there is no place for the Frames files, so their
    // page is not made either. This is no problem for the report, which stays empty.
    EXPECT_FALSE(fs::exists(Build() / "frame_p0.html"));
    EXPECT_TRUE(report_.IsEmpty()) << report_.DoneText();
}

TEST_F(WebsiteBuilderTest, ALongMarkerLineGetsItsBlockAfterTheWholeLine) {
    // The marker itself has 11 characters, so the whole line is 1200 long. A reader that took
    // lines in shorter pieces would put the table into the middle of it.
    const std::string marker = "<!-START-->" + std::string(1200 - 11, 'x');
    test::WriteTestFile(Website() / "clipmusic.html", marker + "\nend\n");

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    const std::string page = Text(Build() / "clipmusic.html");
    // The 9 extra characters are the line break, the seven of <TABLE> and its own line break. The
    // table appears even though this site has no downloads at all.
    EXPECT_EQ(page.substr(0, marker.size() + 9), marker + "\n<TABLE>\n");
}

TEST_F(WebsiteBuilderTest, OldFilesAreNeverNewest) {
    std::vector<std::string> paths;
    std::vector<std::string> dates;
    // The time of "old" falls less than two hours before 1 January 1980, while the others lie in
    // 2004. "b" and "c" share a time on purpose, to fix the order of equal files.
    const std::map<std::string, uint64_t> times{
        {"old", 119'600'000'000'000'000ULL}, {"a", FileTimeOn2004(3)}, {"b", FileTimeOn2004(9)}, {"c", FileTimeOn2004(9)}};
    // Four files are asked for, but only three come back because "old" is left out. The newest
    // comes first, equal times keep the input order, and dates runs parallel to paths.
    PickNewestFiles({"old", "a", "b", "c"}, paths, 4, dates, [&](const std::string& path) { return times.at(path); });

    EXPECT_EQ(paths, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(dates, (std::vector<std::string>{"10 January 2004", "10 January 2004", "04 January 2004"}));
}

TEST_F(WebsiteBuilderTest, MonthsAreEnglishWhateverTheLocale) {
    const test::ScopedGlobalLocale german(test::kCommaDecimalLocale);
    // January and February 2004 take 31 + 29 = 60 days, so day 64, counted from zero, is 5 March.
    // A time of 0 means no date and gives an empty text.
    EXPECT_EQ(FileTimeDateText(FileTimeOn2004(64)), "05 March 2004");
    EXPECT_EQ(FileTimeDateText(0), "");
}

TEST_F(WebsiteBuilderTest, EscapesTextsAndEncodesLinks) {
    AddBundle("ClipArt-DownloadMore/Rock & Roll/Hit #1.qvc", 3);

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);

    const std::string page = Text(Build() / "clip_p0.html");
    // In a link the space becomes an underscore, & is written as an HTML entity and # as %23,
    // since a bare # would start a fragment. Visible text keeps its spaces and the #, and the file
    // on disk keeps both & and #.
    EXPECT_NE(page.find("Component/ClipArt-DownloadMore/Rock_&amp;_Roll/Hit_%231.qvc"), std::string::npos);
    EXPECT_NE(page.find("Hit #1"), std::string::npos);
    EXPECT_NE(page.find(">Rock &amp; Roll</FONT>"), std::string::npos);
    EXPECT_TRUE(fs::exists(Build() / "Component/ClipArt-DownloadMore/Rock_&_Roll/Hit_#1.qvc"));
}

TEST_F(WebsiteBuilderTest, ASecondBuildLeavesUpdateEmptyAndAChangeAlone) {
    AddBundle("ClipArt-DownloadMore/Party/Hat.qvc", 3);
    // There is no earlier build to compare with, so even an unchanged template page counts as new
    // and goes to Update.
    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    EXPECT_TRUE(fs::exists(Website() / "Update" / "clipmusic.html"));

    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    // Nothing changed, so the same input must give the same bytes; a page that carried the time of
    // the build would turn up here. Update is also emptied of what the first run left in it.
    EXPECT_TRUE(test::ReadFileTree(Website() / "Update").empty());
    EXPECT_TRUE(fs::exists(Website() / "Previous" / "clipmusic.html"));

    test::WriteTestFile(Website() / "bundle.html", std::string("<HTML>changed</HTML>\n"));
    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    // Only the changed page is in Update, although the whole site was built again.
    const test::FileTree update = test::ReadFileTree(Website() / "Update");
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].first, "bundle.html");
}

// The last build moves aside whole, reading nothing: a FIFO in it goes along.
TEST_F(WebsiteBuilderTest, AFifoInBuildMovesToPreviousWithTheBuild) {
    AddBundle("ClipArt-DownloadMore/Party/Hat.qvc", 10);
    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    // Opening a FIFO to read waits until somebody writes to it, so a builder that read the old
    // files would hang here instead of failing.
    test::MakeFifo(Build() / "stuck.html");
    const test::FileTree build = test::ReadFileTree(Build());

    EXPECT_EQ(BuildSite(), BatchOutcome::Done);

    EXPECT_EQ(test::ReadFileTree(Website() / "Previous"), build);
    EXPECT_EQ(fs::status(Website() / "Previous" / "stuck.html").type(), fs::file_type::fifo);
    // The new Build starts from nothing, so leftovers of the last one do not come back. No partly
    // filled Previous.part may remain either.
    EXPECT_FALSE(fs::exists(Build() / "stuck.html"));
    EXPECT_FALSE(fs::exists(Website() / "Previous.part"));
}

// A build folder reached through a link is copied aside, so the link stays; a file that
// cannot be copied (a FIFO) stops the run with Build and Previous whole.
TEST_F(WebsiteBuilderTest, ALinkedBuildIsCopiedAndAFifoInItLeavesBuildAndPreviousWhole) {
    const fs::path elsewhere = temp_.Path() / "Elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(Website());
    // Renaming Build would move the link and leave the real folder where it is, which is why this
    // case has to copy.
    fs::create_directory_symlink(elsewhere, Build());
    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    // The first run fills the linked folder and the second copies that content to Previous before
    // it builds again. The site is unchanged in between, so Previous and Build end up equal.
    ASSERT_EQ(BuildSite(), BatchOutcome::Done);
    EXPECT_TRUE(fs::is_symlink(Build()));
    const test::FileTree build = test::ReadFileTree(Build());
    const test::FileTree previous = test::ReadFileTree(Website() / "Previous");
    EXPECT_EQ(previous, build);
    test::MakeFifo(Build() / "stuck.html");

    // The copy fails at the FIFO before either folder is touched: Previous still holds the earlier
    // copy, and the prompt names the file that stopped the run.
    EXPECT_EQ(BuildSite(), BatchOutcome::Refused);

    EXPECT_TRUE(fs::is_symlink(Build()));
    EXPECT_EQ(test::ReadFileTree(Website() / "Previous"), previous);
    EXPECT_EQ(prompts_.Texts().back(), "Failed to keep a copy of the previous build: " + (Build() / "stuck.html").string());
}

}  // namespace
}  // namespace tarveny
