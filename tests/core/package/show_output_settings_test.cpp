/*
 * Checks the ways a show output settings record gets its values: from the constructor, from a
 * named section of a profile, from an archive and from another record. Profile storage falls back
 * to per-section defaults and keeps the logo as JPEG, so those tests compare colours within a
 * tolerance, while the archive and copy tests compare logo pixels exactly. The section table
 * drives the tests of defaults, and one sample record feeds the archive and copy tests.
 */
#include "core/package/show_output_settings.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "platform/maker_addresses.h"
#include "platform/msvc_random.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

constexpr const char* kOutputShowTitle = "Summer at the lake";

// A logo of one colour, so that its pixels survive JPEG within a small tolerance.
void FillOutputLogo(Picture& logo, int32_t width, int32_t height, uint8_t red) {
    // Rows are packed without padding, three bytes a pixel with red first, so 120 x 40 gives 14400
    // bytes. The cast comes before the multiplication so that the product is computed as size_t,
    // not int32_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t k = 0; k < pixels.size(); k += 3) {
        pixels[k] = red;
        pixels[k + 1] = 40;
        pixels[k + 2] = 200;
    }
    logo.SetPixels(std::move(pixels), width, height);
}

// Loads the built-in bitmap afresh and compares size and pixels. A resource that fails to load
// gives false, so two empty pictures can't pass as a match.
bool IsDefaultOutputLogo(const Picture& logo) {
    Picture expected;
    return expected.LoadBitmapResource(ShowOutputSettings::kDefaultLogoBitmap) &&
           logo.GetWidth() == expected.GetWidth() && logo.GetHeight() == expected.GetHeight() &&
           logo.GetUnpackedPixels() == expected.GetUnpackedPixels();
}

// What Load must give for one profile section. The two titles separate a section with no Title
// entry from one whose Title holds the eight asterisks that stand for "not set".
struct OutputSectionDefaults {
    const char* section;
    bool haveSplash;
    const char* titleWhenAbsent;
    const char* titleWhenUnset;
};

// Only MakeExeReg shows the splash by default, and only MakeSSaverReg keeps the asterisks as its
// title instead of taking the title passed to Load.
const OutputSectionDefaults kOutputSections[] = {
    {"MakeExeReg", true, kOutputShowTitle, kOutputShowTitle},
    {"MakeCDReg", false, kOutputShowTitle, kOutputShowTitle},
    {"MakeSSaverReg", false, "********", "********"},
};

class ShowOutputSettingsTest : public test::EnvironmentTest {};

TEST_F(ShowOutputSettingsTest, TheConstructorGivesTheDefaults) {
    const ShowOutputSettings settings;
    EXPECT_EQ(settings.GetTitle(), "Tarveny show");
    EXPECT_TRUE(settings.GetHaveLogo());
    EXPECT_TRUE(settings.GetHaveSplash());
    EXPECT_EQ(settings.GetShowId(), "");
    EXPECT_EQ(settings.GetPlayMode(), 0);
    EXPECT_EQ(settings.GetAuthor(), "");
    EXPECT_EQ(settings.GetUrl(), kDefaultWebSiteAddress);
    EXPECT_TRUE(IsDefaultOutputLogo(settings.GetLogo()));
}

TEST_F(ShowOutputSettingsTest, AnEmptyProfileLoadsEachSectionsDefaults) {
    // With no address stored in the section, Load takes the one from the application profile. The
    // value differs from kDefaultWebSiteAddress, so the constructor's address can't satisfy the
    // check below.
    AppProfile().SetString("Settings", "WebSite", "https://example.org/shows");
    for (const OutputSectionDefaults& expected : kOutputSections) {
        SCOPED_TRACE(expected.section);
        MemoryProfile profile;
        ShowOutputSettings settings;
        // Load must reset fields the section lacks, not leave them alone: play mode 1 has to
        // return to 0 and the author to an empty string.
        settings.SetPlayMode(1);
        settings.SetAuthor("left over");
        settings.Load(profile, expected.section, kOutputShowTitle);
        EXPECT_EQ(settings.GetHaveSplash(), expected.haveSplash);
        EXPECT_TRUE(settings.GetHaveLogo());
        EXPECT_EQ(settings.GetPlayMode(), 0);
        EXPECT_EQ(settings.GetAuthor(), "");
        EXPECT_EQ(settings.GetUrl(), "https://example.org/shows");
        EXPECT_EQ(settings.GetTitle(), expected.titleWhenAbsent);
        EXPECT_TRUE(IsDefaultOutputLogo(settings.GetLogo()));
    }
}

TEST_F(ShowOutputSettingsTest, AnUnsetTitleTakesTheShowsTitleExceptForTheScreenSaver) {
    for (const OutputSectionDefaults& expected : kOutputSections) {
        SCOPED_TRACE(expected.section);
        MemoryProfile profile;
        profile.SetString(expected.section, "Title", "********");
        ShowOutputSettings settings;
        settings.Load(profile, expected.section, kOutputShowTitle);
        EXPECT_EQ(settings.GetTitle(), expected.titleWhenUnset);
        // The same record is loaded a second time, so a stored title must win over the one left by
        // the first Load, in the screen saver's section too.
        profile.SetString(expected.section, "Title", "My own title");
        settings.Load(profile, expected.section, kOutputShowTitle);
        EXPECT_EQ(settings.GetTitle(), "My own title");
    }
}

TEST_F(ShowOutputSettingsTest, SaveAndLoadKeepEveryFieldAndTheLogoAsJpeg) {
    MemoryProfile profile;
    ShowOutputSettings saved;
    saved.SetTitle("Rome in spring");
    saved.SetAuthor("Anna & Co");
    saved.SetUrl("https://anna.example");
    // Both flags and the play mode are the opposite of the MakeCDReg defaults (logo on, splash
    // off, mode 0), so a value that Save dropped would show up after Load.
    saved.SetHaveLogo(false);
    saved.SetHaveSplash(true);
    saved.SetPlayMode(1);
    FillOutputLogo(saved.GetLogo(), 120, 40, 230);
    saved.Save(profile, "MakeCDReg");
    const std::optional<std::vector<uint8_t>> pic = profile.GetBinary("MakeCDReg", "Pic");
    ASSERT_TRUE(pic.has_value());
    ASSERT_GE(pic->size(), 2u);
    // FF D8 is the start-of-image marker that opens a JPEG stream. The size is asserted first so
    // that these two reads stay in range.
    EXPECT_EQ((*pic)[0], 0xFF);
    EXPECT_EQ((*pic)[1], 0xD8);

    ShowOutputSettings loaded;
    loaded.Load(profile, "MakeCDReg", kOutputShowTitle);
    EXPECT_EQ(loaded.GetTitle(), "Rome in spring");
    EXPECT_EQ(loaded.GetAuthor(), "Anna & Co");
    EXPECT_EQ(loaded.GetUrl(), "https://anna.example");
    EXPECT_FALSE(loaded.GetHaveLogo());
    EXPECT_TRUE(loaded.GetHaveSplash());
    EXPECT_EQ(loaded.GetPlayMode(), 1);
    ASSERT_EQ(loaded.GetLogo().GetWidth(), 120);
    ASSERT_EQ(loaded.GetLogo().GetHeight(), 40);
    // (60, 20) is the middle of the 120 x 40 logo. JPEG is lossy, so red and blue may each be off
    // by up to 4. The size assertions before it keep the sample inside the picture.
    const ColorRef center = loaded.GetLogo().GetPixelColor(60, 20);
    EXPECT_NEAR(RedOf(center), 230, 4);
    EXPECT_NEAR(BlueOf(center), 200, 4);
}

TEST_F(ShowOutputSettingsTest, AStoredLogoThatIsNoJpegGivesTheDefaultLogo) {
    MemoryProfile profile;
    const std::vector<uint8_t> damaged = {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'};
    profile.SetBinary("MakeExeReg", "Pic", damaged);
    ShowOutputSettings settings;
    // Gives the record a logo that isn't the default, so the test passes only if Load replaces it
    // when decoding fails.
    FillOutputLogo(settings.GetLogo(), 10, 10, 0);
    settings.Load(profile, "MakeExeReg", kOutputShowTitle);
    EXPECT_TRUE(IsDefaultOutputLogo(settings.GetLogo()));
}

// Fills the given record in place and returns the same reference. Play mode 1 and the splash
// switched off differ from the constructor's values, which lets the tests tell a copied field from
// an untouched one.
ShowOutputSettings& FillSampleOutputSettings(ShowOutputSettings& record) {
    record.SetShowId("41-18467-6334-26500");
    record.SetPlayMode(1);
    record.SetAuthor("Anna");
    record.SetUrl("https://anna.example");
    record.SetHaveSplash(false);
    record.SetHaveLogo(true);
    record.SetTitle("Rome");
    FillOutputLogo(record.GetLogo(), 3, 2, 17);
    return record;
}

TEST_F(ShowOutputSettingsTest, TheArchiveFormRoundTripsWithTheLogosPixels) {
    ShowOutputSettings written;
    FillSampleOutputSettings(written);
    Archive storing = Archive::ForStoring();
    ASSERT_TRUE(written.Serialize(storing));

    Archive loading = Archive::ForLoading(storing.TakeStoredBytes());
    ShowOutputSettings read;
    ASSERT_TRUE(read.Serialize(loading));
    // Reading must use up exactly the bytes that writing produced; leftovers would shift whatever
    // follows the record in a larger archive.
    EXPECT_TRUE(loading.AtEnd());
    EXPECT_EQ(read.GetShowId(), written.GetShowId());
    EXPECT_EQ(read.GetPlayMode(), 1);
    EXPECT_EQ(read.GetAuthor(), "Anna");
    EXPECT_EQ(read.GetUrl(), "https://anna.example");
    EXPECT_FALSE(read.GetHaveSplash());
    EXPECT_TRUE(read.GetHaveLogo());
    EXPECT_EQ(read.GetTitle(), "Rome");
    EXPECT_EQ(read.GetLogo().GetUnpackedPixels(), written.GetLogo().GetUnpackedPixels());
}

TEST_F(ShowOutputSettingsTest, TheArchiveFieldsComeInTheRecordsOrder) {
    ShowOutputSettings written;
    FillSampleOutputSettings(written);
    Archive storing = Archive::ForStoring();
    ASSERT_TRUE(written.Serialize(storing));

    // The expected stream is built by hand and compared byte by byte. A round trip alone would
    // still pass if a field moved in both directions of Serialize at once, but such a change would
    // break the stored format.
    Archive expected = Archive::ForStoring();
    expected.WriteInt32(1);
    expected.WriteString("41-18467-6334-26500");
    expected.WriteInt32(1);
    expected.WriteInt32(0);
    expected.WriteInt32(0);
    expected.WriteString("");
    expected.WriteString("Anna");
    expected.WriteString("https://anna.example");
    expected.WriteInt32(0);
    expected.WriteInt32(0);
    expected.WriteInt32(1);
    expected.WriteString("Rome");
    // The logo closes the record, after the title, and must be written as a copy holding just the
    // current frame would be.
    Picture logo;
    logo.CopyFrom(written.GetLogo(), FrameCopy::CurrentOnly);
    logo.Serialize(expected);
    EXPECT_EQ(std::vector<uint8_t>(storing.StoredBytes().begin(), storing.StoredBytes().end()),
              std::vector<uint8_t>(expected.StoredBytes().begin(), expected.StoredBytes().end()));
}

TEST_F(ShowOutputSettingsTest, ATruncatedRecordReadsAsFalse) {
    ShowOutputSettings written;
    FillSampleOutputSettings(written);
    Archive storing = Archive::ForStoring();
    ASSERT_TRUE(written.Serialize(storing));
    std::vector<uint8_t> bytes = storing.TakeStoredBytes();
    // The cuts fall before any data, inside the first 32-bit integer, inside the 19-character show
    // ID that follows it, and one byte before the end, within the logo.
    for (size_t length : {size_t{0}, size_t{3}, size_t{20}, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        Archive loading = Archive::ForLoading({bytes.begin(), bytes.begin() + length});
        ShowOutputSettings read;
        EXPECT_FALSE(read.Serialize(loading));
    }
}

TEST_F(ShowOutputSettingsTest, TheShowIdComesFromTheGenerator) {
    // Seed 1 of the Microsoft C runtime's rand gives 41, 18467, 6334, 26500 and so on. Each ID
    // joins the next four numbers with hyphens, so the second call continues the sequence with
    // 19169.
    MsvcRandom random(1);
    ShowOutputSettings settings;
    settings.MakeShowId(random);
    EXPECT_EQ(settings.GetShowId(), "41-18467-6334-26500");
    settings.MakeShowId(random);
    EXPECT_EQ(settings.GetShowId(), "19169-15724-11478-29358");
}

TEST_F(ShowOutputSettingsTest, CopyBrandingKeepsTheOwnersShowIdAndPlayMode) {
    ShowOutputSettings branding;
    FillSampleOutputSettings(branding);
    ShowOutputSettings owner;
    // The ID and play mode differ from the sample's "41-18467-6334-26500" and 1, so overwriting
    // either one would be noticed.
    owner.SetShowId("1-2-3-4");
    owner.SetPlayMode(0);
    owner.CopyBrandingFrom(branding);
    EXPECT_EQ(owner.GetShowId(), "1-2-3-4");
    EXPECT_EQ(owner.GetPlayMode(), 0);
    EXPECT_EQ(owner.GetAuthor(), "Anna");
    EXPECT_EQ(owner.GetTitle(), "Rome");
    EXPECT_FALSE(owner.GetHaveSplash());
    EXPECT_EQ(owner.GetLogo().GetUnpackedPixels(), branding.GetLogo().GetUnpackedPixels());

    // CopyFrom, unlike CopyBrandingFrom, takes over the show ID and play mode as well.
    ShowOutputSettings copy;
    copy.CopyFrom(branding);
    EXPECT_EQ(copy.GetShowId(), "41-18467-6334-26500");
    EXPECT_EQ(copy.GetPlayMode(), 1);
}

}  // namespace
}  // namespace tarveny
