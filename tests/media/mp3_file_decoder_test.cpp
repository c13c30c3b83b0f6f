/*
 * Sine waves are encoded to MP3 inside a temporary folder and decoded again, either whole into a
 * WAV file or in pieces through a decoder object. The WAV is read back and judged by its header,
 * length and measured pitch, because lossy coding does not return the same sample values. Refused
 * inputs and an unwritable target are tried as well.
 */
#include "media/mp3_file_decoder.h"

#include <gtest/gtest.h>

#include "media/wav_readers.h"
#include "tests/support/test_sound_files.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class Mp3FileDecoderTest : public test::TempFolderTest {};

TEST_F(Mp3FileDecoderTest, DecodeKeepsRateChannelsAndFrequency) {
    struct Case {
        int rate;
        int channels;
        double frequency;
    };
    for (const Case& c : {Case{44100, 2, 440.0}, Case{22050, 1, 1000.0}}) {
        SCOPED_TRACE(c.rate);
        const std::string mp3 = temp_.File("music.mp3");
        const std::string wav = temp_.File("music.wav");
        // The last argument is the number of frames, so passing the rate gives one second of
        // sound.
        test::WriteTestFile(mp3, test::EncodeMp3(test::MakeSine(c.frequency, c.rate, c.channels, c.rate),
                                                 c.rate, c.channels));
        ASSERT_TRUE(DecodeMp3ToWav(mp3, wav));
        WavHeader header;
        std::vector<uint8_t> data;
        ASSERT_TRUE(ReadWavFile(wav, header, data));
        EXPECT_EQ(header.sampleRate, c.rate);
        EXPECT_EQ(header.channels, c.channels);
        EXPECT_EQ(header.bytesPerSample, 2);
        EXPECT_GE(header.frames, c.rate);
        // One percent leaves 4.4 Hz of play at 440 Hz and 10 Hz at 1000 Hz.
        EXPECT_NEAR(test::MeasureFrequency(test::ToSamples(data), c.channels, c.rate), c.frequency,
                    c.frequency * 0.01);
    }
}

TEST_F(Mp3FileDecoderTest, FailsWithoutStreamOrWhenTheWavCannotBeWritten) {
    const std::string mp3 = temp_.File("music.mp3");
    test::WriteTestFile(mp3, test::EncodeMp3(test::MakeSine(440, 44100, 1, 4410), 44100, 1));
    // The MP3 is valid here, so only the absent target folder can make the call fail.
    EXPECT_FALSE(DecodeMp3ToWav(mp3, temp_.File("no-folder/music.wav")));
    const std::string text = temp_.File("text.mp3");
    test::WriteTestFile(text, std::string("no music in here"));
    EXPECT_FALSE(DecodeMp3ToWav(text, temp_.File("text.wav")));
    // Input without a stream must not leave an empty WAV behind.
    EXPECT_FALSE(std::filesystem::exists(temp_.File("text.wav")));
    EXPECT_FALSE(DecodeMp3ToWav(temp_.File("absent.mp3"), temp_.File("absent.wav")));
}

TEST_F(Mp3FileDecoderTest, ReadHandsOutFramesInPieces) {
    const std::string mp3 = temp_.File("music.mp3");
    test::WriteTestFile(mp3, test::EncodeMp3(test::MakeSine(440, 22050, 2, 22050), 22050, 2));
    Mp3FileDecoder decoder;
    ASSERT_TRUE(decoder.Open(mp3));
    std::vector<int16_t> samples;
    EXPECT_EQ(decoder.Read(samples, 100), 100);
    // 100 stereo frames are 200 values, since a frame holds one sample per channel.
    EXPECT_EQ(samples.size(), 200u);
    int64_t total = 100;
    // Read appends to the vector and returns 0 at the end, which stops the loop; the first 100
    // frames are therefore still part of the final size.
    while (const int64_t frames = decoder.Read(samples, 5000)) {
        total += frames;
    }
    EXPECT_GE(total, 22050);
    EXPECT_EQ(samples.size(), static_cast<size_t>(total * 2));
}

}  // namespace
}  // namespace tarveny
