/*
 * Checks EncryptBytes and DecryptBytes against each other and against their byte format: a
 * four-byte little-endian length, the data, then zeros up to a multiple of 8, coded with Blowfish
 * in ECB mode. BlowfishCipher with the built-in key gives an independent view, opening coded
 * output in one test and building input with chosen length fields in another. The fixtures hold a
 * profile because the coder takes its key from there.
 */
#include "core/coders/blowfish_coder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/coders/blowfish_cipher.h"
#include "core/coders/coder_keys.h"
#include "tests/core/coders/coder_test_data.h"
#include "tests/support/scoped_memory_profile.h"

namespace tarveny {
namespace {

// Builds a coded buffer by hand from the plain block, to check the reader on its own.
std::vector<uint8_t> CodeWithDataKey(std::vector<uint8_t> plainBlock) {
    // Nothing here pads, so callers pass whole 8-byte blocks. DecryptBytes can read the result
    // only while the profile names no other DataKey.
    BlowfishCipher(BuiltInDataKey()).EncryptInPlace(plainBlock, BlowfishMode::Ecb);
    return plainBlock;
}

class BlowfishCoderTest : public ::testing::Test {
protected:
    test::ScopedMemoryProfile profile_;
};

class BlowfishCoderRoundTripTest : public ::testing::TestWithParam<std::size_t> {
protected:
    test::ScopedMemoryProfile profile_;
};

TEST_P(BlowfishCoderRoundTripTest, PadsToWholeBlocksAndRestoresTheData) {
    const auto plain = test::SampleBytes(GetParam());
    const auto coded = EncryptBytes(plain);
    // The length field counts before rounding up: 32 bytes give (4 + 32 + 7) / 8 * 8 = 40, and
    // empty data still gives one block of 8.
    EXPECT_EQ(coded.size(), (4 + plain.size() + 7) / 8 * 8);
    EXPECT_EQ(DecryptBytes(coded), plain);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BlowfishCoderRoundTripTest,
                         ::testing::ValuesIn(test::kRoundTripLengths));

TEST_F(BlowfishCoderTest, FiveBytesGiveTwoBlocksOfLengthDataAndZeros) {
    const std::vector<uint8_t> plain = {'h', 'e', 'l', 'l', 'o'};
    auto coded = EncryptBytes(plain);
    ASSERT_EQ(coded.size(), 16u);
    BlowfishCipher(BuiltInDataKey()).DecryptInPlace(coded, BlowfishMode::Ecb);
    EXPECT_EQ(coded, (std::vector<uint8_t>{5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0,
                                           0}));
    EXPECT_EQ(DecryptBytes(EncryptBytes(plain)), plain);
}

TEST_F(BlowfishCoderTest, AStatedLengthPastTheDataGivesNothing) {
    // Stated lengths 5 (one byte too many), 0x80000000 and 0xFFFFFFFF (negative when signed).
    for (const auto& lengthField : {std::vector<uint8_t>{5, 0, 0, 0},
                                    std::vector<uint8_t>{0, 0, 0, 0x80},
                                    std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}}) {
        std::vector<uint8_t> block = lengthField;
        block.resize(8, 'x');
        EXPECT_EQ(DecryptBytes(CodeWithDataKey(block)), std::nullopt);
    }
    // A length of 4 exactly fills the block, so the limit itself is accepted and only 5 and above
    // fail.
    EXPECT_EQ(DecryptBytes(CodeWithDataKey({4, 0, 0, 0, 'a', 'b', 'c', 'd'})),
              (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
}

// Outside data: a buffer of partial blocks gives nothing, as a bad length field does, and
// no reader has to catch anything.
TEST_F(BlowfishCoderTest, BuffersThatAreNotWholeBlocksGiveNothing) {
    for (const std::size_t length : {std::size_t{0}, std::size_t{7}, std::size_t{12}}) {
        // Starts with a value, so the nullopt below can only come from the assignment.
        std::optional<std::vector<uint8_t>> plain{std::in_place};
        EXPECT_NO_THROW(plain = DecryptBytes(std::vector<uint8_t>(length))) << length;
        EXPECT_EQ(plain, std::nullopt) << length;
    }
}

TEST_F(BlowfishCoderTest, UsesTheDataKeyOfTheProfile) {
    const std::vector<uint8_t> plain = {1, 2, 3};
    const auto withBuiltInKey = EncryptBytes(plain);
    // 64 digits of 5 make 32 key bytes of 0x55.
    ASSERT_TRUE(profile_.Get().SetString("Coders", "DataKey", std::string(64, '5')));
    const auto withOtherKey = EncryptBytes(plain);
    EXPECT_NE(withOtherKey, withBuiltInKey);
    EXPECT_EQ(DecryptBytes(withOtherKey), plain);
}

}  // namespace
}  // namespace tarveny
