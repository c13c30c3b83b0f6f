/*
 * Covers the packing steps an author starts by hand: one clip, one folder of clips, converting an
 * old clip file and saving a bundle's first thumbnail. The packers work out the output root from
 * the source path and write scrambled .kvc files there, which Load() reads back. Failures return
 * false and are noted in the report, so most tests check the return value, the files on disk and
 * the problems together.
 */
#include "authoring/packing/manual_clip_packing.h"

#include <gtest/gtest.h>

#include "authoring/packing/batch_report.h"
#include "core/archive/archive.h"
#include "core/clip_bundle/bundle_files.h"
#include "core/coders/file_scrambler.h"
#include "core/files/safe_file_writer.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class ManualClipPackingTest : public test::TempFolderTest {
protected:
    // On failure the error text is reported and an empty bundle takes its place, so later checks
    // can still run.
    ClipBundle Load(const fs::path& path) const {
        std::string error;
        const std::optional<ClipBundle> bundle = ClipBundle::Load(path.string(), &error);
        EXPECT_TRUE(bundle) << error;
        return bundle.value_or(ClipBundle{});
    }

    test::ScopedPrompts prompts_;
    BatchReport report_;
};

TEST_F(ManualClipPackingTest, ASingleClipLandsScrambledInTheExistingDownloadFolder) {
    // Spelled with a small "a". The packer has to find and use this folder; on a case-sensitive
    // file system ClipArt-Download would be a second one beside it.
    fs::create_directories(temp_.Path() / "Clipart-Download");
    const fs::path party = temp_.Path() / "Clipart_Source-Download" / "Party";
    const test::TestClip clip = test::WriteTestClip(party, "Hat", true);

    ASSERT_TRUE(PackSingleClip((party / "Hat.swf").string(), (party / "Hat.jpg").string(),
                               {"Party Hat!", "Party", ClipKind::ClipArt}, report_));

    // The file name is made from the title, with the space and the exclamation mark each replaced
    // by an underscore, while the header keeps "Party Hat!" as typed.
    const fs::path bundlePath = temp_.Path() / "Clipart-Download" / "Party" / "Party_Hat_.kvc";
    ASSERT_TRUE(fs::exists(bundlePath));
    EXPECT_FALSE(fs::exists(temp_.Path() / "ClipArt-Download"));
    // Checked on the raw bytes before Load(), to show that the file on disk really is scrambled.
    EXPECT_TRUE(UnscrambleBytes(test::ReadTestFile(bundlePath)).has_value());
    const ClipBundle bundle = Load(bundlePath);
    EXPECT_EQ(bundle.header.version, 1u);
    EXPECT_EQ(bundle.header.title, "Party Hat!");
    ASSERT_EQ(bundle.entries.size(), 1u);
    EXPECT_EQ(bundle.entries[0].movie, clip.movie);
    EXPECT_EQ(bundle.entries[0].thumbnail, clip.thumbnail);
}

// A name of two spaces counts as no name. Each refused call adds one problem, which makes two.
TEST_F(ManualClipPackingTest, OkNeedsAMovieAndAName) {
    const fs::path party = temp_.Path() / "Source" / "Party";
    test::WriteTestClip(party, "Hat", true);

    EXPECT_FALSE(PackSingleClip("", "", {"Hat", "Party", ClipKind::ClipArt}, report_));
    EXPECT_FALSE(PackSingleClip((party / "Hat.swf").string(), "", {"  ", "Party", ClipKind::ClipArt}, report_));
    EXPECT_EQ(report_.Problems().size(), 2u);
    EXPECT_FALSE(fs::exists(temp_.Path() / "Party"));
}

// No output root exists yet, so the packer creates one, spelled ClipArt-Bundled, beside the source
// root. Both movies go into one bundle named after the title.
TEST_F(ManualClipPackingTest, OtherRootsPackBesideThemWithRecordedVoiceForBundled) {
    const fs::path clipFolder = temp_.Path() / "Clipart_Source-Bundled" / "Animals" / "Cows";
    test::WriteTestClip(clipFolder, "Brown", true);
    test::WriteTestClip(clipFolder, "White", true);

    ASSERT_TRUE(PackClipFolder(clipFolder.string(), {"Cows", "Animals", ClipKind::ClipArt}, report_));

    const ClipBundle bundle = Load(temp_.Path() / "ClipArt-Bundled" / "Animals" / "Cows.kvc");
    EXPECT_EQ(bundle.entries.size(), 2u);
    EXPECT_TRUE(fs::is_directory(temp_.Path() / "ClipArt-Bundled" / "Record Your Voice"));
}

// In the Credits group the folder is not one bundle: each movie gets its own, named after the
// movie file, and a missing picture is allowed. Roll therefore packs with an empty thumbnail and
// nothing is reported.
TEST_F(ManualClipPackingTest, CreditsGiveABundlePerMovie) {
    const fs::path classic = temp_.Path() / "Accessories_Source-Download" / "Credits" / "Classic";
    test::WriteTestClip(classic, "Roll", false);
    test::WriteTestClip(classic, "Fade_Out", true);

    ASSERT_TRUE(PackClipFolder(classic.string(), {"Classic", "Credits", ClipKind::ClipArt}, report_));

    const fs::path output = temp_.Path() / "Accessories-Download" / "Credits" / "Classic";
    EXPECT_TRUE(Load(output / "Roll.kvc").entries.at(0).thumbnail.empty());
    EXPECT_FALSE(Load(output / "Fade_Out.kvc").entries.at(0).thumbnail.empty());
    EXPECT_TRUE(report_.IsEmpty());
}

// Outside Credits a single movie without its picture stops the whole folder bundle, and no file is
// left behind.
TEST_F(ManualClipPackingTest, AFolderBundleStopsAtAMissingThumbnail) {
    const fs::path clipFolder = temp_.Path() / "Source" / "Animals" / "Cows";
    test::WriteTestClip(clipFolder, "Brown", false);

    EXPECT_FALSE(PackClipFolder(clipFolder.string(), {"Cows", "Animals", ClipKind::ClipArt}, report_));
    EXPECT_EQ(prompts_.Texts().at(0), "Missing thumbnail for " + (clipFolder / "Brown.jpg").string());
    EXPECT_FALSE(fs::exists(temp_.Path() / "Animals" / "Cows.kvc"));
}

TEST_F(ManualClipPackingTest, ConvertsAnOldSingleClipInPlace) {
    const fs::path old = temp_.Path() / "Old.qvc";
    const std::vector<uint8_t> movie = test::TestMovie(3);
    // The old layout starts straight with the title and ends with the movie. These writes must
    // keep the order in which the converter reads them, as the values carry no names.
    Archive archive = Archive::ForStoring();
    archive.WriteString("Hat");
    archive.WriteString("Party");
    archive.WriteUint32(0);
    archive.WriteByteArray(std::vector<uint8_t>{1, 2, 3});
    archive.WriteByteArray(movie);
    test::WriteTestFile(old, archive.StoredBytes());

    ASSERT_TRUE(ConvertOldClip(old.string(), report_));

    // Loaded from the same path, so this reads the converted file, which now has a version 1
    // header.
    const ClipBundle bundle = Load(old);
    EXPECT_EQ(bundle.header.version, 1u);
    EXPECT_EQ(bundle.header.title, "Hat");
    EXPECT_EQ(bundle.entries.at(0).movie, movie);
    EXPECT_FALSE(ConvertOldClip((temp_.Path() / "Missing.qvc").string(), report_));
}

TEST_F(ManualClipPackingTest, GetThumbnailsWritesTheFirstOne) {
    ClipBundle bundle;
    ClipEntry entry;
    entry.thumbnail = test::MakeTestJpeg(80, 65);
    entry.movie = test::TestMovie(1);
    bundle.entries = {entry, entry};
    ASSERT_TRUE(bundle.Save(temp_.File("Two.qvc")));
    // A bundle without entries loads properly but has no thumbnail to save: the call succeeds and
    // writes no picture.
    ASSERT_TRUE(ClipBundle{}.Save(temp_.File("Empty.qvc")));
    test::WriteTestFile(temp_.Path() / "Damaged.qvc", std::vector<uint8_t>{7, 0, 0, 0, 9});

    EXPECT_TRUE(SaveFirstThumbnail(temp_.File("Two.qvc"), report_));
    EXPECT_TRUE(SaveFirstThumbnail(temp_.File("Empty.qvc"), report_));
    EXPECT_FALSE(SaveFirstThumbnail(temp_.File("Damaged.qvc"), report_));

    // The picture lies beside the bundle under the same name, with .jpg in place of .qvc.
    EXPECT_EQ(test::ReadTestFile(temp_.Path() / "Two.jpg"), entry.thumbnail);
    EXPECT_FALSE(fs::exists(temp_.Path() / "Empty.jpg"));
    EXPECT_FALSE(fs::exists(temp_.Path() / "Damaged.jpg"));
    // Only the damaged file is a problem; the empty bundle adds none.
    EXPECT_EQ(report_.Problems().size(), 1u);
}

}  // namespace
}  // namespace tarveny
