/*
 * Writes and reads WAV files in a temporary folder and checks both the exact bytes on disk and
 * what a reader makes of them. Well-formed files are read back through Read, which fills a
 * caller's buffer, or ReadBuffer, which hands out a new buffer until the data ends. Other inputs
 * are assembled chunk by chunk so that one header field or length can be wrong at a time. Opening
 * happens in the WaveFile constructor, so failures are observed through IsOpen and through the
 * prompts that the test environment records.
 */
#include "media/wave_file.h"

#include <gtest/gtest.h>

#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

class WaveFileTest : public test::EnvironmentTest {
protected:
    // Places the name under the environment's root folder. The folder part may not exist, which
    // the failed-create test relies on.
    std::string Path(const std::string& name) const {
        return (environment_.Root() / name).string();
    }
};

TEST_F(WaveFileTest, WrittenFileFollowsTheLayoutByteForByte) {
    WaveFormat format;
    format.SetChannels(2);
    format.SetSampleRate(22050);
    const std::string path = Path("written.wav");
    {
        WaveFile file(path, format);
        ASSERT_EQ(file.GetMode(), WaveFileMode::Writing);
        EXPECT_TRUE(file.Write(std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_TRUE(file.Write(std::vector<uint8_t>{5, 6, 7, 8}));
        // The sizes in the header depend on the data written so far, so the file is closed before
        // its bytes are compared. The two writes are expected to join into one data chunk of 8
        // bytes.
        EXPECT_TRUE(file.Close());
    }
    // The 38 in the RIFF size is 4 bytes for WAVE, 8 + 18 for the format chunk and 8 for the data
    // chunk's header. Numbers are little-endian: 22050 is 0x5622 and so is stored as 0x22, 0x56.
    const std::vector<uint8_t> expected{
        'R', 'I', 'F', 'F', 46, 0, 0, 0,        // size of the rest: 38 + 8 data bytes
        'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
        18, 0, 0, 0,                            // format size
        1, 0, 2, 0,                             // PCM, 2 channels
        0x22, 0x56, 0, 0,                       // 22050 Hz
        0x88, 0x58, 1, 0,                       // 88200 bytes per second
        4, 0, 16, 0, 0, 0,                      // block align, bits, extra size
        'd', 'a', 't', 'a', 8, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(test::ReadTestFile(path), expected);

    WaveFile reader(path);
    ASSERT_EQ(reader.GetMode(), WaveFileMode::Reading);
    EXPECT_EQ(reader.GetChannels(), 2);
    EXPECT_EQ(reader.GetSampleRate(), 22050);
    // The buffer is larger than the data on purpose: Read has to shrink it to the 8 bytes present,
    // and the next Read reports the end by returning false.
    WaveBuffer buffer(100);
    ASSERT_TRUE(reader.Read(buffer));
    EXPECT_EQ(std::vector<uint8_t>(buffer.Bytes().begin(), buffer.Bytes().end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(reader.Read(buffer));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(WaveFileTest, OddDataGetsAPadByteCountedByTheRiffSize) {
    WaveFormat format;
    format.SetBitsPerSample(8);
    const std::string path = Path("odd.wav");
    {
        // There is no Close call here: leaving the scope destroys the writer, and that has to
        // complete the sizes and the padding before the file is read.
        WaveFile file(path, format);
        ASSERT_TRUE(file.Write(std::vector<uint8_t>{9, 9, 9}));
    }
    const std::vector<uint8_t> bytes = test::ReadTestFile(path);
    // The header takes 46 bytes: 12 for RIFF and WAVE, 26 for the format chunk and 8 for the data
    // header. Three data bytes and one pad byte follow. The RIFF size counts the pad byte (38 +
    // 4), while the data size at offset 42 stays at 3.
    ASSERT_EQ(bytes.size(), 46u + 4u);
    EXPECT_EQ(bytes[4], 38 + 4);
    EXPECT_EQ(bytes[42], 3);
    EXPECT_EQ(bytes.back(), 0);
}

TEST_F(WaveFileTest, ReadingStopsAtTheEndOfTheDataChunk) {
    const std::vector<uint8_t> data{1, 2, 3, 4, 5, 6};
    const std::string path = Path("trailer.wav");
    // Another chunk follows the data, so a reader that ran on to the end of the file would return
    // its bytes as sound.
    test::WriteTestFile(path, test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 16),
                                                  test::DataChunk(data),
                                                  test::ListChunkWithDataLetters()}));
    WaveFile file(path);
    ASSERT_TRUE(file.IsOpen());
    WaveBuffer buffer(1000);
    // The limit of 4 splits the six bytes: the first read gives 4, the second gives the remaining
    // 2 although the buffer has room for more, and then ReadBuffer has nothing to hand out.
    ASSERT_TRUE(file.Read(buffer, 4));
    EXPECT_EQ(buffer.GetSize(), 4);
    ASSERT_TRUE(file.Read(buffer));
    EXPECT_EQ(buffer.GetSize(), 2);
    EXPECT_EQ(file.ReadBuffer(), nullptr);
}

// The size of each buffer that ReadBuffer hands out, to the end of the data.
std::vector<int32_t> BufferSizes(WaveFile& file) {
    std::vector<int32_t> sizes;
    // ReadBuffer signals the end of the data with null, which ends the loop. The file's read
    // position is used up afterwards.
    while (const auto buffer = file.ReadBuffer()) {
        sizes.push_back(buffer->GetSize());
    }
    return sizes;
}

TEST_F(WaveFileTest, ReadBufferHandsOutBuffersOfOneBufferOfFrames) {
    // 1500 mono frames of 2 bytes make 3000 bytes. At 1000 frames per buffer the first one holds
    // 2000 bytes and the last one the 1000 that are left.
    const std::vector<uint8_t> data(2 * 1500, 7);
    const std::string path = Path("long.wav");
    test::WriteWav(path, 44100, 1, 16, data);
    WaveFile file(path);
    EXPECT_EQ(BufferSizes(file), (std::vector<int32_t>{2000, 1000}));
}

// One broken file: a label for the test trace, the whole file's bytes and the single prompt that
// opening it must show.
struct DamagedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

TEST_F(WaveFileTest, DamagedFilesShowTheirMessageAndStayClosed) {
    const std::vector<uint8_t> data(8, 1);
    const auto format = test::FormatChunk(1, 1, 8000, 16);
    // Cutting 6 bytes off the end leaves a format chunk whose declared size reaches past the end
    // of the file.
    auto formatPastEnd = test::MakeRiffFile({format});
    formatPastEnd.resize(formatPastEnd.size() - 6);
    auto hugeFormat = format;
    // Only the declared size is changed, and the body keeps its real length. The value lies just
    // under the largest signed 32-bit number, so adding to it carelessly could overflow.
    hugeFormat.declaredSize = 0x7FFFFFF0;
    // The message depends on how far opening got: finding the RIFF form, accepting the format,
    // moving past the format chunk, then finding the data. In the frame size case, 40000 channels
    // of 2 bytes give 80000 bytes per frame, more than the 16-bit block align can hold.
    const std::vector<DamagedCase> cases{
        {"not RIFF", test::MakeRiffFile({format, test::DataChunk(data)}, "AVI "),
         "Error descending into file"},
        {"empty file", {}, "Error descending into file"},
        {"no fmt", test::MakeRiffFile({test::DataChunk(data)}), "Error descending in wave file"},
        {"fmt under 16 bytes", test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 16, 14), test::DataChunk(data)}),
         "Error descending in wave file"},
        {"not PCM", test::MakeRiffFile({test::FormatChunk(2, 1, 8000, 16), test::DataChunk(data)}),
         "Error descending in wave file"},
        {"no channels", test::MakeRiffFile({test::FormatChunk(1, 0, 8000, 16), test::DataChunk(data)}),
         "Error descending in wave file"},
        {"frames over 64 KiB", test::MakeRiffFile({test::FormatChunk(1, 40000, 8000, 16), test::DataChunk(data)}),
         "Error descending in wave file"},
        {"fmt past the end", formatPastEnd, "Error ascending in File"},
        {"fmt size huge", test::MakeRiffFile({hugeFormat, test::DataChunk(data)}), "Error ascending in File"},
        {"no data", test::MakeRiffFile({format}), "error reading data chunk"},
    };
    for (const DamagedCase& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Each case gets a fresh environment, so its list of prompts holds just the message of
        // this file and can be compared whole.
        test::TestEnvironment environment;
        const std::string path = (environment.Root() / "damaged.wav").string();
        test::WriteTestFile(path, damaged.bytes);
        WaveFile file(path);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(environment.Prompts().Texts(), std::vector<std::string>{damaged.message});
    }
}

TEST_F(WaveFileTest, ABlockAlignThatIsNotTheFrameSizeIsCorrected) {
    const std::vector<uint8_t> data(4 * 1500, 7);
    for (const uint16_t blockAlign : {0, 3, 65535}) {
        SCOPED_TRACE(blockAlign);
        auto format = test::FormatChunk(1, 2, 8000, 16);
        // The block align sits at offset 12 of the format body, low byte first: 3 is stored as 3,
        // 0 and 65535 as 255, 255.
        format.body[12] = static_cast<uint8_t>(blockAlign);
        format.body[13] = static_cast<uint8_t>(blockAlign >> 8);
        const std::string path = Path("block-align.wav");
        test::WriteTestFile(path, test::MakeRiffFile({format, test::DataChunk(data)}));
        WaveFile file(path);
        ASSERT_TRUE(file.IsOpen());
        // Two channels of 2 bytes make a frame of 4 bytes, whatever the file says. Buffer sizes
        // follow the corrected value: 6000 bytes come out as 4000 and 2000. A block align of 0
        // taken as it stands would give empty buffers.
        EXPECT_EQ(file.GetBlockAlign(), 4);
        EXPECT_EQ(BufferSizes(file), (std::vector<int32_t>{4000, 2000}));
    }
}

TEST_F(WaveFileTest, HugeDataSizeIsCutToTheFramesPresent) {
    auto data = test::DataChunk(std::vector<uint8_t>{1, 2, 3, 4, 5});
    // The declared size is close to 4 GiB while five bytes were supplied, so the usable size has
    // to come from the file's real length.
    data.declaredSize = 0xFFFFFFF0;
    const std::string path = Path("huge.wav");
    test::WriteTestFile(path, test::MakeRiffFile({test::FormatChunk(1, 1, 8000, 16), data}));
    WaveFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetDataBytes(), 4u + 2u);  // five bytes and the pad byte: three frames
}

TEST_F(WaveFileTest, FailedCreateLeavesTheFileClosedSilently) {
    // The parent folder doesn't exist, so the file can't be created. Unlike a damaged file opened
    // for reading, this shows no prompt, and the caller has to look at IsOpen or at the result of
    // Write.
    WaveFile file(Path("missing-folder/x.wav"), WaveFormat());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write(std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

}  // namespace
}  // namespace tarveny
