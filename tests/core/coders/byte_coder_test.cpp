/*
 * Checks that EncodeBytes and DecodeBytes undo each other without changing the length, and that
 * encoding subtracts a repeating 32-byte key modulo 256. Both take the key from the profile.
 */
#include "core/coders/byte_coder.h"

#include <gtest/gtest.h>

#include "tests/core/coders/coder_test_data.h"
#include "tests/support/scoped_memory_profile.h"

namespace tarveny {
namespace {

class ByteCoderTest : public ::testing::TestWithParam<std::size_t> {
protected:
    test::ScopedMemoryProfile profile_;
};

TEST_P(ByteCoderTest, RoundTripKeepsTheLength) {
    const auto plain = test::SampleBytes(GetParam());
    const auto coded = EncodeBytes(plain);
    EXPECT_EQ(coded.size(), plain.size());
    EXPECT_EQ(DecodeBytes(coded), plain);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ByteCoderTest, ::testing::ValuesIn(test::kRoundTripLengths));

TEST(ByteCoderFormatTest, EachByteIsThePlainByteMinusTheKeyByte) {
    test::ScopedMemoryProfile profile;
    // Key bytes 0x00, 0x01 ... 0x1f.
    ASSERT_TRUE(profile.Get().SetString(
        "Coders", "DataKey", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    // 70 bytes cover two full key periods and six bytes of a third.
    const std::vector<uint8_t> plain(70, 0x10);
    const auto coded = EncodeBytes(plain);
    ASSERT_EQ(coded.size(), plain.size());
    for (std::size_t i = 0; i < coded.size(); ++i) {
        // The cast keeps the low byte: byte 16 gives 0x00, byte 17 wraps to 0xff, and byte 32 is
        // 0x10 again.
        EXPECT_EQ(coded[i], static_cast<uint8_t>(0x10 - i % 32)) << "byte " << i;
    }
}

}  // namespace
}  // namespace tarveny
