/*
 * Checks SoundClip, which copies the frames of a WAV file into a file of its own and hands them
 * out block by block at their place on a timeline. MakeClip writes the source and builds the clip.
 * Each ReadBlock starts where the last one ended, counted in frames, until Rewind returns to the
 * start. A block that misses the clip comes back empty, while one that touches it has full length,
 * with zeros around the sound.
 */
#include "media/sound_clip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class SoundClipTest : public test::TempFolderTest {
protected:
    std::unique_ptr<SoundClip> MakeClip(const std::vector<uint8_t>& data, int rate, int channels, int bits,
                                        int64_t start, int64_t duration, ClipRepeat repeat) {
        const std::string source = temp_.File("source.wav");
        // A LIST chunk before the data: the clip must hold only the frames.
        test::WriteTestFile(source, test::MakeRiffFile({test::FormatChunk(1, static_cast<uint16_t>(channels),
                                                                          static_cast<uint32_t>(rate),
                                                                          static_cast<uint16_t>(bits)),
                                                        test::ListChunkWithDataLetters(), test::DataChunk(data)}));
        // The clip takes bytes per sample, not bits, and the size of the samples alone, without
        // headers or other chunks.
        return std::make_unique<SoundClip>(rate, channels, bits / 8, start, duration, repeat, source,
                                           temp_.File("clip.wav"), data.size());
    }

    static std::vector<int16_t> Samples(const std::vector<uint8_t>& block) { return test::ToSamples(block); }
};

// The 20 frames of sound: 1..20, in one channel.
std::vector<uint8_t> CountingSound() {
    // The values start at 1, so a 0 in a block can only be silence, and each value tells its
    // frame.
    std::vector<int16_t> samples(20);
    for (int i = 0; i < 20; ++i) {
        samples[i] = static_cast<int16_t>(i + 1);
    }
    return test::ToBytes(samples);
}

TEST_F(SoundClipTest, ReadBlockPlacesTheSoundFrameByFrame) {
    for (const ClipRepeat repeat : {ClipRepeat::Loop, ClipRepeat::Once}) {
        auto clip = MakeClip(CountingSound(), 44100, 1, 16, 100, 50, repeat);
        ASSERT_EQ(clip->GetTotalFrames(), 20);
        const std::vector<int16_t> block = Samples(clip->ReadBlock(200));
        ASSERT_EQ(block.size(), 200u);
        for (int frame = 0; frame < 200; ++frame) {
            int16_t expected = 0;
            if (frame >= 100 && frame < 150) {
                const int inSound = frame - 100;
                if (repeat == ClipRepeat::Loop) {
                    // Frame 125 is 25 frames into the clip and gives 25 % 20 + 1 = 6. Played once,
                    // the sound has already ended with frame 119.
                    expected = static_cast<int16_t>(inSound % 20 + 1);
                } else if (inSound < 20) {
                    expected = static_cast<int16_t>(inSound + 1);
                }
            }
            ASSERT_EQ(block[frame], expected) << "frame " << frame;
        }
        EXPECT_TRUE(clip->ReadBlock(10).empty());
    }
}

TEST_F(SoundClipTest, ReadBlockContinuesAcrossBlocksAndRewinds) {
    auto clip = MakeClip(CountingSound(), 44100, 1, 16, 5, 30, ClipRepeat::Loop);
    // Frames 0 to 3 lie before the start at 5, so the block is empty, but the position still moves
    // on: the next block covers frames 4 to 13 and the one after it 14 to 38.
    EXPECT_TRUE(clip->ReadBlock(4).empty());
    const std::vector<int16_t> first = Samples(clip->ReadBlock(10));
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 1);
    EXPECT_EQ(first[9], 9);
    const std::vector<int16_t> second = Samples(clip->ReadBlock(25));
    EXPECT_EQ(second[0], 10);
    EXPECT_EQ(second[11], 1);   // frame 25: the sound starts again
    EXPECT_EQ(second[21], 0);   // frame 35: the clip has ended
    clip->Rewind();
    EXPECT_TRUE(clip->ReadBlock(4).empty());
    EXPECT_EQ(Samples(clip->ReadBlock(2))[1], 1);
}

TEST_F(SoundClipTest, EmptyLoopingClipIsSilent) {
    auto clip = MakeClip({}, 44100, 1, 16, 0, 1000, ClipRepeat::Loop);
    EXPECT_EQ(clip->GetTotalFrames(), 0);
    EXPECT_TRUE(clip->ReadBlock(500).empty());
    // With no channels a frame has 0 bytes, so the 100 bytes cannot be divided into frames.
    SoundClip noFrameSize(44100, 0, 2, 0, 100, ClipRepeat::Loop, temp_.File("absent.wav"),
                          temp_.File("none.wav"), 100);
    EXPECT_TRUE(noFrameSize.ReadBlock(50).empty());
}

TEST_F(SoundClipTest, ConvertsMonoToStereo) {
    auto clip = MakeClip(test::ToBytes({100, -200, 300}), 44100, 1, 16, 0, 3, ClipRepeat::Once);
    ASSERT_TRUE(clip->ConvertFormat(44100, 2, 2));
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(Samples(clip->ReadBlock(3)), (std::vector<int16_t>{100, 100, -200, -200, 300, 300}));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("clip_tmp.wav")));
}

TEST_F(SoundClipTest, ConvertsEightToSixteenBitsAndStereoToMono) {
    auto clip = MakeClip({0, 255, 128, 128}, 22050, 2, 8, 0, 2, ClipRepeat::Once);
    ASSERT_TRUE(clip->ConvertFormat(22050, 1, 2));
    EXPECT_EQ(clip->GetBytesPerSample(), 2);
    // (0 + 255) >> 1 = 127 and 128 as 8-bit, then b x 257 - 32768.
    EXPECT_EQ(Samples(clip->ReadBlock(2)), (std::vector<int16_t>{127 * 257 - 32768, 128 * 257 - 32768}));
}

TEST_F(SoundClipTest, ConvertsTheRate) {
    auto clip = MakeClip(test::ToBytes(test::MakeSine(441, 22050, 1, 22050)), 22050, 1, 16, 0, 44100,
                         ClipRepeat::Once);
    ASSERT_TRUE(clip->ConvertFormat(44100, 1, 2));
    EXPECT_EQ(clip->GetSampleRate(), 44100);
    // One second of 22050 frames becomes about 44100. The frequency is measured at the new rate,
    // so samples merely relabelled and not resampled would read 882 Hz.
    EXPECT_NEAR(static_cast<double>(clip->GetTotalFrames()), 44100.0, 4.0);
    const std::vector<int16_t> samples = Samples(clip->ReadBlock(44100));
    EXPECT_NEAR(test::MeasureFrequency(samples, 1, 44100), 441.0, 1.0);
}

TEST_F(SoundClipTest, RefusesFormatsItCannotConvert) {
    auto threeChannels = MakeClip(std::vector<uint8_t>(12, 0), 44100, 3, 16, 0, 2, ClipRepeat::Once);
    EXPECT_FALSE(threeChannels->ConvertFormat(44100, 2, 2));
    // Rate and channels stay the same here, so it is the step from 16 down to 8 bits that is
    // refused.
    auto sixteen = MakeClip(std::vector<uint8_t>(4, 0), 44100, 1, 16, 0, 2, ClipRepeat::Once);
    EXPECT_FALSE(sixteen->ConvertFormat(44100, 1, 1));
}

TEST_F(SoundClipTest, DiscardingTheClipDeletesItsPrivateFile) {
    auto clip = MakeClip(CountingSound(), 44100, 1, 16, 0, 20, ClipRepeat::Once);
    // The private file holds just the 40 bytes of samples, without a header. It is read before the
    // reset, since destroying the clip deletes it.
    EXPECT_EQ(test::ReadTestFile(temp_.File("clip.wav")), CountingSound());
    clip.reset();
    EXPECT_FALSE(std::filesystem::exists(temp_.File("clip.wav")));
}

}  // namespace
}  // namespace tarveny
