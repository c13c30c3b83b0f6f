/*
 * Pins the built-in data key and file key table to fixed bytes, and checks how profile settings
 * override them. BuildDataKey and BuildFileKeyTable are compared with the golden text or with the
 * BuiltIn functions, depending on what the profile holds. A setting counts only if it is well
 * formed as a whole; otherwise the built-in key stays.
 */
#include "core/coders/coder_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/coders/coder_test_data.h"
#include "tests/support/scoped_memory_profile.h"

namespace tarveny {
namespace {

using test::HexBytes;

// Every template, bundle and show file is written with these values: a change here makes
// all existing content unreadable.
constexpr std::string_view kGoldenDataKey =
    "e6b5042df6a0dfe40ad1d71b8ceec408bcd08b36a90658dfd0de19b1d9ea45b0";
constexpr std::string_view kGoldenFileKeyTable =
    "c49705ba9b043c203d2c9112a33f95a7cb783abcc8038c85e57d54bdc208f204"
    "cf3eb0c014e0675cd360c40df0c765f269dd111fece4cc4313200579b1a42927";

// Turns keys of 32 and 64 bytes into one type that can be compared with the result of HexBytes.
template <std::size_t N>
std::vector<uint8_t> AsVector(const std::array<uint8_t, N>& key) {
    return {key.begin(), key.end()};
}

class CoderKeysTest : public ::testing::Test {
protected:
    test::ScopedMemoryProfile profile_;
};

TEST_F(CoderKeysTest, WithoutSettingsTheKeysAreTheBuiltInOnes) {
    EXPECT_EQ(AsVector(BuildDataKey()), HexBytes(kGoldenDataKey));
    EXPECT_EQ(AsVector(BuildFileKeyTable()), HexBytes(kGoldenFileKeyTable));
    EXPECT_EQ(AsVector(BuiltInDataKey()), HexBytes(kGoldenDataKey));
    EXPECT_EQ(AsVector(BuiltInFileKeyTable()), HexBytes(kGoldenFileKeyTable));
}

TEST_F(CoderKeysTest, TheProfileValuesReplaceTheKeys) {
    const std::string dataKey(64, 'A');
    std::string table;
    // Builds 128 digits, giving the bytes 0x0f, 0x1e, 0x2d and so on up to 0xf0, then again from
    // the start. The two digits of a byte always differ, so swapped halves would be noticed.
    for (int i = 0; i < 64; ++i) {
        table += "0123456789abcdef"[i % 16];
        table += "fedcba9876543210"[i % 16];
    }
    ASSERT_TRUE(profile_.Get().SetString("Coders", "DataKey", dataKey));
    ASSERT_TRUE(profile_.Get().SetString("Coders", "FileKeyTable", table));
    EXPECT_EQ(AsVector(BuildDataKey()), std::vector<uint8_t>(32, 0xaa));
    EXPECT_EQ(AsVector(BuildFileKeyTable()), HexBytes(table));
}

TEST_F(CoderKeysTest, AMalformedValueLeavesTheBuiltInKey) {
    const std::string valid(64, '1');
    // The last three values have the right length of 64, so they must be refused for their
    // characters alone. HexBytes would skip the blank; the key reader must not.
    const std::string cases[] = {
        valid.substr(0, 62),                    // short
        valid + "11",                           // long
        valid.substr(0, 63) + "g",              // not a hexadecimal digit
        "0x" + valid.substr(0, 62),             // prefix
        valid.substr(0, 31) + " " + valid.substr(0, 32),
    };
    for (const auto& value : cases) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(profile_.Get().SetString("Coders", "DataKey", value));
        ASSERT_TRUE(profile_.Get().SetString("Coders", "FileKeyTable", value + value));
        EXPECT_EQ(BuildDataKey(), BuiltInDataKey());
        EXPECT_EQ(BuildFileKeyTable(), BuiltInFileKeyTable());
    }
}

}  // namespace
}  // namespace tarveny
