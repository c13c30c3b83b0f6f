/*
 * Exercises a byte ring that is written in whole bytes and read as bits, highest bit first. Bytes
 * arrive by Write, by Fill from a source, by CopyFrom or as storage given at construction, and
 * reading them frees room for more. The bit counts and positions are checked across the wrap from
 * the last byte to the first.
 */
#include "core/sound/bit_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarveny {
namespace {

class ByteSource final : public BitBufferSource {
public:
    explicit ByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // Hands out at most what is left, so a request for 4 with 2 remaining returns 2, and 0 once
    // all is read.
    int Read(uint8_t* bytes, int count) override {
        const int n = std::min(count, static_cast<int>(bytes_.size() - at_));
        std::copy_n(bytes_.begin() + at_, n, bytes);
        at_ += static_cast<size_t>(n);
        return n;
    }
    bool IsAtEnd() const override { return at_ == bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

TEST(BitBufferTest, SizeIsRoundedUpToAPowerOfTwo) {
    EXPECT_EQ(BitBuffer(5).GetSize(), 8);
    EXPECT_EQ(BitBuffer(1).GetSize(), 1);
    // A very large request ends up smaller than asked, so callers must go by GetSize.
    EXPECT_EQ(BitBuffer(100000).GetSize(), 65536);
    uint8_t storage[12] = {};
    // Outside storage is rounded down, since 16 bytes would not fit into 12.
    EXPECT_EQ(BitBuffer(storage, 12, false).GetSize(), 8);
}

TEST(BitBufferTest, ReadsBitsAcrossTheRingsEnd) {
    BitBuffer buffer(4);
    const uint8_t first[3] = {0x00, 0x00, 0x00};
    ASSERT_EQ(buffer.Write(first, 3), 3);
    EXPECT_EQ(buffer.GetBits(16), 0);
    EXPECT_EQ(buffer.GetBits(8), 0);
    // The write position is now 3: these bytes wrap to the ring's start.
    const uint8_t second[3] = {0xAB, 0xCD, 0xEF};
    ASSERT_EQ(buffer.Write(second, 3), 3);
    EXPECT_EQ(buffer.FreeBytes(), 1);
    EXPECT_EQ(buffer.GetBits(4), 0xA);
    // These bits start in the low half of AB, in the ring's last byte, and continue with CD in its
    // first.
    EXPECT_EQ(buffer.GetBits(12), 0xBCD);
    EXPECT_EQ(buffer.GetBits(8), 0xEF);
    EXPECT_EQ(buffer.GetTotalBitsRead(), 48);
    EXPECT_EQ(buffer.GetBits(1), 0);
    EXPECT_EQ(buffer.GetAvailableBits(), 0);
}

TEST(BitBufferTest, Get32JoinsTwoHalvesAndBackBitsRereads) {
    uint8_t storage[4] = {0xFF, 0xFB, 0x90, 0x64};
    // True makes the storage count as already written, so it can be read at once.
    BitBuffer buffer(storage, 4, true);
    EXPECT_EQ(buffer.Get32(), 0xFFFB9064u);
    EXPECT_TRUE(buffer.BackBits(16));
    EXPECT_EQ(buffer.GetBits(16), 0x9064);
    EXPECT_FALSE(buffer.SkipBits(0));
    EXPECT_FALSE(buffer.BackBits(-1));
    EXPECT_FALSE(buffer.SkipBits(1));
}

TEST(BitBufferTest, FillReadsTheSourceAndCopyFromMovesWholeBytes) {
    ByteSource source({1, 2, 3, 4, 5, 6});
    BitBuffer buffer(4, &source);
    EXPECT_EQ(buffer.Fill(), 4);
    EXPECT_FALSE(buffer.IsEndOfSource());
    BitBuffer target(8);
    EXPECT_EQ(target.CopyFrom(buffer, 3), 3);
    EXPECT_EQ(target.GetBits(8), 1);
    // CopyFrom took three bytes out of the ring, which makes room for the source's last two.
    EXPECT_EQ(buffer.Fill(), 2);
    EXPECT_TRUE(buffer.IsEndOfSource());
    EXPECT_EQ(buffer.GetBits(8), 4);
    EXPECT_EQ(buffer.GetBits(8), 5);
    EXPECT_EQ(BitBuffer(4).Fill(), 0);
    buffer.Reset();
    EXPECT_EQ(buffer.GetAvailableBits(), 0);
    // Reset clears the end mark although the source itself has nothing left.
    EXPECT_FALSE(buffer.IsEndOfSource());
}

}  // namespace
}  // namespace tarveny
