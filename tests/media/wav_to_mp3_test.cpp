/*
 * Encodes WAV files to MP3 through the two entry points, EncodeWavToMp3 and ResampleWavToMp3, and
 * checks that they give the same bytes and refuse the same input. The failure tests look at what
 * is left on disc: a failed call must neither leave a partial file nor harm an older one.
 */
#include "media/wav_to_mp3.h"

#include <gtest/gtest.h>

#include "media/mp3_info.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class WavToMp3Test : public test::TempFolderTest {};

TEST_F(WavToMp3Test, BothFormsEncodeTheSameMusic) {
    const std::string wav = temp_.File("music.wav");
    // A LIST chunk before the data: only the samples may reach the encoder.
    test::WriteTestFile(wav, test::MakeRiffFile({test::FormatChunk(1, 2, 22050, 16),
                                                 test::ListChunkWithDataLetters(),
                                                 test::DataChunk(test::ToBytes(test::MakeSine(440, 22050, 2, 22050)))}));
    const std::string chunked = temp_.File("chunked.mp3");
    const std::string whole = temp_.File("whole.mp3");
    ASSERT_TRUE(EncodeWavToMp3(wav, chunked));
    ASSERT_TRUE(ResampleWavToMp3(wav, whole));
    const std::vector<uint8_t> bytes = test::ReadTestFile(chunked);
    EXPECT_EQ(bytes, test::ReadTestFile(whole));
    Mp3Info info;
    ASSERT_TRUE(GetMp3Info(bytes, info));
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.channels, 2);
    // The source has 22050 samples per channel. MP3 frames have a fixed length, so the encoded
    // total may be higher but not lower.
    EXPECT_GE(info.totalSamples, 22050);
}

TEST_F(WavToMp3Test, RefusesUnusableInputAndUnwritableOutput) {
    const std::string wav = temp_.File("music.wav");
    // This input is a good one, so the two failures below come from the absent folder.
    test::WriteWav(wav, 44100, 1, 16, test::ToBytes(test::MakeSine(440, 44100, 1, 1000)));
    EXPECT_FALSE(EncodeWavToMp3(wav, temp_.File("no-folder/out.mp3")));
    EXPECT_FALSE(ResampleWavToMp3(wav, temp_.File("no-folder/out.mp3")));
    const std::string eightBit = temp_.File("eight.wav");
    // A valid WAV file, but with 8 bits per sample, which both forms refuse.
    test::WriteWav(eightBit, 22050, 1, 8, std::vector<uint8_t>(1000, 128));
    EXPECT_FALSE(EncodeWavToMp3(eightBit, temp_.File("eight.mp3")));
    EXPECT_FALSE(ResampleWavToMp3(eightBit, temp_.File("eight.mp3")));
    EXPECT_FALSE(EncodeWavToMp3(temp_.File("absent.wav"), temp_.File("absent.mp3")));
}

// A write that fails part way (a full disc) leaves no partial MP3, and an MP3 that was
// there stays whole.
TEST_F(WavToMp3Test, AFailedWriteLeavesNoPartialMp3) {
    const std::string wav = temp_.File("music.wav");
    test::WriteWav(wav, 44100, 2, 16, test::ToBytes(test::MakeSine(440, 44100, 2, 44100)));
    const std::string fresh = temp_.File("fresh.mp3");
    const std::string replaced = temp_.File("replaced.mp3");
    test::WriteTestFile(replaced, "an older MP3");
    {
        // One second of stereo takes more than 2000 bytes as MP3, so the write fails part way. The
        // WAV file is larger still and had to be written before the limit; the limit ends with
        // this block, before the results are checked.
        const test::ScopedFileSizeLimit limit(2000);
        EXPECT_FALSE(EncodeWavToMp3(wav, fresh));
        EXPECT_FALSE(EncodeWavToMp3(wav, replaced));
        EXPECT_FALSE(ResampleWavToMp3(wav, replaced));
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    const auto kept = test::ReadTestFile(replaced);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older MP3");
    // Only music.wav and replaced.mp3 may remain, so a temporary file under any name would raise
    // the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace tarveny
