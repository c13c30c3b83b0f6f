/*
 * Feeds the WAV readers files built chunk by chunk, both sound and damaged, and checks the header
 * values and the sample bytes they return. ReadWavFile gives header and samples, ReadWavHeader the
 * header alone, and SeekWavData leaves an open file at the first sample. The damaged files go
 * through all three, so that they agree on what is refused.
 */
#include "media/wav_readers.h"

#include <gtest/gtest.h>

#include "core/files/stdio_file.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class WavReadersTest : public test::TempFolderTest {
protected:
    // Each call replaces the same file, so only the bytes written last can be read.
    std::string Write(const std::vector<uint8_t>& bytes) {
        const std::string path = temp_.File("sound.wav");
        test::WriteTestFile(path, bytes);
        return path;
    }
};

TEST_F(WavReadersTest, ReadsFormatAndSamples) {
    const std::vector<uint8_t> data = test::ToBytes(test::MakeSine(440, 22050, 2, 300));
    const std::string path = Write(test::MakeWav(22050, 2, 16, data));
    WavHeader header;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(ReadWavFile(path, header, samples));
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.bytesPerSample, 2);
    EXPECT_EQ(header.sampleRate, 22050);
    EXPECT_EQ(header.frames, 300);
    // 300 frames of two channels with two bytes each are 1200 bytes.
    EXPECT_EQ(header.dataSize, data.size());
    EXPECT_EQ(samples, data);
    WavHeader headerOnly;
    ASSERT_TRUE(ReadWavHeader(path, headerOnly));
    EXPECT_EQ(headerOnly.frames, 300);
}

TEST_F(WavReadersTest, DataLettersInsideAListChunkAreNotTakenForTheData) {
    const std::vector<uint8_t> data{10, 0, 20, 0, 30, 0};
    // A reader that looked for the letters "data" without stepping over whole chunks would stop
    // inside the LIST text and return the wrong bytes.
    const std::string path = Write(test::MakeRiffFile(
        {test::FormatChunk(1, 1, 11025, 16), test::ListChunkWithDataLetters(), test::DataChunk(data)}));
    WavHeader header;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(ReadWavFile(path, header, samples));
    EXPECT_EQ(samples, data);
}

TEST_F(WavReadersTest, BrokenChunkSizeIsReadThroughTheLetterScan) {
    const std::vector<uint8_t> data{1, 0, 2, 0};
    // The chunk holds 4 bytes but declares 0x7FFFFFFF, so stepping over it leads past the end of
    // the file. The samples can then be found only by searching for the letters "data".
    test::TestChunk junk{"junk", {0, 0, 0, 0}, 0x7FFFFFFF};
    const std::string path =
        Write(test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 16), junk, test::DataChunk(data)}));
    WavHeader header;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(ReadWavFile(path, header, samples));
    EXPECT_EQ(samples, data);
}

TEST_F(WavReadersTest, DataSizePastTheEndIsCutToTheWholeFramesPresent) {
    // Nine bytes are present and a stereo frame takes four, so two frames remain and the ninth
    // byte is dropped, whatever size is declared.
    auto chunk = test::DataChunk({1, 0, 2, 0, 3, 0, 4, 0, 5});
    chunk.declaredSize = 0xFFFFFFFF;
    const std::string path = Write(test::MakeRiffFile({test::FormatChunk(1, 2, 8000, 16), chunk}));
    WavHeader header;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(ReadWavFile(path, header, samples));
    EXPECT_EQ(header.frames, 2);
    EXPECT_EQ(samples, (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0}));
}

TEST_F(WavReadersTest, DamagedFilesAreRefused) {
    const std::vector<uint8_t> data(8, 1);
    const auto format = test::FormatChunk(1, 1, 8000, 16);
    auto formatPastEnd = test::FormatChunk(1, 1, 8000, 16);
    // Declares 65536 bytes for the format, far more than the file holds.
    formatPastEnd.declaredSize = 0x10000;
    // The text beside each file names its damage. The rates at the end of the table start at
    // 0x80000000, the first value that no longer fits in a signed 32-bit integer.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases{
        {"no RIFF WAVE", test::MakeRiffFile({format, test::DataChunk(data)}, "AVI ")},
        {"no fmt", test::MakeRiffFile({test::DataChunk(data)})},
        {"no data", test::MakeRiffFile({format})},
        {"fmt past the end", test::MakeRiffFile({formatPastEnd})},
        {"fmt under 16 bytes",
         test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 16, 12), test::DataChunk(data)})},
        {"not PCM", test::MakeRiffFile({test::FormatChunk(3, 1, 8000, 32), test::DataChunk(data)})},
        {"no channels",
         test::MakeRiffFile({test::FormatChunk(1, 0, 8000, 16), test::DataChunk(data)})},
        {"no bits", test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 0), test::DataChunk(data)})},
        // The readers' rates are ints: such a rate would turn negative.
        {"rate above INT32_MAX",
         test::MakeRiffFile({test::FormatChunk(1, 1, 0x80000000u, 16), test::DataChunk(data)})},
        {"rate 0xFFFFFFFF",
         test::MakeRiffFile({test::FormatChunk(1, 1, 0xFFFFFFFFu, 16), test::DataChunk(data)})},
        {"empty", {}},
    };
    for (const auto& [name, bytes] : cases) {
        // Adds the case's name to a failure message, which would otherwise not tell which file was
        // accepted.
        SCOPED_TRACE(name);
        const std::string path = Write(bytes);
        WavHeader header;
        std::vector<uint8_t> samples;
        EXPECT_FALSE(ReadWavHeader(path, header));
        EXPECT_FALSE(ReadWavFile(path, header, samples));
        StdioFile file = OpenStdioFile(path, "rb");
        EXPECT_FALSE(SeekWavData(file.get()));
    }
    WavHeader header;
    EXPECT_FALSE(ReadWavHeader(temp_.File("absent.wav"), header));
}

TEST_F(WavReadersTest, SeekWavDataMovesToTheFirstSampleByte) {
    // Here the LIST chunk comes before the format and the format chunk is 18 bytes long instead of
    // 16; neither may shift the place where the samples are found.
    const std::string path = Write(test::MakeRiffFile(
        {test::ListChunkWithDataLetters(), test::FormatChunk(1, 1, 8000, 16, 18), test::DataChunk({42, 0})}));
    StdioFile file = OpenStdioFile(path, "rb");
    WavLayout layout;
    ASSERT_TRUE(SeekWavData(file.get(), &layout));
    // The next byte read is the first sample byte, so the position is neither on the chunk's
    // header nor past its start.
    EXPECT_EQ(std::fgetc(file.get()), 42);
    EXPECT_EQ(layout.dataSize, 2u);
    EXPECT_EQ(layout.format.sampleRate, 8000u);
}

}  // namespace
}  // namespace tarveny
