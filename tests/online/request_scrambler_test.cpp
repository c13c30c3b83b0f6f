/*
 * Fixes the text format of scrambled requests and checks it in both directions. A text begins with
 * a checksum of two hex digits, followed by two digits for each plain byte, looked up in a table
 * of 256 entries. The inverse needs that table to be a permutation and refuses a text whose form
 * or checksum is wrong. A valid table in the profile replaces the built-in one for both
 * directions.
 */
#include "online/request_scrambler.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "platform/msvc_random.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using RequestScramblerTest = test::EnvironmentTest;

// Writes a table the way the profile setting holds it: 512 lower-case digits, the upper half of
// each entry first, so entry 10 becomes "0a".
std::string TableText(const RequestTable& table) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t entry : table) {
        text += digits[entry >> 4];
        text += digits[entry & 15];
    }
    return text;
}

// The server reverses exactly this table and checksum: a change here breaks the protocol.
TEST_F(RequestScramblerTest, BuiltInTableAndChecksumAreThoseTheServerKnows) {
    EXPECT_EQ(TableText(BuiltInRequestTable()),
              "293b0f070b2a409d59104803927df5a891e97eef3e7567c335619b8c9cb33ab4b2e734454199b5e398098d5cf164684c"
              "859ad13877504d0a148f7125c5545f1a1651a627ff02bdbc60f7ec1e1376fa0c4ea158cdbf7bee2fb6748744783d4f84"
              "4beb7cc0f2c18bd31530dcea792270472cc6c9a75efde631b98217a593880ddafbe4db7ff8e0cf5dad9e97241cb1210e"
              "3920f972e1de2e4ad28ee2af6cc2c8d6ed26c4fcd03600bb3c46df656da4acf3332b5a865305b855c7abe53f112dd7aa"
              "62cab7d9ddcc52d5cebe9fa36918b08a7aa26ff44304281b639581fe129432d43789a05bd87306cb1dae495642085723"
              "8390806b6a0166191fbaa96e96e8f0f6");
    // The 20 characters give 42 digits: two of checksum, then 40 for the text.
    EXPECT_EQ(ScrambleRequestText("TARVENY!alice!secret"),
              "b2bf5158ee02fa74e7eb7930c0c1e7a7c1c0c9c15e");
    // Sum of (i + 1) * byte: 1*'a' + 2*'b' + 3*'c' = 97 + 196 + 297 = 590 = 0x24e.
    EXPECT_EQ(RequestChecksum("abc"), 0x4e);
    EXPECT_EQ(RequestChecksum(""), 0);
}

TEST_F(RequestScramblerTest, BuiltInTableIsAPermutation) {
    // A copy is sorted, since the order is the table's content. A permutation of 0 to 255 sorts to
    // exactly 0, 1, 2 and so on, while a repeated value would leave another one out.
    RequestTable sorted = BuiltInRequestTable();
    std::sort(sorted.begin(), sorted.end());
    RequestTable identity{};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    // The identity would pass the check above too, but would leave the bytes as they are.
    EXPECT_NE(BuiltInRequestTable(), identity);
}

TEST_F(RequestScramblerTest, WritesTwoLowerCaseDigitsPerByteAfterTheChecksum) {
    const std::string scrambled = ScrambleRequestText("hello");
    // Two digits of checksum and two for each of the five letters.
    EXPECT_EQ(scrambled.size(), 12u);
    EXPECT_EQ(scrambled.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A byte above 127 is looked up by its unsigned value.
    const uint8_t high = BuiltInRequestTable()[0xe9];
    char expected[3];
    std::snprintf(expected, sizeof(expected), "%02x", high);
    // Skips the checksum so that just the looked-up byte is compared.
    EXPECT_EQ(ScrambleRequestText("\xe9").substr(2), expected);
}

TEST_F(RequestScramblerTest, RoundTripsTextsOfEveryLengthUpToTheLimit) {
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    MsvcRandom random(7);
    for (size_t length = 0; length <= kMaxRequestPlainTextBytes; ++length) {
        std::string plain(length, '\0');
        for (char& byte : plain) {
            // Keeps the low eight bits, so zero bytes and values above 127 occur in the texts as
            // well.
            byte = static_cast<char>(random.Next() & 0xff);
        }
        ASSERT_EQ(UnscrambleRequestText(ScrambleRequestText(plain)), plain) << length;
    }
}

TEST_F(RequestScramblerTest, InverseRefusesDamagedTexts) {
    const std::string good = ScrambleRequestText("TARVENY!bob");
    std::string badChecksum = good;
    // Swaps the digit for another valid one whatever it was, so the text keeps its form and just
    // its checksum no longer fits.
    badChecksum[1] = badChecksum[1] == '0' ? '1' : '0';
    std::string changedByte = good;
    // Digits 0 and 1 are the checksum and 2 and 3 the first byte, so index 5 is in the second
    // byte. The text is still well formed, and the checksum has to reveal the change.
    changedByte[5] = changedByte[5] == '0' ? '1' : '0';
    // The first texts have an odd length, nothing at all or a letter beyond f. "-1" and "+1" are
    // there because general number parsing accepts a sign, which has no place in a pair of digits.
    for (const std::string& text :
         {good.substr(1), good + "a", std::string(), std::string("g") + good.substr(1),
          good.substr(0, 4) + "zz" + good.substr(6), good.substr(0, 4) + "-1" + good.substr(6),
          good.substr(0, 4) + "+1" + good.substr(6), badChecksum, changedByte}) {
        EXPECT_EQ(UnscrambleRequestText(text), std::nullopt) << text;
    }
    EXPECT_EQ(UnscrambleRequestText(good), "TARVENY!bob");
}

TEST_F(RequestScramblerTest, UsesATableFromTheSettingsOnlyWhenItIsAPermutation) {
    RequestTable reversed{};
    for (size_t i = 0; i < reversed.size(); ++i) {
        // Entry i is 255 - i, so "A", which is 65, becomes 190, or "be" in hex.
        reversed[i] = static_cast<uint8_t>(255 - i);
    }
    AppProfile().SetString("Coders", "RequestTable", TableText(reversed));
    EXPECT_EQ(BuildRequestTable(), reversed);
    EXPECT_EQ(ScrambleRequestText("A").substr(2), "be");
    EXPECT_EQ(UnscrambleRequestText(ScrambleRequestText("xyz")), "xyz");

    RequestTable repeated = reversed;
    // Now 254 stands twice and 255 is missing, so the table could not be reversed. Like the
    // settings of a wrong length or with other letters, it must give way to the whole built-in
    // table.
    repeated[0] = repeated[1];
    for (const std::string& setting :
         {TableText(repeated), TableText(reversed).substr(2), TableText(reversed) + "00",
          "zz" + TableText(reversed).substr(2)}) {
        AppProfile().SetString("Coders", "RequestTable", setting);
        EXPECT_EQ(BuildRequestTable(), BuiltInRequestTable());
    }
}

TEST(RequestPlainTextTest, BeginsWithTheProductWord) {
    EXPECT_EQ(RequestPlainText("a!b"), "TARVENY!a!b");
    EXPECT_EQ(RequestPlainText(""), "TARVENY!");
}

}  // namespace
}  // namespace tarveny
