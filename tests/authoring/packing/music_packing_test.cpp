/*
 * Checks how MP3 files become scrambled .ac3 music bundles, either as a whole source tree or one
 * song at a time. The tree packer takes title, author and group from the file name, the text file
 * and the folder, and also writes a .tp3 descriptor; PackOneSong gets the three values from its
 * caller. The two also differ in layout: Marker for the tree, Plain for a single song.
 */
#include "authoring/packing/music_packing.h"

#include <gtest/gtest.h>

#include "authoring/packing/batch_report.h"
#include "core/archive/archive.h"
#include "core/clip_bundle/bundle_files.h"
#include "core/coders/file_scrambler.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_sound_files.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Encodes a tenth of a second of mono sawtooth, so the packer gets real MP3 data.
std::vector<uint8_t> TestMp3() {
    std::vector<int16_t> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The ramp repeats every 100 samples. The subtraction is unsigned and wraps in the first
        // half; the cast brings it back, so step 0 gives -10000 and step 99 gives 19800 - 10000 =
        // 9800, both within 16 bits.
        samples[i] = static_cast<int16_t>((i % 100) * 200 - 10000);
    }
    return test::EncodeMp3(samples, 44100, 1);
}

class MusicPackingTest : public test::TempFolderTest {
protected:
    fs::path Songs() const { return temp_.Path() / "Music_Source"; }
    fs::path Output() const { return temp_.Path() / "Music-Bundled"; }

    test::ScopedPrompts prompts_;
    BatchReport report_;
};

TEST_F(MusicPackingTest, PacksSongsWithTheirTextFilesAndSkipsTheOthers) {
    const std::vector<uint8_t> mp3 = TestMp3();
    test::WriteTestFile(Songs() / "Pop" / "Sunny_Day.mp3", mp3);
    test::WriteTestFile(Songs() / "Pop" / "Sunny_Day.txt", std::string("Ann\r\nsecond line\r\n"));
    // Has no text file beside it, so it must be skipped with a problem, and not even its Jazz
    // folder may appear in the output.
    test::WriteTestFile(Songs() / "Jazz" / "Blue.mp3", mp3);
    // Left from an earlier run; it is gone afterwards because a tree run clears its output folder.
    test::WriteTestFile(Output() / "Old" / "Stale.ac3", std::string("old"));

    ASSERT_EQ(PackMusicSourceTree(Songs().string(), {}, report_), BatchOutcome::Done);

    const fs::path bundlePath = Output() / "Pop" / "Sunny_Day.ac3";
    EXPECT_TRUE(UnscrambleBytes(test::ReadTestFile(bundlePath)).has_value());
    const std::optional<MusicBundle> bundle = MusicBundle::Load(bundlePath.string());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->title, "Sunny Day");
    EXPECT_EQ(bundle->author, "Ann");
    EXPECT_EQ(bundle->group, "Pop");
    EXPECT_EQ(bundle->layout, MusicLayout::Marker);
    EXPECT_EQ(bundle->coded, 1);
    EXPECT_EQ(bundle->music, mp3);
    const std::optional<MusicDescriptor> descriptor = MusicDescriptor::Load((Output() / "Pop" / "Sunny_Day.tp3").string());
    ASSERT_TRUE(descriptor);
    // The title shows the underscore as a space, while the second field keeps the file's own stem,
    // Sunny_Day. The last field is the size of the MP3 data in bytes.
    EXPECT_EQ(*descriptor, (MusicDescriptor{"Sunny Day", "Sunny_Day", "Ann", "Pop", static_cast<int32_t>(mp3.size())}));
    EXPECT_FALSE(fs::exists(Output() / "Jazz"));
    EXPECT_FALSE(fs::exists(Output() / "Old"));
    ASSERT_EQ(report_.Problems().size(), 1u);
    EXPECT_NE(report_.Problems()[0].find("Blue.mp3"), std::string::npos);
    EXPECT_EQ(prompts_.Requests().back().caption, "Done");
}

TEST_F(MusicPackingTest, ALongTitleGetsTheSixteenBitLength) {
    // File names stop at 255 bytes: the long title is typed into the packer.
    test::WriteTestFile(temp_.Path() / "Song.mp3", TestMp3());

    ASSERT_TRUE(PackOneSong(temp_.File("Song.mp3"), {std::string(300, 'a'), "Ann", "Pop"}, report_));

    const std::optional<std::vector<uint8_t>> plain = UnscrambleBytes(test::ReadTestFile(temp_.Path() / "Song.ac3"));
    ASSERT_TRUE(plain);
    ASSERT_GE(plain->size(), 3u);
    // 300 does not fit in one length byte, so 0xFF announces a 16-bit length, low byte first: 0x2C
    // | (0x01 << 8) = 300.
    EXPECT_EQ((*plain)[0], 0xFF);
    EXPECT_EQ((*plain)[1] | ((*plain)[2] << 8), 300);
}

TEST_F(MusicPackingTest, TheAuthorIsTheFirstLineCutOnAWholeCharacter) {
    EXPECT_EQ(AuthorLine("Ann\r\nBob"), "Ann");
    EXPECT_EQ(AuthorLine("Ann\nBob"), "Ann");
    EXPECT_EQ(AuthorLine("Ann"), "Ann");
    // The two-byte character takes offsets 998 and 999. The cut would fall between its bytes, so
    // the whole character is dropped and 998 bytes remain.
    std::string longLine(998, 'x');
    longLine.append("\xC3\xA9");
    longLine.append("tail");
    EXPECT_EQ(AuthorLine(longLine), std::string(998, 'x'));
}

// A tree run clears its output folder, Music-Bundled beside the source, so packing from inside
// that folder would delete the songs first.
TEST_F(MusicPackingTest, RefusesAnOutputThatHoldsTheSource) {
    const fs::path source = temp_.Path() / "Music-Bundled" / "Inside";
    test::WriteTestFile(source / "Pop" / "Song.mp3", TestMp3());

    // Songs looks like a harmless neighbour of the output, but it leads into it; only the resolved
    // path reveals that.
    fs::create_directory_symlink(source, temp_.Path() / "Songs");

    EXPECT_EQ(PackMusicSourceTree((temp_.Path() / "Music-Bundled").string(), {}, report_), BatchOutcome::Refused);
    EXPECT_EQ(PackMusicSourceTree(temp_.File("Songs"), {}, report_), BatchOutcome::Refused);
    EXPECT_EQ(PackMusicSourceTree(temp_.File("Missing"), {}, report_), BatchOutcome::Refused);
    EXPECT_TRUE(fs::exists(source / "Pop" / "Song.mp3"));
}

TEST_F(MusicPackingTest, OneSongIsWrittenBesideItsMp3InThePlainLayout) {
    const std::vector<uint8_t> mp3 = TestMp3();
    // The capital extension must be accepted too, and is replaced whole: Song.MP3 gives Song.ac3.
    test::WriteTestFile(temp_.Path() / "Song.MP3", mp3);

    ASSERT_TRUE(PackOneSong(temp_.File("Song.MP3"), {"My Song", "Unknown", "Pop"}, report_));
    EXPECT_FALSE(PackOneSong("", {"My Song", "Unknown", "Pop"}, report_));

    const std::optional<MusicBundle> bundle = MusicBundle::Load(temp_.File("Song.ac3"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->layout, MusicLayout::Plain);
    EXPECT_EQ(bundle->author, "Unknown");
    EXPECT_EQ(bundle->music, mp3);
}

}  // namespace
}  // namespace tarveny
