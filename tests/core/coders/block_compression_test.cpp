/*
 * Checks blocks made of a 4-byte little-endian raw length followed by a zlib stream. Data is
 * compressed, the layout inspected and the block expanded again, over lengths from zero to a
 * megabyte. The stated length acts as an upper bound: a stream that holds less is accepted, while
 * one that holds more is refused. Damaged blocks and data over the limit must give nullopt.
 */
#include "core/coders/block_compression.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include "tests/core/coders/coder_test_data.h"

namespace tarveny {
namespace {

// The low byte comes first: 1048576 is 0x00100000 and becomes 00 00 10 00.
std::vector<uint8_t> Header(uint32_t rawLength) {
    return {static_cast<uint8_t>(rawLength), static_cast<uint8_t>(rawLength >> 8),
            static_cast<uint8_t>(rawLength >> 16), static_cast<uint8_t>(rawLength >> 24)};
}

// The length is written as given and never compared with the stream, so a test can state a wrong
// one.
std::vector<uint8_t> WithBlockHeader(uint32_t rawLength, std::span<const uint8_t> stream) {
    auto block = Header(rawLength);
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

class BlockCompressionRoundTripTest : public ::testing::TestWithParam<std::size_t> {};

// Random bytes do not compress, so the short ones need more room than their own length:
// 3 and 300 bytes are the sizes a tighter room would lose.
TEST_P(BlockCompressionRoundTripTest, RestoresIncompressibleData) {
    const auto data = test::SampleBytes(GetParam());
    const auto block = CompressBlock(data);
    ASSERT_TRUE(block.has_value());
    // Even empty data gives the 4 length bytes and the 2 bytes of the zlib header, which are read
    // by index below.
    ASSERT_GE(block->size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(block->begin(), block->begin() + 4),
              Header(static_cast<uint32_t>(data.size())));
    // A zlib header announcing the best compression.
    EXPECT_EQ((*block)[4], 0x78);
    EXPECT_EQ((*block)[5], 0xDA);
    EXPECT_EQ(UncompressBlock(*block), data);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BlockCompressionRoundTripTest,
                         ::testing::Values(0, 1, 3, 31, 32, 33, 100, 300, 5000));

TEST(BlockCompressionTest, CompressesAMegabyteOfZeros) {
    const std::vector<uint8_t> zeros(1048576, 0);
    const auto block = CompressBlock(zeros);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(std::vector<uint8_t>(block->begin(), block->begin() + 4),
              (std::vector<uint8_t>{0x00, 0x00, 0x10, 0x00}));
    // Deflate shrinks zeros by at most about 1032 to 1, so a little over 1000 bytes is the best to
    // expect here.
    EXPECT_LT(block->size(), 4096u);
    EXPECT_EQ(UncompressBlock(*block), zeros);
}

TEST(BlockCompressionTest, RefusesDataOverTheLimit) {
    // Mapped but never touched: the length alone must refuse it.
    const std::size_t length = kMaxBlockRawLength + 1;
    // The pages are reserved as addresses without memory behind them, so a buffer this long costs
    // almost nothing unless something reads it.
    void* memory = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                          -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    EXPECT_EQ(CompressBlock(std::span(static_cast<const uint8_t*>(memory), length)), std::nullopt);
    ::munmap(memory, length);
}

TEST(BlockCompressionTest, AShorterStreamThanStatedGivesWhatItHolds) {
    const auto data = test::SampleBytes(50);
    const auto block = CompressBlock(data);
    ASSERT_TRUE(block.has_value());
    // The block's own length is dropped so that 80 can be stated in its place, for a stream that
    // expands to 50 bytes.
    const auto stream = std::span(*block).subspan(4);
    EXPECT_EQ(UncompressBlock(WithBlockHeader(80, stream)), data);
}

struct DamagedBlockCase {
    const char* name;
    std::vector<uint8_t> block;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const DamagedBlockCase& c, std::ostream* os) { *os << c.name; }

// Runs before the tests start, because the cases are needed to register them.
std::vector<DamagedBlockCase> DamagedBlocks() {
    const auto data = test::SampleBytes(200);
    const auto good = *CompressBlock(data);
    const auto stream = std::span(good).subspan(4);
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    auto badChecksum = good;
    // The last byte belongs to the zlib stream's Adler-32 checksum, so the data still expands in
    // full and only the final comparison fails.
    badChecksum.back() ^= 0x01;
    // HeaderOnly states zero bytes but has no stream, which differs from a block of empty data.
    // StatedLengthTooShort says 199 for a stream of 200, one byte beyond the bound. CutShort loses
    // the 4 checksum bytes and 6 bytes of compressed data.
    return {
        {"Empty", {}},
        {"ThreeBytes", {0x01, 0x00, 0x00}},
        {"HeaderOnly", Header(0)},
        {"RawLengthOverTheLimit",
         WithBlockHeader(static_cast<uint32_t>(kMaxBlockRawLength + 1), stream)},
        {"RawLengthAllOnes", WithBlockHeader(0xFFFFFFFF, stream)},
        {"StatedLengthTooShort", WithBlockHeader(199, stream)},
        {"NotZlib", WithBlockHeader(200, data)},
        {"CutShort", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"FlippedByte", flipped},
        {"BadChecksum", badChecksum},
    };
}

class DamagedBlockTest : public ::testing::TestWithParam<DamagedBlockCase> {};

TEST_P(DamagedBlockTest, IsRefused) { EXPECT_EQ(UncompressBlock(GetParam().block), std::nullopt); }

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedBlockTest, ::testing::ValuesIn(DamagedBlocks()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarveny
