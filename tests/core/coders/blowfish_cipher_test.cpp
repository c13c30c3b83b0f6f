/*
 * Checks the Blowfish cipher against published vectors, then the rules around its buffers and
 * keys. Hex text is turned into bytes, run through a cipher built from the key, and compared in
 * both directions. Single blocks use ECB, where each block stands alone; the chaining tests add an
 * initial vector and repeat their calls on one object to show that no chaining state is carried
 * over. The rest covers refused lengths, the 56-byte limit on keys, and replacing a key on an
 * existing cipher.
 */
#include "core/coders/blowfish_cipher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/core/coders/coder_test_data.h"

namespace tarveny {
namespace {

using test::HexBytes;

// All three are hex text, two digits a byte, so a plain or coded block of 8 bytes has 16 digits.
struct BlockVector {
    const char* key;
    const char* plain;
    const char* coded;
};

// Eric Young's published single-block vectors for 8-byte keys.
constexpr BlockVector kEightByteKeyVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
};

// The published vectors for keys of 1 to 24 bytes: the first n bytes of
// F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677, plaintext FEDCBA9876543210.
constexpr const char* kVariableKeyCoded[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
    "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
    "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
    "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
    "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

// Checks both directions with one cipher. Decrypting starts from the published coded bytes and not
// from the output above it, so a faulty Encrypt cannot hide a faulty Decrypt or cause it to fail.
void ExpectVector(const std::vector<uint8_t>& key, const std::vector<uint8_t>& plain,
                  const std::vector<uint8_t>& coded) {
    const BlowfishCipher cipher(key);
    // ECB gives as many bytes as it takes, so one buffer of the plaintext's size serves both
    // calls.
    std::vector<uint8_t> output(plain.size());
    cipher.Encrypt(plain, output, BlowfishMode::Ecb);
    EXPECT_EQ(output, coded);
    cipher.Decrypt(coded, output, BlowfishMode::Ecb);
    EXPECT_EQ(output, plain);
}

TEST(BlowfishCipherTest, ReproducesThePublishedEightByteKeyVectors) {
    for (const auto& vector : kEightByteKeyVectors) {
        // Names the key and plaintext in any failure, since the expectations in the helper do not
        // say which vector they were given.
        SCOPED_TRACE(std::string(vector.key) + " " + vector.plain);
        ExpectVector(HexBytes(vector.key), HexBytes(vector.plain), HexBytes(vector.coded));
    }
}

TEST(BlowfishCipherTest, ReproducesThePublishedVariableKeyLengthVectors) {
    const auto fullKey = HexBytes("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    // The entry for a key of n bytes sits at index n − 1. The table has 24 entries and the full
    // key 24 bytes, so the prefix never runs past its end.
    for (std::size_t length = 1; length <= std::size(kVariableKeyCoded); ++length) {
        SCOPED_TRACE(length);
        // The braces build the key argument from an iterator pair, copying the first length bytes
        // of the full key.
        ExpectVector({fullKey.begin(), fullKey.begin() + static_cast<std::ptrdiff_t>(length)},
                     HexBytes("FEDCBA9876543210"), HexBytes(kVariableKeyCoded[length - 1]));
    }
}

TEST(BlowfishCipherTest, BlockFunctionsWorkOnBigEndianHalves) {
    const BlowfishCipher cipher(HexBytes("0123456789ABCDEF"));
    // Each half holds four bytes of the block with the first as its highest: the coded bytes 61 F9
    // C3 80 22 81 B0 96 from the table above become 0x61F9C380 and 0x2281B096.
    BlowfishBlock block{0x11111111, 0x11111111};
    cipher.EncryptBlock(block);
    EXPECT_EQ(block, (BlowfishBlock{0x61F9C380, 0x2281B096}));
    // The block is changed in place, so this undoes the encryption just checked.
    cipher.DecryptBlock(block);
    EXPECT_EQ(block, (BlowfishBlock{0x11111111, 0x11111111}));
}

// The published chaining vectors: key 0123456789ABCDEFF0E1D2C3B4A59687, initial vector
// FEDCBA9876543210, the text "7654321 Now is the time for " and its terminating zero, padded
// with zeros to 32 bytes for CBC and cut to whole blocks (24 bytes) for CFB.
struct ChainingCase {
    const char* name;
    BlowfishMode mode;
    // Plaintext bytes to use, a multiple of the 8-byte block.
    std::size_t length;
    const char* coded;
};

void PrintTo(const ChainingCase& c, std::ostream* os) { *os << c.name; }

// Each chaining mode runs as a test of its own, so a failure in one does not hide the other.
class BlowfishChainingTest : public ::testing::TestWithParam<ChainingCase> {};

TEST_P(BlowfishChainingTest, ReproducesThePublishedVectorOnEveryCall) {
    const auto& c = GetParam();
    // The text and its zero are 29 bytes.
    std::vector<uint8_t> plain = HexBytes(
        "37363534333231204E6F77206973207468652074696D6520666F722000");
    // For CBC this appends three zeros to reach 32; for CFB it drops the last five bytes to leave
    // 24.
    plain.resize(c.length, 0);
    // The initial vector is given as two big-endian halves of FEDCBA9876543210.
    const BlowfishCipher cipher(HexBytes("0123456789ABCDEFF0E1D2C3B4A59687"),
                                BlowfishBlock{0xFEDCBA98, 0x76543210});
    // One const cipher is used for both rounds. If a call left its last block behind as the next
    // starting point, the calls after it would no longer match the vector.
    for (int call = 0; call < 2; ++call) {
        std::vector<uint8_t> coded(plain.size());
        cipher.Encrypt(plain, coded, c.mode);
        EXPECT_EQ(coded, HexBytes(c.coded));
        // Works on a copy, so that coded stays available for the last comparison. Decrypting in
        // place is the harder case for chaining: the coded block is needed again for the block
        // after it, and has to be kept before it is overwritten.
        std::vector<uint8_t> buffer = coded;
        cipher.DecryptInPlace(buffer, c.mode);
        EXPECT_EQ(buffer, plain);
        // Encrypting the recovered text in place must give the same bytes as the call with
        // separate buffers.
        cipher.EncryptInPlace(buffer, c.mode);
        EXPECT_EQ(buffer, coded);
    }
}

// CBC covers four blocks and CFB three, so the chain is followed past the first block in both
// modes.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlowfishChainingTest,
    ::testing::Values(
        ChainingCase{"Cbc", BlowfishMode::Cbc, 32,
                     "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"},
        ChainingCase{"Cfb", BlowfishMode::Cfb, 24,
                     "E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200"}),
    [](const auto& info) { return std::string(info.param.name); });

// Passes only if the call throws std::invalid_argument with exactly this message. The call comes
// wrapped in a function so that it runs inside the try block. Another type of exception is not
// caught here and fails the test through GoogleTest.
void ExpectInvalidArgument(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        // Reached only when the call returned normally.
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST(BlowfishCipherTest, RefusesBuffersThatAreNotWholeBlocksBeforeWriting) {
    const BlowfishCipher cipher(HexBytes("0123456789ABCDEF"));
    // The output has room for two blocks, more than either input needs, so the input length is the
    // only thing to refuse.
    const std::vector<uint8_t> untouched(16, 0xAB);
    // Zero is a multiple of 8 but is refused as well; 12 is a block and a half.
    for (const std::size_t length : {std::size_t{0}, std::size_t{12}}) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> input(length, 1);
        std::vector<uint8_t> output = untouched;
        ExpectInvalidArgument([&] { cipher.Encrypt(input, output, BlowfishMode::Ecb); },
                              "Incorrect buffer length");
        ExpectInvalidArgument([&] { cipher.Decrypt(input, output, BlowfishMode::Cbc); },
                              "Incorrect buffer length");
        // Checked after both calls, to show that the length is tested before the first block is
        // written. For 12 bytes, a cipher that worked block by block would already have changed
        // the first 8.
        EXPECT_EQ(output, untouched);
    }
    // Here the input is two whole blocks and the output has room for one.
    std::vector<uint8_t> shortOutput(8);
    ExpectInvalidArgument(
        [&] { cipher.Encrypt(std::vector<uint8_t>(16), shortOutput, BlowfishMode::Ecb); },
        "Incorrect buffer length");
}

TEST(BlowfishCipherTest, RefusesAnEmptyKey) {
    ExpectInvalidArgument([] { BlowfishCipher cipher(std::span<const uint8_t>{}); }, "Incorrect key length");
    // A single byte is enough for a key, so the cipher is valid before SetKey is tried with an
    // empty one.
    BlowfishCipher cipher(HexBytes("01"));
    ExpectInvalidArgument([&] { cipher.SetKey(std::span<const uint8_t>{}); }, "Incorrect key length");
}

TEST(BlowfishCipherTest, UsesOnlyTheFirst56KeyBytes) {
    // Four bytes longer than the part of the key that counts.
    const auto key = test::SampleBytes(60);
    auto otherTail = key;
    // Index 56 is the first byte past the limit and index 59 the last of the key, so both ends of
    // the ignored tail are changed.
    otherTail[56] ^= 0xFF;
    otherTail[59] ^= 0xFF;
    auto otherByte56 = key;
    // Index 55 is the 56th byte, the last one that still counts. Without this case, a cipher that
    // stopped earlier would pass the other checks too.
    otherByte56[55] ^= 0xFF;
    const auto plain = test::SampleBytes(16, 3);
    // Builds a new cipher for each key, so the results differ only through the key bytes used.
    const auto encrypt = [&](std::span<const uint8_t> k) {
        std::vector<uint8_t> coded(plain.size());
        BlowfishCipher(k).Encrypt(plain, coded, BlowfishMode::Ecb);
        return coded;
    };
    const auto coded = encrypt(key);
    EXPECT_EQ(encrypt(std::span(key).first(56)), coded);
    EXPECT_EQ(encrypt(otherTail), coded);
    EXPECT_NE(encrypt(otherByte56), coded);
}

TEST(BlowfishCipherTest, SetKeyStartsAgainFromTheDigitsOfPi) {
    // The first key changes the cipher's tables. If SetKey mixed the second key into those and not
    // into the initial ones, the block would not match the value a fresh cipher gives for
    // 0123456789ABCDEF.
    BlowfishCipher cipher(HexBytes("FFFFFFFFFFFFFFFF"));
    cipher.SetKey(HexBytes("0123456789ABCDEF"));
    BlowfishBlock block{0x11111111, 0x11111111};
    cipher.EncryptBlock(block);
    EXPECT_EQ(block, (BlowfishBlock{0x61F9C380, 0x2281B096}));
}

}  // namespace
}  // namespace tarveny
