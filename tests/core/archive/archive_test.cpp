/*
 * Checks the byte format of Archive and that loading reverses storing. Most tests compare the
 * stored bytes with a written-out expectation and then read them back, ending with AtEnd so that
 * bytes left unread are noticed. Parameterized suites cover the length forms of strings and byte
 * arrays, UTF-16 strings and records that are cut short. The rest covers views into loaded bytes,
 * the shared Serialize method, use in the wrong direction and files.
 */
#include "core/archive/archive.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

// The count must not exceed the size of the bytes; the callers assert the total size first.
Bytes Prefix(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// A content length and the bytes expected in front of content that long.
struct LengthCase {
    std::size_t length;
    Bytes prefix;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << "length " << c.length;
}

// GoogleTest needs a unique name for each case of a suite, so a length may appear once in a list.
std::string LengthName(const ::testing::TestParamInfo<LengthCase>& info) {
    return "Length" + std::to_string(info.param.length);
}

class StringLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StringLengthTest, WritesTheLengthFormAndReadsItBack) {
    const auto& [length, prefix] = GetParam();
    std::string text(length, 'a');
    // A running alphabet shows shifted or misplaced characters, which a text of one repeated
    // letter would hide.
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    auto store = Archive::ForStoring();
    store.WriteString(text);
    const Bytes bytes = store.TakeStoredBytes();
    ASSERT_EQ(bytes.size(), prefix.size() + length);
    EXPECT_EQ(Prefix(bytes, prefix.size()), prefix);

    auto load = Archive::ForLoading(bytes);
    EXPECT_EQ(load.ReadString(), text);
    // Reading must use up the prefix and the text exactly, or a following field would start at the
    // wrong byte.
    EXPECT_TRUE(load.AtEnd());
}

// Lengths up to 254 take one byte. 0xFF announces two bytes, low byte first, and a further 0xFFFF
// announces four: 70000 is 0x00011170, stored as 70 11 01 00. 65534 already needs the four-byte
// form, because FF FE FF is the mark of a wide string, as the cases of WideStringTest show.
INSTANTIATE_TEST_SUITE_P(
    Tiers, StringLengthTest,
    ::testing::Values(LengthCase{0, {0x00}}, LengthCase{254, {0xFE}},
                      LengthCase{255, {0xFF, 0xFF, 0x00}}, LengthCase{65533, {0xFF, 0xFD, 0xFF}},
                      LengthCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                      LengthCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}),
    LengthName);

class ByteArrayLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Byte arrays start with a two-byte count, where 0xFFFF announces a four-byte one. They have no
// wide form, so 65534 still fits into two bytes.
TEST_P(ByteArrayLengthTest, WritesTheCountFormAndReadsItBack) {
    const auto& [length, prefix] = GetParam();
    Bytes array(length);
    for (std::size_t i = 0; i < length; ++i) {
        // The cast keeps the low eight bits; the pattern repeats after 256 bytes, so lost or
        // swapped bytes show up.
        array[i] = static_cast<uint8_t>(i * 7);
    }
    auto store = Archive::ForStoring();
    store.WriteByteArray(array);
    const Bytes bytes = store.TakeStoredBytes();
    ASSERT_EQ(bytes.size(), prefix.size() + length);
    EXPECT_EQ(Prefix(bytes, prefix.size()), prefix);

    auto load = Archive::ForLoading(bytes);
    EXPECT_EQ(load.ReadByteArray(), array);
    EXPECT_TRUE(load.AtEnd());
}

// The byte-array threshold (65535) is one above the string one (65534).
INSTANTIATE_TEST_SUITE_P(Tiers, ByteArrayLengthTest,
                         ::testing::Values(LengthCase{0, {0x00, 0x00}},
                                           LengthCase{65534, {0xFE, 0xFF}},
                                           LengthCase{65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}}),
                         LengthName);

TEST(ArchiveTest, NonAsciiTextsRoundTripAsUtf8) {
    const std::string text = "Gr\u00fc\u00dfe \u2713 \U0001F600";
    auto store = Archive::ForStoring();
    store.WriteString(text);
    const Bytes bytes = store.TakeStoredBytes();
    // The length counts UTF-8 bytes, not characters: 16 for the 9 characters here.
    EXPECT_EQ(bytes.front(), text.size());

    auto load = Archive::ForLoading(bytes);
    EXPECT_EQ(load.ReadString(), text);
}

// Stored bytes of a UTF-16 string and the UTF-8 text that reading them must give.
struct WideCase {
    const char* name;
    Bytes bytes;
    std::string text;
};

void PrintTo(const WideCase& c, std::ostream* out) {
    *out << c.name;
}

class WideStringTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideStringTest, ReadsAsUtf8) {
    auto load = Archive::ForLoading(GetParam().bytes);
    EXPECT_EQ(load.ReadString(), GetParam().text);
    EXPECT_TRUE(load.AtEnd());
}

// Builds a wide string of the letter A: the mark FF FE FF, then 0xFF for a two-byte count, low
// byte first. 300 is 0x012C and is stored as 2C 01. The count is in UTF-16 units of two bytes, and
// units must fit into 16 bits.
Bytes WideOfRepeatedA(std::size_t units) {
    Bytes bytes{
        0xFF, 0xFE, 0xFF, 0xFF, static_cast<uint8_t>(units), static_cast<uint8_t>(units >> 8)};
    for (std::size_t i = 0; i < units; ++i) {
        bytes.push_back('A');
        bytes.push_back(0);
    }
    return bytes;
}

// "Mixed" announces five units, which are ten bytes. D83D and DE00 join into U+1F600, while DC00
// has no partner and becomes U+FFFD, as does a high surrogate with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Forms, WideStringTest,
    ::testing::Values(WideCase{"Empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
                      // 'h', e-acute, a surrogate pair (U+1F600), then a lone low surrogate.
                      WideCase{"Mixed",
                               {0xFF, 0xFE, 0xFF, 0x05, 'h', 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00,
                                0xDE, 0x00, 0xDC},
                               "h\u00e9\U0001F600\uFFFD"},
                      WideCase{"LoneHighSurrogateAtTheEnd",
                               {0xFF, 0xFE, 0xFF, 0x02, 'x', 0x00, 0x3D, 0xD8},
                               "x\uFFFD"},
                      WideCase{"LongLength", WideOfRepeatedA(300), std::string(300, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

// Selects the read call that a truncated case is tried with.
enum class Field { String = 1, ByteArray, Int32 };

struct TruncatedCase {
    const char* name;
    Field field;
    Bytes bytes;
};

void PrintTo(const TruncatedCase& c, std::ostream* out) {
    *out << c.name;
}

class TruncatedRecordTest : public ::testing::TestWithParam<TruncatedCase> {};

// Some lengths claim up to 8 GiB: the reader must refuse them before allocating anything.
TEST_P(TruncatedRecordTest, ThrowsArchiveError) {
    auto load = Archive::ForLoading(GetParam().bytes);
    // The call has to match the case, since the same bytes mean different things to different
    // readers: FF FF is a length mark for both strings and arrays, but plain data for an integer.
    switch (GetParam().field) {
        case Field::String:
            EXPECT_THROW(load.ReadString(), ArchiveError);
            break;
        case Field::ByteArray:
            EXPECT_THROW(load.ReadByteArray(), ArchiveError);
            break;
        case Field::Int32:
            EXPECT_THROW(load.ReadInt32(), ArchiveError);
            break;
    }
}

// Some cases lack content: "StringShort" announces five bytes and has two, and the two units of
// "StringWideOddByte" need four bytes but find three. "StringMissingLength" ends inside the
// two-byte length that 0xFF calls for. "StringWideMarkedTwice" repeats the wide mark where a
// length belongs, which is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncatedRecordTest,
    ::testing::Values(
        TruncatedCase{"StringShort", Field::String, {0x05, 'a', 'b'}},
        TruncatedCase{"StringMissingLength", Field::String, {0xFF, 0x10}},
        TruncatedCase{"StringHuge", Field::String, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        TruncatedCase{"StringWideHuge",
                      Field::String,
                      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        TruncatedCase{"StringWideOddByte", Field::String, {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}},
        TruncatedCase{
            "StringWideMarkedTwice", Field::String, {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}},
        TruncatedCase{"ArrayShort", Field::ByteArray, {0x03, 0x00, 0x01}},
        TruncatedCase{"ArrayHuge", Field::ByteArray, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        TruncatedCase{"IntShort", Field::Int32, {0x01, 0x02, 0x03}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading the count alone consumes its two bytes and leaves the array unread. A count of 4 with 4
// bytes left is accepted, while 5 with 4 left throws at once, so a caller never gets a count that
// the data can't meet.
TEST(ArchiveTest, ByteArrayCountIsCheckedBeforeTheBytesAreTaken) {
    const Bytes bytes{0x04, 0x00, 1, 2, 3, 4};
    auto load = Archive::ForLoading(bytes);
    EXPECT_EQ(load.ReadByteArrayCount(), 4u);
    EXPECT_EQ(load.Remaining(), 4u);

    const Bytes cut{0x05, 0x00, 1, 2, 3, 4};
    auto loadCut = Archive::ForLoading(cut);
    EXPECT_THROW(loadCut.ReadByteArrayCount(), ArchiveError);
}

// The view points into the caller's bytes, just behind the two-byte count, so those bytes must
// outlive it.
TEST(ArchiveTest, AByteArrayViewLiesInTheLoadedBytes) {
    const Bytes bytes{0x03, 0x00, 7, 8, 9, 0x02, 0x00, 1};
    auto load = Archive::ForLoadingView(bytes);
    const std::span<const uint8_t> view = load.ReadByteArrayView();
    EXPECT_EQ(Bytes(view.begin(), view.end()), (Bytes{7, 8, 9}));
    EXPECT_EQ(view.data(), bytes.data() + 2) << "no copy";
    EXPECT_THROW(load.ReadByteArrayView(), ArchiveError) << "two bytes announced, one left";
}

TEST(ArchiveTest, NumbersAreLittleEndian) {
    auto store = Archive::ForStoring();
    store.WriteUint8(0xAB);
    store.WriteInt8(-1);
    store.WriteUint16(0x1234);
    store.WriteInt16(-2);
    store.WriteUint32(0x89ABCDEF);
    store.WriteInt32(-2);
    store.WriteInt64(-3);
    store.WriteFloat(1.0f);
    store.WriteDouble(-2.0);
    // The fields follow one another without padding, 34 bytes in all. Negative integers are in
    // two's complement, so the 16-bit -2 is FE FF. 1.0f is 0x3F800000 and ends in 80 3F; -2.0 is
    // nonzero in its highest byte alone, C0, which comes last.
    const Bytes expected{0xAB, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF,
                         0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                         0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0};
    ASSERT_EQ(Bytes(store.StoredBytes().begin(), store.StoredBytes().end()), expected);

    auto load = Archive::ForLoadingView(expected);
    EXPECT_EQ(load.ReadUint8(), 0xAB);
    EXPECT_EQ(load.ReadInt8(), -1);
    EXPECT_EQ(load.ReadUint16(), 0x1234);
    EXPECT_EQ(load.ReadInt16(), -2);
    EXPECT_EQ(load.ReadUint32(), 0x89ABCDEFu);
    EXPECT_EQ(load.ReadInt32(), -2);
    EXPECT_EQ(load.ReadInt64(), -3);
    EXPECT_EQ(load.ReadFloat(), 1.0f);
    EXPECT_EQ(load.ReadDouble(), -2.0);
    EXPECT_TRUE(load.AtEnd());
}

struct SampleRecord {
    int32_t version = 0;
    std::string title;
    float alpha = 0;
    std::vector<uint8_t> data;
    uint16_t flags = 0;

    // Transfer stores the field or fills it, depending on the direction of the archive, so the
    // method can't be const. The order of the calls is the stored layout; changing it would make
    // records stored earlier unreadable.
    void Serialize(Archive& archive) {
        archive.Transfer(version);
        archive.Transfer(title);
        archive.Transfer(alpha);
        archive.Transfer(data);
        archive.Transfer(flags);
    }
};

TEST(ArchiveTest, TransferKeepsOneSerializeForBothDirections) {
    SampleRecord written{3, "Sommer", 62.5f, {9, 8, 7}, 0x8001};
    auto store = Archive::ForStoring();
    written.Serialize(store);

    // Starts from default values that differ from the written ones, so a field that Serialize
    // leaves out is noticed.
    SampleRecord read;
    auto load = Archive::ForLoading(store.TakeStoredBytes());
    read.Serialize(load);
    EXPECT_EQ(read.version, 3);
    EXPECT_EQ(read.title, "Sommer");
    EXPECT_EQ(read.alpha, 62.5f);
    EXPECT_EQ(read.data, (Bytes{9, 8, 7}));
    EXPECT_EQ(read.flags, 0x8001);
    EXPECT_TRUE(load.AtEnd());
}

TEST(ArchiveTest, RawBytesSkipAndRemaining) {
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    auto load = Archive::ForLoadingView(bytes);
    EXPECT_EQ(load.ReadBytes(2), (Bytes{1, 2}));
    load.Skip(1);
    uint8_t one[1];
    // The size of the buffer sets how much is read: one byte, after two read and one skipped,
    // which is the 4 at offset 3.
    load.ReadBytesInto(one);
    EXPECT_EQ(one[0], 4);
    EXPECT_EQ(load.Offset(), 4u);
    EXPECT_EQ(load.ReadRemaining(), (Bytes{5, 6}));
    EXPECT_TRUE(load.AtEnd());
    // Skipping is held to the bounds like reading, so even one byte past the end throws.
    EXPECT_THROW(load.Skip(1), ArchiveError);
}

// Reading from a storing archive or writing to a loading one is a mistake in the calling code, so
// it throws std::logic_error, whereas bad data throws ArchiveError.
TEST(ArchiveTest, MisuseOfTheDirectionIsALogicError) {
    auto store = Archive::ForStoring();
    EXPECT_THROW(store.ReadInt32(), std::logic_error);
    auto load = Archive::ForLoading({});
    EXPECT_THROW(load.WriteInt32(1), std::logic_error);
}

class ArchiveFileTest : public test::TempFolderTest {};

TEST_F(ArchiveFileTest, WritesAndReadsWholeFiles) {
    const std::string path = temp_.File("record.bin");
    // With an older file at the path, reading back shows that WriteToFile replaces the contents
    // and doesn't add to them.
    test::WriteTestFile(path, std::string("old"));
    auto store = Archive::ForStoring();
    store.WriteString("abc");
    store.WriteInt32(7);
    ASSERT_TRUE(store.WriteToFile(path));

    auto load = Archive::ForLoadingFile(path);
    ASSERT_TRUE(load.has_value());
    EXPECT_EQ(load->ReadString(), "abc");
    EXPECT_EQ(load->ReadInt32(), 7);
    EXPECT_TRUE(load->AtEnd());
}

// File problems come back as an empty optional or false, not as an exception, so callers have to
// look at the result. WriteToFile doesn't create the missing folder.
TEST_F(ArchiveFileTest, MissingFilesAndFoldersFail) {
    EXPECT_FALSE(Archive::ForLoadingFile(temp_.File("missing.bin")).has_value());
    auto store = Archive::ForStoring();
    store.WriteInt32(1);
    EXPECT_FALSE(store.WriteToFile(temp_.File("missing/record.bin")));
}

}  // namespace
}  // namespace tarveny
