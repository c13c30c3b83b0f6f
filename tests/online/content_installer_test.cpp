#include "online/content_installer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/music_bundle/music_bundle.h"
#include "show/template/quintaloe_template.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

std::vector<uint8_t> PlainTemplateBytes() {
    QuintaloeTemplate record;
    Archive archive = Archive::ForStoring();
    record.Serialize(archive, true, true);
    return archive.TakeStoredBytes();
}

ClipBundle TestClipBundle() {
    ClipBundle bundle;
    bundle.header.title = "Big Cow";
    bundle.header.group = "Farm Animals";
    ClipEntry entry;
    entry.thumbnail = {1, 2, 3};
    entry.movie = {'F', 'W', 'S', 9};
    bundle.entries.push_back(entry);
    return bundle;
}

std::vector<uint8_t> ClipBundleBytes(const ClipBundle& bundle) {
    Archive archive = Archive::ForStoring();
    EXPECT_TRUE(bundle.Write(archive));
    return archive.TakeStoredBytes();
}

MusicBundle TestMusicBundle() {
    MusicBundle bundle;
    bundle.title = "Blue Night";
    bundle.author = "Anna";
    bundle.group = "Jazz";
    bundle.music = {0xFF, 0xFB, 0x90, 0x00};
    return bundle;
}

std::vector<uint8_t> MusicBundleBytes(const MusicBundle& bundle) {
    Archive archive = Archive::ForStoring();
    bundle.Write(archive);
    return archive.TakeStoredBytes();
}

ContentInstallTarget MappedTarget(const char* address) {
    const std::optional<ContentInstallTarget> target = MapContentInstallPath(address);
    EXPECT_TRUE(target.has_value()) << address;
    return target.value_or(ContentInstallTarget{});
}

class ContentInstallerTest : public test::TempFolderTest {
protected:
    ContentInstaller installer_{temp_.Path().string()};
};

TEST_F(ContentInstallerTest, TemplateInstallsScrambledWhereTheTemplateLoaderReadsIt) {
    const ContentInstallTarget target =
        MappedTarget("https://h/Component/Templates-DownloadMore/Flowers/Lily.aft");
    EXPECT_FALSE(installer_.IsInstalled(target));
    ASSERT_EQ(installer_.Install(PlainTemplateBytes(), target), ContentInstallResult::Installed);

    EXPECT_TRUE(installer_.IsInstalled(target));
    EXPECT_EQ(installer_.InstalledPath(target), temp_.File("Templates/Flowers/Lily.afc"));
    QuintaloeTemplate loaded;
    EXPECT_TRUE(loaded.LoadFromFile(installer_.InstalledPath(target)));
}

TEST_F(ContentInstallerTest, ClipAndMusicBundlesInstallAsTheirLoadersReadThem) {
    const ClipBundle clip = TestClipBundle();
    const ContentInstallTarget clipTarget =
        MappedTarget("https://h/Component/Accessories-DownloadMore/Backgrounds/Sky/Clouds.qvc");
    ASSERT_EQ(installer_.Install(ClipBundleBytes(clip), clipTarget),
              ContentInstallResult::Installed);
    EXPECT_EQ(ClipBundle::Load(temp_.File("Accessories/Backgrounds/Sky/Clouds.kvc")), clip);

    const MusicBundle music = TestMusicBundle();
    const ContentInstallTarget musicTarget =
        MappedTarget("https://h/Component/Music-DownloadMore/Jazz/Blue_Night.ap3");
    ASSERT_EQ(installer_.Install(MusicBundleBytes(music), musicTarget),
              ContentInstallResult::Installed);
    EXPECT_EQ(MusicBundle::Load(temp_.File("Music/Jazz/Blue_Night.ac3")), music);
}

TEST_F(ContentInstallerTest, DamagedOrForeignBytesWriteNothing) {
    std::vector<uint8_t> cutTemplate = PlainTemplateBytes();
    cutTemplate.resize(cutTemplate.size() / 2);
    std::vector<uint8_t> cutClip = ClipBundleBytes(TestClipBundle());
    cutClip.resize(cutClip.size() - 3);
    const std::vector<uint8_t> page = {'<', 'h', 't', 'm', 'l', '>'};
    struct DamagedCase {
        const char* address;
        std::vector<uint8_t> bytes;
    };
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
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
}

TEST_F(ContentInstallerTest, AFolderThatCannotBeMadeReportsTheFailedWrite) {
    const ContentInstallTarget target =
        MappedTarget("https://h/Component/ClipArt-DownloadMore/Farm_Animals/Big_Cow.qvc");
    test::WriteTestFile(temp_.Path() / "ClipArt", std::string("not a folder"));
    EXPECT_EQ(installer_.Install(ClipBundleBytes(TestClipBundle()), target),
              ContentInstallResult::WriteFailed);
    EXPECT_FALSE(installer_.IsInstalled(target));
}

}  // namespace
}  // namespace tarveny
