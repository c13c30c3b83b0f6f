/*
 * Checks reading and writing of a sound's start options against one table, then the reading of a
 * record that breaks off. The first byte holds flags that say which optional fields follow, so a
 * record with nothing set is a single zero byte.
 */
#include "core/swf/swf_sound_info.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct SoundInfoCase {
    const char* name;
    SwfSoundInfo info;
    std::vector<uint8_t> bytes;
};

// One table for both directions: reading the bytes gives the record, writing the record
// gives the bytes.
const std::vector<SoundInfoCase>& SoundInfoCases() {
    static const std::vector<SoundInfoCase> cases = {
        {"plain", {}, {0x00}},
        {"stop", {.syncStop = true}, {0x20}},
        {"no multiple, loops", {.syncNoMultiple = true, .loopCount = 3}, {0x14, 0x03, 0x00}},
        {"in and out points",
         {.inPoint = 0x01020304, .outPoint = 0x0A0B0C0D},
         {0x03, 0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A}},
        {"envelope",
         {.envelope = {{0, 32768, 0}, {44100, 0, 16384}}},
         {0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00,
          0x44, 0xAC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}},
    };
    return cases;
}

TEST(SwfSoundInfoTest, ReadsAndWritesTheTable) {
    for (const SoundInfoCase& c : SoundInfoCases()) {
        SCOPED_TRACE(c.name);
        SwfBitReader reader(c.bytes);
        EXPECT_EQ(ReadSwfSoundInfo(reader), c.info);
        EXPECT_FALSE(reader.PastEnd());
        // Nothing left over and no read past the end together show that the reader took exactly
        // the record's bytes.
        EXPECT_EQ(reader.Remaining(), 0u);
        SwfBitWriter writer;
        WriteSwfSoundInfo(writer, c.info);
        EXPECT_EQ(writer.TakeBytes(), c.bytes);
    }
}

TEST(SwfSoundInfoTest, ACutRecordKeepsWhatItHoldsAndSaysSo) {
    // An envelope of two points whose second is cut off.
    const std::vector<uint8_t> bytes = {0x08, 0x02, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x80, 0x00, 0x00, 0x44, 0xAC};
    SwfBitReader reader(bytes);
    const SwfSoundInfo info = ReadSwfSoundInfo(reader);
    EXPECT_TRUE(reader.PastEnd());
    // The second point has only two of its eight bytes. It is dropped rather than filled with
    // zeros, and PastEnd tells the caller that the count of 2 wasn't met.
    EXPECT_EQ(info.envelope, (std::vector<SwfSoundEnvelopePoint>{{0, 32768, 0}}));
}

}  // namespace
}  // namespace tarveny
