/*
 * Runs one table of record values and their bytes through the reader and the writer, so both
 * directions are held to the same layout. A variant carries the different record types, and two
 * visitors pick the matching read or write function. The parameterized tests check the value read,
 * the bytes written and the report of a cut record. Separate tests cover values a record can't
 * hold and a tag header that breaks off.
 */
#include "core/swf/swf_records.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tarveny {
namespace {

// A color transform's bytes don't tell whether alpha is included, so the case has to carry that
// choice for both reading and writing.
struct ColorTransformCase {
    SwfColorTransform transform;
    SwfAlpha alpha = SwfAlpha::Without;
    friend bool operator==(const ColorTransformCase&, const ColorTransformCase&) = default;
};

using RecordValue =
    std::variant<SwfRect, SwfMatrix, ColorTransformCase, SwfRgb, SwfRgba, SwfTagHeader>;

// One list of record values and their bytes, walked by the reading and the writing test.
struct RecordCase {
    std::string name;
    RecordValue value;
    std::vector<uint8_t> bytes;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RecordCase& record, std::ostream* out) {
    *out << record.name;
}

// Fixed16 has 16 fraction bits, so 0x8000 is one half.
constexpr Fixed16 kHalf{0x8000};

// The multipliers keep their defaults, which lets the writer leave them out of the record.
SwfColorTransform AddOnly(int16_t red, int16_t green, int16_t blue) {
    SwfColorTransform transform;
    transform.redAddend = red;
    transform.greenAddend = green;
    transform.blueAddend = blue;
    return transform;
}

// The list is built once, on first use, by a lambda because several records need fields set one at
// a time. It stays alive for the whole run, so the returned reference remains valid.
const std::vector<RecordCase>& RecordCases() {
    static const std::vector<RecordCase> cases = [] {
        std::vector<RecordCase> list;
        // 600 by 400 pixels at 20 twips each. A rectangle begins with a 5-bit width shared by its
        // four fields. 12000 needs 15 bits, so 0x78 starts with 01111, and 5 + 4 * 15 = 65 bits
        // fill nine bytes.
        list.push_back({"RectStage600x400",
                        SwfRect{Twips{0}, Twips{12000}, Twips{0}, Twips{8000}},
                        {0x78, 0x00, 0x05, 0xDC, 0x00, 0x00, 0x0F, 0xA0, 0x00}});
        // Four zeros need a width of 0, so only the five width bits remain, padded to one byte.
        list.push_back({"RectEmpty", SwfRect{}, {0x00}});
        list.push_back({"RectNegative",
                        SwfRect{Twips{-20}, Twips{20}, Twips{-40}, Twips{40}},
                        {0x3E, 0xC2, 0x96, 0x14, 0x00}});

        // Both flags are clear and the translation width is 0. These seven bits are the whole
        // record, because a scale of one and a rotation of zero are left out.
        list.push_back({"MatrixIdentity", SwfMatrix{}, {0x00}});
        SwfMatrix translated;
        translated.translateX = Twips{2000};
        translated.translateY = Twips{1000};
        // After two clear flags comes the width 12, enough for 2000 with its sign. 7 + 2 * 12 = 31
        // bits make four bytes.
        list.push_back({"MatrixTranslateOnly", translated, {0x18, 0xFA, 0x07, 0xD0}});
        SwfMatrix scaled;
        scaled.scaleX = Fixed16{0x20000};
        scaled.scaleY = kHalf;
        // 0x20000 needs 19 bits with its sign. The set flag and 10011 give 0xCD together with the
        // first two bits of the value.
        list.push_back({"MatrixScaleOnly", scaled, {0xCD, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}});
        SwfMatrix rotated;
        rotated.rotateSkew0 = Fixed16{0x10000};
        rotated.rotateSkew1 = Fixed16{-0x10000};
        // The scale flag is clear and the rotation flag set. 0x10000 needs 18 bits though -0x10000
        // would fit in 17; the pair shares the larger width.
        list.push_back({"MatrixRotateOnly", rotated, {0x64, 0x80, 0x00, 0x60, 0x00, 0x00}});
        // Scale and rotation use 17 bits per value and the translation 10, so each pair has its
        // own width. The total of 105 bits takes 14 bytes.
        SwfMatrix full{kHalf, kHalf, kHalf, Fixed16{-0x8000}, Twips{400}, Twips{-300}};
        list.push_back({"MatrixScaleRotateTranslate", full,
                        {0xC5, 0x00, 0x00, 0x80, 0x00, 0xC5, 0x00, 0x01, 0x80, 0x00, 0x53, 0x21,
                         0x6A, 0x00}});

        list.push_back({"CxformIdentity", ColorTransformCase{}, {0x00}});
        // The add flag comes first, then the multiply flag and a 4-bit width. 20 needs 6 bits, so
        // the record starts with 10 0110 and ends after exactly 24 bits.
        list.push_back({"CxformAddOnly", ColorTransformCase{AddOnly(-10, 20, 0)},
                        {0x9B, 0x65, 0x00}});
        SwfColorTransform both = AddOnly(-1, 2, 3);
        both.redMultiplier = Fixed8{512};
        both.greenMultiplier = Fixed8{0};
        both.blueMultiplier = Fixed8{-256};
        // With both flags set, the multipliers come before the addends although the add flag comes
        // first. All six values use 11 bits, as 512 needs them.
        list.push_back({"CxformMultiplyAndAdd", ColorTransformCase{both},
                        {0xED, 0x00, 0x00, 0x0E, 0x01, 0xFF, 0xC0, 0x10, 0x03}});
        SwfColorTransform faded;
        faded.alphaMultiplier = Fixed8{0};
        // The alpha multiplier of 0 forces all four multipliers out. The others are 256, meaning
        // one, and set the width to 10 bits.
        list.push_back({"CxformWithAlphaMultiplyOnly", ColorTransformCase{faded, SwfAlpha::With},
                        {0x69, 0x00, 0x40, 0x10, 0x00, 0x00}});
        SwfColorTransform tinted = AddOnly(16, 0, 0);
        tinted.redMultiplier = Fixed8{128};
        tinted.alphaMultiplier = Fixed8{128};
        // Red and alpha at 128 would fit in 9 bits, but the unchanged green and blue multipliers
        // of 256 need 10. Eight values of 10 bits and the 6 in front take eleven bytes.
        list.push_back({"CxformWithAlphaMultiplyAndAdd", ColorTransformCase{tinted, SwfAlpha::With},
                        {0xE8, 0x80, 0x40, 0x10, 0x02, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00}});

        list.push_back({"Rgb", SwfRgb{0x11, 0x22, 0x33}, {0x11, 0x22, 0x33}});
        list.push_back({"Rgba", SwfRgba{0x11, 0x22, 0x33, 0x80}, {0x11, 0x22, 0x33, 0x80}});

        // A short header is one little-endian 16-bit number, the code times 64 plus the length.
        // Code 1 with length 0 gives 0x0040.
        list.push_back({"TagHeaderShowFrame", SwfTagHeader{SwfTagCode::ShowFrame, 0}, {0x40, 0x00}});
        list.push_back({"TagHeaderShortBackground", SwfTagHeader{SwfTagCode::SetBackgroundColor, 3},
                        {0x43, 0x02}});
        // 62 is the longest body a short header can state, since 63 in the low six bits announces
        // a 32-bit length behind it.
        list.push_back({"TagHeaderShortLongest", SwfTagHeader{SwfTagCode::DoAction, 62},
                        {0x3E, 0x03}});
        // A long header may state a small length. The form is part of the value, so that writing a
        // header back keeps its six bytes.
        list.push_back({"TagHeaderLongSmallBody",
                        SwfTagHeader{SwfTagCode::DefineBitsJpeg2, 5, SwfTagHeaderForm::Long},
                        {0x7F, 0x05, 0x05, 0x00, 0x00, 0x00}});
        // Code 14 times 64 plus 63 is 0x03BF, and 100000 follows as 0x000186A0, lowest byte first.
        list.push_back({"TagHeaderLongLargeBody",
                        SwfTagHeader{SwfTagCode::DefineSound, 100000, SwfTagHeaderForm::Long},
                        {0xBF, 0x03, 0xA0, 0x86, 0x01, 0x00}});
        return list;
    }();
    return cases;
}

// The expected value only selects the read function, plus the alpha choice for a color transform;
// its other contents aren't used. The last branch takes whatever type is left, now SwfTagHeader,
// so a type added to RecordValue needs its own branch before it.
RecordValue ReadLike(const RecordValue& expected, SwfBitReader& reader) {
    return std::visit(
        [&reader](const auto& value) -> RecordValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, SwfRect>) {
                return ReadRect(reader);
            } else if constexpr (std::is_same_v<T, SwfMatrix>) {
                return ReadMatrix(reader);
            } else if constexpr (std::is_same_v<T, ColorTransformCase>) {
                return ColorTransformCase{ReadColorTransform(reader, value.alpha), value.alpha};
            } else if constexpr (std::is_same_v<T, SwfRgb>) {
                return ReadRgb(reader);
            } else if constexpr (std::is_same_v<T, SwfRgba>) {
                return ReadRgba(reader);
            } else {
                return ReadTagHeader(reader);
            }
        },
        expected);
}

void Write(const RecordValue& value, SwfBitWriter& writer) {
    std::visit(
        [&writer](const auto& record) {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, SwfRect>) {
                WriteRect(writer, record);
            } else if constexpr (std::is_same_v<T, SwfMatrix>) {
                WriteMatrix(writer, record);
            } else if constexpr (std::is_same_v<T, ColorTransformCase>) {
                WriteColorTransform(writer, record.transform, record.alpha);
            } else if constexpr (std::is_same_v<T, SwfRgb>) {
                WriteRgb(writer, record);
            } else if constexpr (std::is_same_v<T, SwfRgba>) {
                WriteRgba(writer, record);
            } else {
                WriteTagHeader(writer, record);
            }
        },
        value);
}

class SwfRecordsTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SwfRecordsTest, ReadsTheBytes) {
    const RecordCase& record = GetParam();
    // A trailing byte shows that the read stops at the record's end.
    std::vector<uint8_t> bytes = record.bytes;
    bytes.push_back(0xEE);
    SwfBitReader reader(bytes);
    EXPECT_TRUE(ReadLike(record.value, reader) == record.value);
    // The position counts a partly read byte as used, so a 65-bit rectangle ends at 9.
    EXPECT_EQ(reader.Position(), record.bytes.size());
    EXPECT_FALSE(reader.PastEnd());
}

TEST_P(SwfRecordsTest, WritesTheBytes) {
    const RecordCase& record = GetParam();
    SwfBitWriter writer;
    Write(record.value, writer);
    EXPECT_EQ(writer.Bytes(), record.bytes);
}

TEST_P(SwfRecordsTest, ReadingCutBytesGivesPastEnd) {
    const RecordCase& record = GetParam();
    // The last byte of each record holds at least one of its bits, so dropping it must be noticed,
    // even where the rest was only padding.
    const std::vector<uint8_t> cut(record.bytes.begin(), record.bytes.end() - 1);
    SwfBitReader reader(cut);
    ReadLike(record.value, reader);
    EXPECT_TRUE(reader.PastEnd());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RecordValuesAndBytes, SwfRecordsTest, ::testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SwfRecordsMisuseTest, RefusesValuesTheRecordsCannotHold) {
    SwfBitWriter writer;
    // A length of 63 in the short form would read as the mark of a long header.
    EXPECT_THROW(WriteTagHeader(writer, SwfTagHeader{SwfTagCode::DoAction, 63}),
                 std::invalid_argument);
    // Ten bits are left for the code, so 1023 is the largest that fits.
    EXPECT_THROW(WriteTagHeader(writer, SwfTagHeader{static_cast<SwfTagCode>(1024), 0}),
                 std::invalid_argument);
    SwfColorTransform alphaOnly;
    alphaOnly.alphaAddend = 5;
    // Without alpha there is no place for the addend, and writing the record would silently lose
    // it.
    EXPECT_THROW(WriteColorTransform(writer, alphaOnly, SwfAlpha::Without), std::invalid_argument);
    SwfColorTransform tooLarge;
    tooLarge.redAddend = 20000;
    // 20000 needs 16 bits with its sign, but the 4-bit width can state at most 15.
    EXPECT_THROW(WriteColorTransform(writer, tooLarge, SwfAlpha::With), std::invalid_argument);
}

TEST(SwfRecordsTest, ReadingAZeroLengthHeaderAtTheEndGivesEnd) {
    const std::vector<uint8_t> bytes{0x40};
    SwfBitReader reader(bytes);
    const SwfTagHeader header = ReadTagHeader(reader);
    // If the missing second byte were taken as zero, 0x0040 would read as ShowFrame. The reader
    // has to give End instead, so a cut header isn't acted on as a real tag.
    EXPECT_EQ(header.code, SwfTagCode::End);
    EXPECT_EQ(header.length, 0u);
    EXPECT_TRUE(reader.PastEnd());
}

}  // namespace
}  // namespace tarveny
