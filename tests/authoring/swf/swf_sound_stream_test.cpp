/*
 * Encodes short test tones to MP3 and checks the tags made from them, both as a stream spread over
 * the movie's frames and as sounds defined and started by id. For a stream, the head states the
 * format and the samples per movie frame, and each block then carries the MP3 frames due at its
 * movie frame. The event sound tests compare format bytes, sample counts and sound info, and
 * refuse values that the fields cannot hold.
 */
#include "authoring/swf/swf_sound_stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "authoring/swf/swf_sound_tags.h"
#include "core/swf/swf_bit_reader.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

Mp3Audio Tone(int32_t rate, Mp3Channels channels, double seconds) {
    return SwfMp3Encoder({rate, channels, 64})
        .Encode(test::MakeTestTone(rate, static_cast<int>(channels), seconds));
}

TEST(SwfSoundStreamTest, HeadDescribesTheStream) {
    const Mp3Audio audio = Tone(22050, Mp3Channels::Stereo, 0.3);
    const SwfTag head = SwfSoundStream(audio, 12.0).Head();
    EXPECT_EQ(head.code, SwfTagCode::SoundStreamHead2);
    SwfBitReader reader(head.body);
    // The low four bits are rate code 2, then one bit each for 16-bit and stereo: 8 + 2 + 1 =
    // 0x0B. The next byte adds MP3, code 2, in the high four bits.
    EXPECT_EQ(reader.ReadU8(), 0x0B);  // 22050 Hz, 16-bit, stereo
    EXPECT_EQ(reader.ReadU8(), 0x2B);  // MP3, the same
    EXPECT_EQ(reader.ReadU16(), 1838); // 22050 / 12, rounded
    EXPECT_EQ(reader.ReadS16(), audio.encoderDelay);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(SwfSoundStreamTest, BlocksCarryEveryFrameOnceWithTheirCountsAndSeeks) {
    const Mp3Audio audio = Tone(44100, Mp3Channels::Mono, 1.0);
    const double framesPerSecond = 10.0;
    const SwfSoundStream stream(audio, framesPerSecond);
    std::vector<uint8_t> joined;
    std::size_t samples = 0;
    for (std::size_t frame = 0; frame < stream.FrameCount(); ++frame) {
        const SwfTag block = stream.Block(frame);
        EXPECT_EQ(block.code, SwfTagCode::SoundStreamBlock);
        EXPECT_EQ(block.form, SwfTagHeaderForm::Long);
        // A movie frame in which no MP3 frame is due still gets a block, but with neither count
        // nor seek to read.
        if (block.body.empty()) {
            continue;
        }
        SwfBitReader reader(block.body);
        const uint16_t count = reader.ReadU16();
        const int16_t seek = reader.ReadS16();
        EXPECT_EQ(count % audio.samplesPerFrame, 0u);
        // The block's first MP3 frame starts at its SWF frame or within one MP3 frame after.
        EXPECT_GE(seek, 0);
        EXPECT_LT(seek, static_cast<int>(audio.samplesPerFrame));
        // With 1152 samples per MP3 frame and 4410 per movie frame, block 0 takes four MP3 frames,
        // 4608 samples, so block 1 has a seek of 4608 - 4410 = 198. The seek grows by 198 a block
        // to 990 at block 5, which takes only three frames and brings it down to 36.
        EXPECT_EQ(static_cast<double>(samples) - frame * 44100 / framesPerSecond, seek);
        samples += count;
        const auto data = reader.ReadBytes(reader.Remaining());
        joined.insert(joined.end(), data.begin(), data.end());
    }
    EXPECT_EQ(joined, audio.bytes);
    EXPECT_EQ(samples, audio.frames.size() * audio.samplesPerFrame);
}

TEST(SwfSoundStreamTest, AddsHeadBlocksAndFrames) {
    const Mp3Audio audio = Tone(11025, Mp3Channels::Mono, 0.5);
    const SwfSoundStream stream(audio, 12.0);
    SwfTimeline timeline;
    stream.AddTo(timeline);
    EXPECT_EQ(timeline.FrameCount(), stream.FrameCount());
    // Half a second at 12 frames per second is six frames; what the encoder adds around the tone
    // may need more.
    EXPECT_GE(stream.FrameCount(), 6u);
}

TEST(SwfSoundTagsTest, DefineSoundHoldsFormatCountDelayAndFrames) {
    const Mp3Audio audio = Tone(11025, Mp3Channels::Mono, 0.2);
    const SwfTag tag = DefineSound(6, audio);
    EXPECT_EQ(tag.code, SwfTagCode::DefineSound);
    EXPECT_EQ(tag.form, SwfTagHeaderForm::Long);
    SwfBitReader reader(tag.body);
    EXPECT_EQ(reader.ReadU16(), 6);
    EXPECT_EQ(reader.ReadU8(), 0x26);  // MP3, 11025 Hz, 16-bit, mono
    EXPECT_EQ(reader.ReadU32(), audio.sampleCount);
    EXPECT_EQ(reader.ReadS16(), audio.encoderDelay);
    const auto data = reader.ReadBytes(reader.Remaining());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), audio.bytes.begin(), audio.bytes.end()));
}

TEST(SwfSoundTagsTest, StartSoundWritesItsSoundInfo) {
    EXPECT_EQ(StartSound(6).body, (std::vector<uint8_t>{0x06, 0x00, 0x00}));
    SwfSoundInfo info;
    info.syncNoMultiple = true;
    info.loopCount = 3;
    // Flags 0x14 are 0x10 for no multiple and 0x04 for loops, which is why a loop count of 3
    // follows as two bytes.
    EXPECT_EQ(StartSound(6, info).body, (std::vector<uint8_t>{0x06, 0x00, 0x14, 0x03, 0x00}));
    EXPECT_THROW(StartSound(0), std::invalid_argument);
    Mp3Audio wrongRate = Tone(22050, Mp3Channels::Mono, 0.1);
    // Only the rate field is changed, to one that has no code among the four SWF sound rates.
    wrongRate.sampleRate = 48000;
    EXPECT_THROW(DefineSound(1, wrongRate), std::invalid_argument);
    EXPECT_THROW(SwfSoundStream(wrongRate, 12.0), std::invalid_argument);
}

TEST(SwfSoundTagsTest, DefineSoundPcmStoresLittleEndianSamplesOrUnsignedHighBytes) {
    const std::vector<int16_t> pcm = {0x0102, -2, 0x7FFF, -32768};
    const SwfTag sixteen = DefineSoundPcm(4, {.sampleRate = 22050, .stereo = true, .sixteenBit = true}, pcm);
    EXPECT_EQ(sixteen.code, SwfTagCode::DefineSound);
    // The count is 2, not 4, since a stereo sample is a left and right pair. An odd number of
    // values is refused below for the same reason.
    EXPECT_EQ(sixteen.body, (std::vector<uint8_t>{0x04, 0x00, 0x3B, 0x02, 0x00, 0x00, 0x00, 0x02, 0x01,
                                                  0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
    const SwfTag eight = DefineSoundPcm(4, {.sampleRate = 5512, .stereo = false, .sixteenBit = false}, pcm);
    // Each value keeps its high byte, shifted from signed to unsigned by adding 0x80: 0x0102 gives
    // 0x81, and -2, which is 0xFFFE, gives 0x7F.
    EXPECT_EQ(eight.body, (std::vector<uint8_t>{0x04, 0x00, 0x30, 0x04, 0x00, 0x00, 0x00, 0x81, 0x7F,
                                                0xFF, 0x00}));
    EXPECT_THROW(DefineSoundPcm(4, {.sampleRate = 22050, .stereo = true, .sixteenBit = true},
                                std::vector<int16_t>{1, 2, 3}),
                 std::invalid_argument);
}

TEST(SwfSoundTagsTest, DefineButtonSoundWritesEachTransitionsSound) {
    std::array<std::optional<SwfButtonSound>, 4> sounds;
    sounds[1] = SwfButtonSound{7, {}};
    sounds[2] = SwfButtonSound{8, {.loopCount = 2}};
    // A transition without a sound is written as id 0 with no sound info after it, so entries
    // differ in length.
    EXPECT_EQ(DefineButtonSound(3, sounds).body,
              (std::vector<uint8_t>{0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x08, 0x00, 0x04,
                                    0x02, 0x00, 0x00, 0x00}));
    EXPECT_THROW(DefineButtonSound(0, sounds), std::invalid_argument);
}

TEST(SwfSoundStreamTest, RefusesFrameRatesWhoseFramesOverflowTheHeadsSampleCount) {
    const Mp3Audio audio = Tone(22050, Mp3Channels::Mono, 0.1);
    EXPECT_THROW(SwfSoundStream(audio, 0.25), std::invalid_argument);  // 88200 samples
    // This rate gives exactly 65536 samples per frame, one more than 16 bits hold; the rate below
    // gives 65535 and is accepted.
    EXPECT_THROW(SwfSoundStream(audio, 22050.0 / 65536), std::invalid_argument);
    const SwfTag head = SwfSoundStream(audio, 22050.0 / 65535).Head();
    EXPECT_EQ(SwfBitReader(head.body, 2).ReadU16(), 65535);
}

}  // namespace
}  // namespace tarveny
