/*
 * Opening MP3 input means skipping whatever stands before the first frame and reading that frame's
 * header. Small builders make such prefixes, which are joined in front of encoded music, so the
 * expected position follows from the prefix length. Input comes from memory or from an open file,
 * and unusable bytes must give -1.
 */
#include "media/mp3_input.h"

#include <gtest/gtest.h>

#include "core/files/stdio_file.h"
#include "tests/support/test_sound_files.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// Builds a ten-byte ID3v2 header and a body. The size field counts the body only and stores seven
// bits per byte: 300 = 2 * 128 + 44 becomes 0, 0, 2, 44.
std::vector<uint8_t> Id3Tag(size_t bodySize) {
    std::vector<uint8_t> tag{'I', 'D', '3', 3, 0, 0,
                             static_cast<uint8_t>(bodySize >> 21 & 127), static_cast<uint8_t>(bodySize >> 14 & 127),
                             static_cast<uint8_t>(bodySize >> 7 & 127), static_cast<uint8_t>(bodySize & 127)};
    tag.resize(tag.size() + bodySize, 0x11);
    return tag;
}

// The length is stored low byte first and includes the six bytes written here, so 40 gives 40
// bytes in all. A length below 6 would cut the header itself.
std::vector<uint8_t> AlbumIdHeader(size_t length) {
    std::vector<uint8_t> header{'A', 'i', 'D', 1, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
    header.resize(length, 0xFF);  // bytes that look like a sync must be skipped
    return header;
}

std::vector<uint8_t> Join(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(Mp3InputTest, FindsTheFirstFrameBehindTagsAndJunk) {
    const std::vector<uint8_t> music = test::EncodeMp3(test::MakeSine(440, 22050, 1, 22050), 22050, 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> prefix;
    };
    const std::vector<Case> cases{
        {"plain", {}},
        {"ID3v2", Id3Tag(300)},
        {"album ID", AlbumIdHeader(40)},
        {"junk before the sync", {0x00, 0x12, 0xFF, 0x00, 'I', 'D', 0x34}},
        {"ID3 letters that are no tag", {'I', 'D', '3', 0xFF, 0x01, 0, 0x80, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Join(c.prefix, music);
        Mp3StreamInfo info;
        int64_t position = 0;
        ASSERT_EQ(OpenMp3Input(bytes, info, &position), 0);
        // The reported position lies behind the four header bytes: with the 40-byte prefix it is
        // 44.
        EXPECT_EQ(position, static_cast<int64_t>(c.prefix.size()) + 4);
        EXPECT_EQ(GetMp3FirstFramePos(), position);
        EXPECT_EQ(info.headerParsed, 1);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.sampleRate, 22050);
        // The sample count is not known after opening, which -1 expresses.
        EXPECT_EQ(info.sampleCount, -1);
    }
}

TEST(Mp3InputTest, ReadsFromAFileAtItsPosition) {
    test::TempFolder folder;
    const std::string path = folder.File("music.mp3");
    const std::vector<uint8_t> music = test::EncodeMp3(test::MakeSine(440, 44100, 2, 4410), 44100, 2);
    test::WriteTestFile(path, Join(Id3Tag(20), music));
    StdioFile file = OpenStdioFile(path, "rb");
    Mp3StreamInfo info;
    int64_t position = 0;
    ASSERT_EQ(OpenMp3Input(file.get(), info, &position), 0);
    // Ten tag header bytes and 20 body bytes, then the four bytes of the frame header.
    EXPECT_EQ(position, 30 + 4);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 44100);
}

TEST(Mp3InputTest, GarbageAndTruncatedInputGiveMinusOne) {
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i) {
        // The mask keeps the values below 0x80, so 0xFF and with it a sync can never appear.
        garbage[i] = static_cast<uint8_t>(i * 7 % 251 & 0x7F);
    }
    Mp3StreamInfo info;
    EXPECT_EQ(OpenMp3Input(garbage, info), -1);
    EXPECT_EQ(OpenMp3Input(std::vector<uint8_t>{}, info), -1);
    // This header claims a length of 3, less than the six bytes it already occupies.
    EXPECT_EQ(OpenMp3Input(std::vector<uint8_t>{'A', 'i', 'D', 1, 3, 0}, info), -1);
    // The tag is complete but nothing follows it, so the input ends before a frame is found.
    EXPECT_EQ(OpenMp3Input(Id3Tag(1000000), info), -1);
    // A valid header for 128 kbit/s at 44100 Hz, whose frame would need 417 bytes; only seven are
    // there.
    const std::vector<uint8_t> header{0xFF, 0xFB, 0x90, 0x64, 1, 2, 3};
    EXPECT_EQ(OpenMp3Input(header, info), -1);
}

}  // namespace
}  // namespace tarveny
