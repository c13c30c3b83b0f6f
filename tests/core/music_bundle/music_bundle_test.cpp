/*
 * Checks how a music bundle is read from and written to its two record layouts. The plain layout
 * holds title, author, group and music; the marker layout puts "-1" where the author would be,
 * followed by a flag and then the real author. Records are built by hand with RecordBytes, read
 * into a bundle and written again, so both directions must agree on the same bytes.
 */
#include "core/music_bundle/music_bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/coders/byte_coder.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using test::RecordBytes;

// Stands in for an MP3 file: a frame header and some varied bytes.
std::vector<uint8_t> SampleMusic() {
    std::vector<uint8_t> music = {0xFF, 0xFB, 0x90, 0x64};
    for (int index = 0; index < 100; ++index) {
        // The cast keeps the low eight bits, so index 37 gives 259 - 256 = 3.
        music.push_back(static_cast<uint8_t>(index * 7));
    }
    return music;
}

MusicBundle ReadMusic(std::span<const uint8_t> bytes) {
    Archive archive = Archive::ForLoadingView(bytes);
    return MusicBundle::Read(archive);
}

std::vector<uint8_t> WriteMusic(const MusicBundle& bundle) {
    Archive archive = Archive::ForStoring();
    bundle.Write(archive);
    return archive.TakeStoredBytes();
}

TEST(MusicBundleTest, CodedLayoutStoresCodedMusic) {
    const std::vector<uint8_t> music = SampleMusic();
    const std::vector<uint8_t> coded = EncodeBytes(music);
    // If coding left the sample unchanged, the test could not tell coded music from plain music.
    ASSERT_NE(coded, music);
    const RecordBytes bytes =
        RecordBytes().String("Sunny Day").String("-1").I32(1).String("The Band").String("Pop")
            .Array(coded);

    const MusicBundle bundle = ReadMusic(bytes);
    EXPECT_EQ(bundle.title, "Sunny Day");
    EXPECT_EQ(bundle.author, "The Band");
    EXPECT_EQ(bundle.group, "Pop");
    EXPECT_EQ(bundle.layout, MusicLayout::Marker);
    EXPECT_EQ(bundle.coded, 1);
    // The bundle holds the decoded music; the flag in `coded` makes the writer code it again,
    // which the byte comparison below confirms.
    EXPECT_EQ(bundle.music, music);
    EXPECT_EQ(WriteMusic(bundle), bytes.Bytes());
}

TEST(MusicBundleTest, MarkerLayoutBelowOneKeepsPlainMusic) {
    // The flag 0 follows the marker, so the music bytes are stored as they are although the layout
    // is still Marker.
    const RecordBytes bytes = RecordBytes().String("Quiet").String("-1").I32(0).String("Anon")
                                  .String("Jazz").Array(SampleMusic());
    const MusicBundle bundle = ReadMusic(bytes);
    EXPECT_EQ(bundle.layout, MusicLayout::Marker);
    EXPECT_EQ(bundle.coded, 0);
    EXPECT_EQ(bundle.music, SampleMusic());
    EXPECT_EQ(WriteMusic(bundle), bytes.Bytes());
}

TEST(MusicBundleTest, PlainLayoutHasNoFlag) {
    const RecordBytes bytes =
        RecordBytes().String("Blue").String("Someone").String("Jazz").Array(SampleMusic());
    const MusicBundle bundle = ReadMusic(bytes);
    // The second string is not "-1", so it is taken as the author and no flag is read.
    EXPECT_EQ(bundle.layout, MusicLayout::Plain);
    EXPECT_EQ(bundle.coded, 0);
    EXPECT_EQ(bundle.author, "Someone");
    EXPECT_EQ(bundle.group, "Jazz");
    EXPECT_EQ(bundle.music, SampleMusic());
    EXPECT_EQ(WriteMusic(bundle), bytes.Bytes());
}

TEST(MusicBundleTest, PlainAuthorMinusOneIsWrittenWithTheMarker) {
    MusicBundle bundle;
    bundle.title = "Odd";
    bundle.author = "-1";
    bundle.group = "Misc";
    bundle.layout = MusicLayout::Plain;
    bundle.music = SampleMusic();
    const std::vector<uint8_t> written = WriteMusic(bundle);
    // Written plainly, this author would be read back as the marker. The writer therefore adds a
    // marker and the flag 0, then stores "-1" again as the real author.
    EXPECT_EQ(written, RecordBytes().String("Odd").String("-1").I32(0).String("-1")
                           .String("Misc").Array(SampleMusic()).Bytes());
    const MusicBundle reread = ReadMusic(written);
    EXPECT_EQ(reread.author, "-1");
    EXPECT_EQ(reread.music, SampleMusic());
}

TEST(MusicBundleTest, LongTitleTakesTheSixteenBitLength) {
    MusicBundle bundle;
    bundle.title = std::string(300, 'a');
    bundle.author = "A";
    bundle.group = "G";
    bundle.music = SampleMusic();
    const std::vector<uint8_t> written = WriteMusic(bundle);
    ASSERT_GE(written.size(), 3u);
    // 300 does not fit in the one-byte length. The byte 0xFF announces a 16-bit length, low byte
    // first: 300 = 0x012C gives 0x2C, 0x01.
    EXPECT_EQ(written[0], 0xFF);
    EXPECT_EQ(written[1], 300 & 0xFF);
    EXPECT_EQ(written[2], 300 >> 8);
    EXPECT_EQ(ReadMusic(written), bundle);
}

TEST(MusicBundleTest, CutRecordsThrow) {
    const RecordBytes bytes = RecordBytes().String("T").String("-1").I32(1).String("A")
                                  .String("G").Array(SampleMusic());
    // The cuts leave nothing, then the title and marker without the flag (2 + 3 = 5 bytes), then
    // all but the last music byte.
    for (const size_t keep : {size_t{0}, size_t{5}, bytes.Bytes().size() - 1}) {
        const std::vector<uint8_t> cut(bytes.Bytes().begin(), bytes.Bytes().begin() + keep);
        EXPECT_THROW(ReadMusic(cut), ArchiveError) << keep;
    }
}

}  // namespace
}  // namespace tarveny
