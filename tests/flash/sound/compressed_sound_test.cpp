// ADPCM, Nellymoser and Speex sounds in the player: tones coded at test time by
// libavcodec's encoders, put into movies by the SWF writer, played on a file device and
// measured in the mixer's output (44100 Hz).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "authoring/swf/swf_sound_tags.h"
#include "core/swf/swf_sound_format.h"
#include "platform/audio/compressed_sound_decoder.h"
#include "tests/flash/flash_sound_run.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/sine_signal.h"
#include "tests/support/test_sound_codecs.h"

namespace tarveny {
namespace {

constexpr double kToneHz = 440;
constexpr int kToneLevel = 12000;

std::vector<test::FrameTags> SilentFrames(int count) {
    return std::vector<test::FrameTags>(static_cast<std::size_t>(count));
}

struct CodedEventSound {
    const char* name;
    uint8_t formatCode;
    int32_t sampleRate;  // the data's own rate
    int channels;
    CompressedSoundCodec codec;
    // How far the sound's start and length may stray at 44100 Hz: the codec's delay and
    // its smearing of the tone's edges.
    int64_t slack;
};

std::vector<uint8_t> CodeTone(const CodedEventSound& sound, const std::vector<int16_t>& pcm) {
    switch (sound.codec) {
    case CompressedSoundCodec::Adpcm:
        return test::EncodeSwfAdpcm(pcm, sound.sampleRate, sound.channels);
    case CompressedSoundCodec::Nellymoser:
        return test::EncodeNellymoser(pcm, sound.sampleRate);
    case CompressedSoundCodec::Speex: {
        std::vector<uint8_t> data;
        for (const auto& packet : test::EncodeSpeexPackets(pcm, 4)) {
            data.insert(data.end(), packet.begin(), packet.end());
        }
        return data;
    }
    }
    return {};
}

// Codes a half-second tone, plays it as an event sound from the second frame and checks
// where it starts, how long it lasts and its frequency in each channel.
void ExpectEventSoundPlaysItsTone(const CodedEventSound& sound) {
    constexpr double kSeconds = 0.5;
    const auto frames = static_cast<int64_t>(kSeconds * sound.sampleRate);
    const std::vector<uint8_t> data =
        CodeTone(sound, test::MakeSine(kToneHz, sound.sampleRate, sound.channels, frames, kToneLevel));
    ASSERT_FALSE(data.empty()) << "libavcodec has no encoder for it";
    // The flags' rate bits say 5512 Hz where the format names its own rate.
    const bool flagsGiveTheRate =
        sound.formatCode == kSwfSoundFormatAdpcm || sound.formatCode == kSwfSoundFormatNellymoser;
    const uint8_t flags = MakeSwfSoundFlags(
        sound.formatCode, {flagsGiveTheRate ? sound.sampleRate : 5512, sound.channels == 2, true});
    auto movie = SilentFrames(12);
    movie[0].push_back(DefineSoundCoded(1, flags, static_cast<uint32_t>(frames), data));
    movie[1].push_back(StartSound(1));
    test::SoundRun run(test::MovieOfFrames(movie));
    run.Advance(12);
    const std::vector<int16_t> left = run.Channel(0);
    const int64_t first = test::FirstLoud(left);
    ASSERT_GE(first, 0) << "the sound is silent";
    EXPECT_NEAR(first, 3675, sound.slack);
    EXPECT_NEAR(test::LastLoud(left) - first, kSeconds * 44100, 2 * sound.slack);
    EXPECT_NEAR(test::MeasureFrequency(left, 1, 44100), kToneHz, kToneHz * 0.03);
    if (sound.channels == 2) {
        EXPECT_NEAR(test::MeasureFrequency(run.Channel(1), 1, 44100), kToneHz, kToneHz * 0.03);
    }
    EXPECT_EQ(run.Player().Diagnostics().silentSounds, 0);
}

TEST(CompressedSoundTest, AdpcmAndNellymoserEventSoundsPlayTheirTones) {
    const CodedEventSound sounds[] = {
        {"ADPCM mono", kSwfSoundFormatAdpcm, 22050, 1, CompressedSoundCodec::Adpcm, 60},
        {"ADPCM stereo", kSwfSoundFormatAdpcm, 11025, 2, CompressedSoundCodec::Adpcm, 60},
        {"Nellymoser 16 kHz", kSwfSoundFormatNellymoser16kHz, 16000, 1, CompressedSoundCodec::Nellymoser, 900},
        {"Nellymoser 8 kHz", kSwfSoundFormatNellymoser8kHz, 8000, 1, CompressedSoundCodec::Nellymoser, 1500},
        {"Nellymoser at 22050 Hz", kSwfSoundFormatNellymoser, 22050, 1, CompressedSoundCodec::Nellymoser, 900},
    };
    for (const CodedEventSound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        ASSERT_TRUE(CompressedSoundDecoder::IsAvailable(sound.codec));
        ExpectEventSoundPlaysItsTone(sound);
    }
}

TEST(CompressedSoundTest, ASpeexEventSoundPlaysItsToneWhereTheDecoderIsPresent) {
    if (!CompressedSoundDecoder::IsAvailable(CompressedSoundCodec::Speex)) {
        GTEST_SKIP() << "this libavcodec has no Speex decoder: Speex sounds stay silent here";
    }
    ExpectEventSoundPlaysItsTone({"Speex", kSwfSoundFormatSpeex, 16000, 1, CompressedSoundCodec::Speex, 1200});
}

// A movie at 12.5 frames a second streaming ADPCM at 22050 Hz: 1764 samples a block,
// 3528 output samples a frame. Each block is coded on its own, as a stream block is
// decoded; `damagedBlock` gets a block too short to decode.
std::vector<uint8_t> AdpcmStreamMovie(int blocks, int damagedBlock = -1) {
    constexpr int32_t kRate = 22050;
    constexpr int kBlockFrames = 1764;
    const uint8_t flags = MakeSwfSoundFlags(kSwfSoundFormatAdpcm, {kRate, false, true});
    const std::vector<int16_t> tone = test::MakeSine(kToneHz, kRate, 1, int64_t{kBlockFrames} * blocks, kToneLevel);
    auto frames = SilentFrames(blocks + 4);
    frames[0].push_back(SoundStreamHeadCoded(flags, kBlockFrames));
    for (int block = 0; block < blocks; ++block) {
        const std::span<const int16_t> samples(tone.data() + static_cast<std::ptrdiff_t>(block) * kBlockFrames,
                                               kBlockFrames);
        const std::vector<uint8_t> data =
            block == damagedBlock ? std::vector<uint8_t>{0x80} : test::EncodeSwfAdpcm(samples, kRate, 1);
        frames[static_cast<std::size_t>(block)].push_back(SoundStreamBlockCoded(data));
    }
    return test::MovieOfFrames(frames, {.version = 6, .widthPixels = 200, .heightPixels = 100, .framesPerSecond = 12.5});
}

constexpr int64_t kStreamFrameSamples = 3528;

TEST(CompressedSoundTest, AnAdpcmStreamPlaysInStepWithItsFrames) {
    ASSERT_TRUE(CompressedSoundDecoder::IsAvailable(CompressedSoundCodec::Adpcm));
    test::SoundRun run(AdpcmStreamMovie(8));
    run.Advance(12);
    const std::vector<int16_t> left = run.Channel(0);
    EXPECT_NEAR(test::FirstLoud(left), 0, 60);
    EXPECT_NEAR(test::LastLoud(left), 8 * kStreamFrameSamples, 60);
    EXPECT_NEAR(test::MeasureFrequency(left, 1, 44100), kToneHz, kToneHz * 0.03);
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_GT(test::Peak(left, frame * kStreamFrameSamples + 500, 2500), kToneLevel * 3 / 4) << "frame " << frame;
    }
    EXPECT_EQ(run.Player().Diagnostics().silentSounds, 0);
}

TEST(CompressedSoundTest, ADamagedBlockIsSilentForItsLengthAndCounted) {
    test::SoundRun run(AdpcmStreamMovie(8, 3));
    run.Advance(12);
    const std::vector<int16_t> left = run.Channel(0);
    // The frame of the damaged block is silent, and the blocks after it stay in their
    // frames instead of moving up.
    EXPECT_EQ(test::Peak(left, 3 * kStreamFrameSamples + 100, kStreamFrameSamples - 200), 0);
    for (const int frame : {2, 4, 7}) {
        EXPECT_GT(test::Peak(left, frame * kStreamFrameSamples + 500, 2500), kToneLevel * 3 / 4) << "frame " << frame;
    }
    EXPECT_NEAR(test::LastLoud(left), 8 * kStreamFrameSamples, 60);
    EXPECT_EQ(run.Player().Diagnostics().silentSounds, 1);
}

TEST(CompressedSoundTest, DamagedEventSoundsAreSilentCountedAndTheMoviePlaysOn) {
    const struct {
        const char* name;
        uint8_t formatCode;
    } damaged[] = {
        {"ADPCM", kSwfSoundFormatAdpcm},
        {"Nellymoser", kSwfSoundFormatNellymoser16kHz},
    };
    for (const auto& sound : damaged) {
        SCOPED_TRACE(sound.name);
        auto movie = SilentFrames(6);
        // Too short for one ADPCM packet header or one Nellymoser block.
        const std::vector<uint8_t> garbage = {0x80, 0x11};
        movie[0] = {DefineSoundCoded(1, MakeSwfSoundFlags(sound.formatCode, {22050, false, true}), 22050, garbage),
                    StartSound(1)};
        test::SoundRun run(test::MovieOfFrames(movie));
        run.Advance(6);
        EXPECT_EQ(test::Peak(run.Channel(0), 0, 6 * 3675), 0);
        EXPECT_EQ(run.Player().CurrentFrame(), 5);
        EXPECT_EQ(run.Player().Diagnostics().silentSounds, 1);
    }
}

}  // namespace
}  // namespace tarveny
