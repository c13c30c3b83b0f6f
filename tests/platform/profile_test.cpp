/*
 * Checks the settings store through the Profile interface, with one set of cases run on both the
 * file-backed IniProfile and the MemoryProfile. Further tests cover what only a file can show: the
 * stored form of binary values, and values that outlast the object. The last test exchanges the
 * application-wide profile and puts the file-backed one back.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

// Both kinds of profile must behave alike; each case runs on both.
class ProfileTest : public test::EnvironmentTest,
                    public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the kind: true gives the file-backed profile, false the one in memory.
    // The file lies in the test environment's config folder.
    std::unique_ptr<Profile> MakeProfile() {
        if (GetParam()) {
            return std::make_unique<IniProfile>(environment_.ConfigFolder() / "test.conf");
        }
        return std::make_unique<MemoryProfile>();
    }
};

TEST_P(ProfileTest, MissingValuesGiveTheDefault) {
    auto profile = MakeProfile();
    EXPECT_EQ(profile->GetInt("FontInfo", "FontSize", 48), 48);
    EXPECT_EQ(profile->GetString("FontInfo", "FontName", "Arial"), "Arial");
    // Reading with a default must not store it, so the key and its section are still absent after
    // the reads above.
    EXPECT_FALSE(profile->HasKey("FontInfo", "FontName"));
    EXPECT_FALSE(profile->HasSection("FontInfo"));
}

TEST_P(ProfileTest, ValuesRoundTrip) {
    auto profile = MakeProfile();
    ASSERT_TRUE(profile->SetInt("AVI Settings", "Fps", -12));
    ASSERT_TRUE(profile->SetString("Card Detail", "YourName", "Zoë \"Z\" O'Brien"));
    // The equals sign and the semicolon have a meaning in INI files, and must come back as plain
    // text.
    ASSERT_TRUE(profile->SetString("LRUMusic", "Path1", "/home/z/Music/a=b;c.mp3"));
    EXPECT_EQ(profile->GetInt("AVI Settings", "Fps", 0), -12);
    EXPECT_EQ(profile->GetString("Card Detail", "YourName"), "Zoë \"Z\" O'Brien");
    EXPECT_EQ(profile->GetString("LRUMusic", "Path1"), "/home/z/Music/a=b;c.mp3");
    EXPECT_TRUE(profile->HasSection("Card Detail"));
    // A text that is not a number reads as the default.
    EXPECT_EQ(profile->GetInt("Card Detail", "YourName", 7), 7);
}

TEST_P(ProfileTest, BinaryValuesRoundTripEveryByte) {
    auto profile = MakeProfile();
    std::vector<uint8_t> bytes(256);
    for (size_t k = 0; k < bytes.size(); ++k) {
        // Covers each byte value once, from 255 down to 0, so zero bytes and bytes that are not
        // text are included.
        bytes[k] = static_cast<uint8_t>(255 - k);
    }
    EXPECT_FALSE(profile->GetBinary("MakeCDReg", "Pic").has_value());
    ASSERT_TRUE(profile->SetBinary("MakeCDReg", "Pic", bytes));
    EXPECT_EQ(profile->GetBinary("MakeCDReg", "Pic"), bytes);
    // An empty value is still a value: it reads back as an empty vector, while a missing key gives
    // no value.
    ASSERT_TRUE(profile->SetBinary("MakeCDReg", "Empty", {}));
    EXPECT_EQ(profile->GetBinary("MakeCDReg", "Empty"), std::vector<uint8_t>());
}

TEST(IniProfileTest, BinaryValuesAreBase64TextAndDamagedTextIsNoValue) {
    test::TestEnvironment environment;
    IniProfile profile(environment.ConfigFolder() / "test.conf");
    const std::vector<uint8_t> bytes = {0xFF, 0xD8, 0x00, 'J'};
    ASSERT_TRUE(profile.SetBinary("MakeExeReg", "Pic", bytes));
    // Base64 turns three bytes into four characters: FF D8 00 becomes "/9gA", and the single byte
    // left over becomes "Sg" with two padding signs.
    EXPECT_EQ(profile.GetString("MakeExeReg", "Pic"), "/9gASg==");
    ASSERT_TRUE(profile.SetString("MakeExeReg", "Pic", "not base64 at all!"));
    // Spaces and the exclamation mark are not in the Base64 alphabet. The whole value is rejected,
    // not decoded in part.
    EXPECT_FALSE(profile.GetBinary("MakeExeReg", "Pic").has_value());
}

TEST_P(ProfileTest, RemovingKeysAndSections) {
    auto profile = MakeProfile();
    profile->SetInt("Tips", "Show", 1);
    profile->SetInt("Tips", "Next", 3);
    ASSERT_TRUE(profile->RemoveKey("Tips", "Show"));
    EXPECT_FALSE(profile->HasKey("Tips", "Show"));
    EXPECT_TRUE(profile->HasKey("Tips", "Next"));
    ASSERT_TRUE(profile->RemoveSection("Tips"));
    EXPECT_FALSE(profile->HasSection("Tips"));
    // Removing a section that is no longer there reports false.
    EXPECT_FALSE(profile->RemoveSection("Tips"));
}

TEST_P(ProfileTest, SectionsNest) {
    auto profile = MakeProfile();
    ASSERT_TRUE(profile->SetString("Software/Maker/Player", "Version", "6"));
    ASSERT_TRUE(profile->SetString("Software/Maker/Codec", "Name", "mp3"));
    // A parent exists through the sections below it, though it holds no values itself. Names match
    // only up to a slash, so "Software/Make" is not found inside "Software/Maker".
    EXPECT_TRUE(profile->HasSection("Software"));
    EXPECT_TRUE(profile->HasSection("Software/Maker"));
    EXPECT_FALSE(profile->HasSection("Soft"));
    EXPECT_FALSE(profile->HasSection("Software/Make"));
    EXPECT_EQ(profile->GetString("Software/Maker/Player", "Version"), "6");

    // The Codec section still holds a value, so the shared parent stays until "Software" is
    // removed with everything below it.
    ASSERT_TRUE(profile->RemoveSection("Software/Maker/Player"));
    EXPECT_TRUE(profile->HasSection("Software/Maker"));
    ASSERT_TRUE(profile->RemoveSection("Software"));
    EXPECT_FALSE(profile->HasSection("Software/Maker/Codec"));
    EXPECT_EQ(profile->GetString("Software/Maker/Codec", "Name", "gone"), "gone");
}

TEST_P(ProfileTest, SectionNamesListTheSectionsThatHoldValues) {
    auto profile = MakeProfile();
    EXPECT_TRUE(profile->SectionNames().empty());
    ASSERT_TRUE(profile->SetString("Software/Maker/Player", "Version", "6"));
    ASSERT_TRUE(profile->SetInt("GUI", "Max", 1));
    ASSERT_TRUE(profile->SetInt("GUI", "Min", 0));
    ASSERT_TRUE(profile->SetString("", "@", ""));
    // The names come sorted, not in the order of writing, and "GUI" appears once for its two keys.
    // The parents "Software" and "Software/Maker" are left out. The section with the empty name
    // counts, even though its only value is an empty string.
    EXPECT_EQ(profile->SectionNames(),
              (std::vector<std::string>{"", "GUI", "Software/Maker/Player"}));
    ASSERT_TRUE(profile->RemoveSection("Software"));
    ASSERT_TRUE(profile->RemoveKey("", "@"));
    EXPECT_EQ(profile->SectionNames(), (std::vector<std::string>{"GUI"}));
}

TEST_P(ProfileTest, ASectionWithoutValuesDoesNotExist) {
    auto profile = MakeProfile();
    ASSERT_TRUE(profile->SetInt("Tips", "Show", 1));
    ASSERT_TRUE(profile->RemoveKey("Tips", "Show"));
    EXPECT_FALSE(profile->HasSection("Tips"));
}

// Bool() runs each case with false and true; the function replaces these with readable endings, as
// in ValuesRoundTrip/Ini.
INSTANTIATE_TEST_SUITE_P(IniAndMemory, ProfileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ini" : "Memory"; });

using AppProfileTest = test::EnvironmentTest;

TEST_F(AppProfileTest, IniProfileKeepsValuesAcrossInstances) {
    const auto file = environment_.ConfigFolder() / "keep.conf";
    {
        // The inner scope destroys this profile before the file is opened again, so the value can
        // only come from the file.
        IniProfile profile(file);
        profile.SetString("FontInfo", "Alpha1", "100.000000");
    }
    IniProfile reopened(file);
    EXPECT_EQ(reopened.GetString("FontInfo", "Alpha1"), "100.000000");
}

TEST_F(AppProfileTest, LivesInTheConfigFolder) {
    EXPECT_EQ(AppProfileFile(), environment_.ConfigFolder() / "Ostrevane" / "Tarveny 1.0.conf");
    ASSERT_TRUE(AppProfile().SetInt("GUI", "FirstTimeRun", 0));
    EXPECT_TRUE(std::filesystem::exists(AppProfileFile()));

    // The replacement starts empty, so the default 1 is returned and not the 0 stored in the file.
    SetAppProfile(std::make_unique<MemoryProfile>());
    EXPECT_EQ(AppProfile().GetInt("GUI", "FirstTimeRun", 1), 1);
    // Null brings back the file-backed profile, where the 0 is still stored. It also keeps the
    // memory profile from staying in place after this test.
    SetAppProfile(nullptr);
    EXPECT_EQ(AppProfile().GetInt("GUI", "FirstTimeRun", 1), 0);
}

}  // namespace
}  // namespace tarveny
