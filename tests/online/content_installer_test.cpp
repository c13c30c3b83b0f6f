/*
 * Installs content bytes under a temporary folder that stands for the program folder. Targets come
 * from MapContentInstallPath, so address mapping and installing are tested together. Successful
 * installs are proved by reading the file back with the loader for its type, and failures by the
 * result code and by what is left on disk.
 */
#include "online/content_installer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "show/template/quintaloe_template.h"
#include "tests/online/download_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// EXPECT is used because ASSERT needs a function that returns void. An address that does not map
// is therefore reported by name, and the test goes on with an empty target.
ContentInstallTarget MappedTarget(const char* address) {
    const std::optional<ContentInstallTarget> target = MapContentInstallPath(address);
    EXPECT_TRUE(target.has_value()) << address;
    return target.value_or(ContentInstallTarget{});
}

class ContentInstallerTest : public test::TempFolderTest {
protected:
    // The base class owns temp_, so the folder exists before this member is built from its path.
    ContentInstaller installer_{temp_.Path().string()};
};

TEST_F(ContentInstallerTest, TemplateInstallsScrambledWhereTheTemplateLoaderReadsIt) {
    const ContentInstallTarget target =
        MappedTarget("https://h/Component/Templates-DownloadMore/Flowers/Lily.aft");
    // Asked before the install as well, to show that the later true comes from the installed file
    // and not from the mapping alone.
    EXPECT_FALSE(installer_.IsInstalled(target));
    ASSERT_EQ(installer_.Install(test::TestTemplateFileBytes(), target), ContentInstallResult::Installed);

    EXPECT_TRUE(installer_.IsInstalled(target));
    EXPECT_EQ(installer_.InstalledPath(target), temp_.File("Templates/Flowers/Lily.afc"));
    QuintaloeTemplate loaded;
    EXPECT_TRUE(loaded.LoadFromFile(installer_.InstalledPath(target)));
}

// Accessories use the same bundle type as clip art, here two folders deep. Whole bundles are
// compared, and a failed load gives an empty optional, which equals no bundle.
TEST_F(ContentInstallerTest, ClipAndMusicBundlesInstallAsTheirLoadersReadThem) {
    const ClipBundle clip = test::TestClipBundle("Big Cow");
    const ContentInstallTarget clipTarget =
        MappedTarget("https://h/Component/Accessories-DownloadMore/Backgrounds/Sky/Clouds.qvc");
    ASSERT_EQ(installer_.Install(test::ClipBundleBytes(clip), clipTarget),
              ContentInstallResult::Installed);
    EXPECT_EQ(ClipBundle::Load(temp_.File("Accessories/Backgrounds/Sky/Clouds.kvc")), clip);

    const MusicBundle music = test::TestMusicBundle("Blue Night");
    const ContentInstallTarget musicTarget =
        MappedTarget("https://h/Component/Music-DownloadMore/Jazz/Blue_Night.ap3");
    ASSERT_EQ(installer_.Install(test::MusicBundleBytes(music), musicTarget),
              ContentInstallResult::Installed);
    EXPECT_EQ(MusicBundle::Load(temp_.File("Music/Jazz/Blue_Night.ac3")), music);
}

TEST_F(ContentInstallerTest, DamagedOrForeignBytesWriteNothing) {
    std::vector<uint8_t> cutTemplate = test::TestTemplateFileBytes();
    cutTemplate.resize(cutTemplate.size() / 2);
    std::vector<uint8_t> cutClip = test::ClipBundleBytes(test::TestClipBundle("Big Cow"));
    cutClip.resize(cutClip.size() - 3);
    const std::vector<uint8_t> page = {'<', 'h', 't', 'm', 'l', '>'};
    struct DamagedCase {
        const char* address;
        std::vector<uint8_t> bytes;
    };
    // Two inputs are real files cut short, the clip by just three bytes; the others are a web
    // page's bytes and an empty file. These addresses leave out "/Component" and still map, so
    // each refusal comes from the bytes.
    const DamagedCase cases[] = {
        {"https://h/Templates-DownloadMore/Cat/Cut.aft", cutTemplate},
        {"https://h/Templates-DownloadMore/Cat/Page.aft", page},
        {"https://h/Templates-DownloadMore/Cat/Empty.aft", {}},
        {"https://h/ClipArt-DownloadMore/Cat/Cut.qvc", cutClip},
        {"https://h/Music-DownloadMore/Cat/Page.ap3", page},
    };
    for (const DamagedCase& test : cases) {
        SCOPED_TRACE(test.address);
        const ContentInstallTarget target = MappedTarget(test.address);
        EXPECT_EQ(installer_.Install(test.bytes, target), ContentInstallResult::NotInstallable);
        EXPECT_FALSE(installer_.IsInstalled(target));
    }
    // A refused install must not leave an empty category folder behind either.
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
}

TEST_F(ContentInstallerTest, AFolderThatCannotBeMadeReportsTheFailedWrite) {
    const ContentInstallTarget target =
        MappedTarget("https://h/Component/ClipArt-DownloadMore/Farm_Animals/Big_Cow.qvc");
    // A plain file takes the name the category folder needs, so the folder cannot be created. The
    // bytes are valid, which is why the result is WriteFailed and not NotInstallable.
    test::WriteTestFile(temp_.Path() / "ClipArt", std::string("not a folder"));
    EXPECT_EQ(installer_.Install(test::ClipBundleBytes(test::TestClipBundle("Big Cow")), target),
              ContentInstallResult::WriteFailed);
    EXPECT_FALSE(installer_.IsInstalled(target));
}

}  // namespace
}  // namespace tarveny
