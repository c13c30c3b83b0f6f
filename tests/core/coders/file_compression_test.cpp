/*
 * Checks CompressFile and DecompressFile on real files in a temporary folder. Each call gets a
 * source path, a target path and a capacity in bytes. Besides the round trip, the tests hold both
 * functions to one rule: a failed call returns false, creates no target and leaves an existing one
 * as it was. Kept and ExpectKept check the second half of that rule.
 */
#include "core/coders/file_compression.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/coders/coder_test_data.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::ReadTestFile;
using test::WriteTestFile;

class FileCompressionTest : public test::TempFolderTest {
protected:
    // Text-like content that compresses well.
    static std::vector<uint8_t> Content(std::size_t length) {
        std::vector<uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            // The text has exactly 16 characters, so the index never reaches its closing null.
            bytes[i] = static_cast<uint8_t>("template record "[i % 16]);
        }
        return bytes;
    }

    // Writes the same two files on each call, so a second call replaces the packed file of the
    // first. The check is an EXPECT because ASSERT macros need a function that returns void.
    std::string Compressed(const std::vector<uint8_t>& content) {
        WriteTestFile(temp_.File("plain"), content);
        EXPECT_TRUE(CompressFile(temp_.File("plain"), temp_.File("packed"),
                                 kTemplateArchiveCapacity));
        return temp_.File("packed");
    }

    std::string Kept() {
        const std::string path = temp_.File("kept");
        WriteTestFile(path, std::string("earlier content"));
        return path;
    }

    void ExpectKept(const std::string& path) {
        const auto bytes = ReadTestFile(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier content");
    }
};

TEST_F(FileCompressionTest, RoundTripsThroughOneZlibStream) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
        SCOPED_TRACE(length);
        const auto content = Content(length);
        const auto packed = Compressed(content);
        const auto stream = ReadTestFile(packed);
        ASSERT_GE(stream.size(), 2u);
        // The zlib header: 0x78 means deflate with a 32 KiB window, 0xDA the highest compression
        // class.
        EXPECT_EQ(stream[0], 0x78);
        EXPECT_EQ(stream[1], 0xDA);
        ASSERT_TRUE(DecompressFile(packed, temp_.File("restored"), kTemplateArchiveCapacity));
        EXPECT_EQ(ReadTestFile(temp_.File("restored")), content);
    }
}

TEST_F(FileCompressionTest, DecompressingPastTheCapacityWritesNothing) {
    const auto packed = Compressed(Content(1000));
    const std::string target = temp_.File("restored");
    // The capacity counts restored bytes and includes the limit: 999 is one too few for 1000
    // bytes, while 1000 is accepted below.
    EXPECT_FALSE(DecompressFile(packed, target, 999));
    EXPECT_FALSE(std::filesystem::exists(target));
    const auto kept = Kept();
    EXPECT_FALSE(DecompressFile(packed, kept, 999));
    ExpectKept(kept);
    EXPECT_TRUE(DecompressFile(packed, target, 1000));
    EXPECT_EQ(ReadTestFile(target), Content(1000));
}

TEST_F(FileCompressionTest, CompressingPastTheCapacityWritesNothing) {
    // Pseudo-random bytes hardly shrink, so both the input and its packed form exceed 400. The
    // repeating text of Content would pack to far less.
    const auto content = test::SampleBytes(500);
    WriteTestFile(temp_.File("plain"), content);
    const auto kept = Kept();
    EXPECT_FALSE(CompressFile(temp_.File("plain"), kept, 400));
    ExpectKept(kept);
    EXPECT_FALSE(CompressFile(temp_.File("plain"), temp_.File("packed"), 400));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("packed")));
}

TEST_F(FileCompressionTest, DamagedOrMissingInputsWriteNothing) {
    auto stream = ReadTestFile(Compressed(Content(5000)));
    // Loses the four-byte checksum and the end of the deflate data. It is written before the next
    // line damages the stream, so each file has one fault only.
    WriteTestFile(temp_.File("cut"), std::vector<uint8_t>(stream.begin(), stream.end() - 8));
    stream[stream.size() / 2] ^= 0xFF;
    WriteTestFile(temp_.File("flipped"), stream);
    WriteTestFile(temp_.File("plain text"), std::string("not a zlib stream"));
    const auto kept = Kept();
    for (const char* input : {"cut", "flipped", "plain text", "missing"}) {
        SCOPED_TRACE(input);
        EXPECT_FALSE(DecompressFile(temp_.File(input), kept, kTemplateArchiveCapacity));
        ExpectKept(kept);
    }
    EXPECT_FALSE(CompressFile(temp_.File("missing"), kept, kTemplateArchiveCapacity));
    ExpectKept(kept);
}

TEST_F(FileCompressionTest, InputAndOutputMayBeTheSameFile) {
    const auto content = Content(3000);
    const std::string path = temp_.File("template.aft");
    WriteTestFile(path, content);
    ASSERT_TRUE(CompressFile(path, path, kTemplateArchiveCapacity));
    // Shows that the file was really replaced by a shorter one, with no tail of the old content
    // left behind.
    EXPECT_LT(ReadTestFile(path).size(), content.size());
    ASSERT_TRUE(DecompressFile(path, path, kTemplateArchiveCapacity));
    EXPECT_EQ(ReadTestFile(path), content);
}

}  // namespace
}  // namespace tarveny
