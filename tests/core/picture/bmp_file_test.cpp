/*
 * Checks BmpFile by writing files into a temporary folder and comparing their bytes or reading
 * them back, and by handing Read byte vectors that carry one defect each. The writers take pixel
 * rows bottom first, with 24-bit pixels as blue, green, red, while Read returns rows top first as
 * red, green, blue, so the tests turn expected pixels round before comparing. A refused call is
 * told apart by its GetStatus text, which has to be checked before the next call on the same
 * object.
 */
#include "core/picture/bmp_file.h"

#include <gtest/gtest.h>

#include "core/codecs/bmp_codec.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

// The sixteen colours all differ, so a wrong index or a swapped row shows up in the comparison.
// The first two serve the 1-bit cases.
const std::vector<Rgb> kPalette16{
    {0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {0, 255, 0},
    {0, 0, 255},     {10, 20, 30},    {40, 50, 60},    {70, 80, 90},
    {100, 110, 120}, {130, 140, 150}, {160, 170, 180}, {190, 200, 210},
    {220, 230, 240}, {1, 2, 3},       {4, 5, 6},       {7, 8, 9}};

// Rows bottom first, as the writer takes them, to the reader's rows top first.
Bytes ExpectedFromIndices(const Bytes& indices, int32_t width, int32_t height,
                          const std::vector<Rgb>& palette) {
    Bytes rgb;
    // Starting from the last stored row puts the top row first: at width 3 and height 3 the
    // indices are taken in the order 6, 7, 8, then 3, 4, 5, then 0, 1, 2.
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            // The lookup has no bounds check, so the caller must keep each index below the palette
            // size.
            const Rgb color = palette[indices[static_cast<std::size_t>(y * width + x)]];
            rgb.insert(rgb.end(), {color.red, color.green, color.blue});
        }
    }
    return rgb;
}

struct RoundTripCase {
    int32_t bits;
    int32_t width;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTripCase. Without it a failure would list the parameter as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.bits << " bits, width " << c.width;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that comes with the folder fixture.
class BmpRoundTripTest : public test::TempFolderTest,
                         public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(BmpRoundTripTest, ReadsBackWhatWasWritten) {
    const auto [bits, width] = GetParam();
    const int32_t height = 3;
    const std::string path = temp_.File("round.bmp");
    BmpFile bmp;
    Bytes expected;
    if (bits == 24) {
        const Bytes rgb = test::NoisePixels(width, height, 5);
        // The noise is made in the reader's order and turned into the writer's order just for this
        // call, so the untouched copy can serve as the expected result.
        ASSERT_TRUE(bmp.Write(path, test::BitmapOrderOf(rgb, width, height), width, height, 24))
            << bmp.GetStatus();
        expected = rgb;
    } else {
        // The palette gets 2 colours at 1 bit and 16 at 4 bits. At 8 bits it also gets 16, which
        // covers a palette shorter than the depth could address.
        const std::vector<Rgb> palette(kPalette16.begin(),
                                       kPalette16.begin() + (1 << std::min(bits, 4)));
        Bytes indices(static_cast<std::size_t>(width * height));
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // The remainder keeps each index inside the palette, and the step of 7 varies
            // neighbouring pixels: 3, 10, 1, 8, 15 with 16 colours, and 1, 0, 1, 0 with two.
            indices[i] = static_cast<uint8_t>((i * 7 + 3) % palette.size());
        }
        ASSERT_TRUE(bmp.WriteIndexed(path, indices, width, height, bits, palette))
            << bmp.GetStatus();
        expected = ExpectedFromIndices(indices, width, height, palette);
    }
    EXPECT_EQ(bmp.GetStatus(), "OK");

    // A fresh object does the reading, so nothing left from writing, the OK status included, can
    // make the checks pass.
    BmpFile reader;
    const auto read = reader.Read(path);
    ASSERT_TRUE(read.has_value()) << reader.GetStatus();
    EXPECT_EQ(reader.GetStatus(), "OK");
    EXPECT_EQ(read->width, width);
    EXPECT_EQ(read->height, height);
    EXPECT_EQ(read->rgb, expected);
}

// Each of these rows needs padding to reach a multiple of 4 bytes: one byte of data at 1 bit, 1 to
// 3 bytes at 4 bits, 1, 3 or 5 at 8 bits, and 3, 9 or 15 at 24 bits. The odd widths also leave the
// last byte of a 4-bit row half used.
INSTANTIATE_TEST_SUITE_P(Depths, BmpRoundTripTest,
                         ::testing::Values(RoundTripCase{1, 1}, RoundTripCase{1, 3},
                                           RoundTripCase{1, 5}, RoundTripCase{4, 1},
                                           RoundTripCase{4, 3}, RoundTripCase{4, 5},
                                           RoundTripCase{8, 1}, RoundTripCase{8, 3},
                                           RoundTripCase{8, 5}, RoundTripCase{24, 1},
                                           RoundTripCase{24, 3}, RoundTripCase{24, 5}));

class BmpFileTest : public test::TempFolderTest {};

TEST_F(BmpFileTest, OneBitRowOfThreePixelsIsOneByteAndPadding) {
    const std::string path = temp_.File("mono.bmp");
    const Bytes indices{1, 0, 1, 0, 1, 1};  // two rows of three pixels
    const std::vector<Rgb> palette{{0, 0, 0}, {255, 255, 255}};
    BmpFile bmp;
    ASSERT_TRUE(bmp.WriteIndexed(path, indices, 3, 2, 1, palette));
    const Bytes file = test::ReadTestFile(path);
    // The sum is 54 bytes of headers, two palette entries of 4 bytes, and two rows of one data
    // byte plus 3 bytes of padding.
    ASSERT_EQ(file.size(), 54u + 8u + 8u);
    // Palette as blue, green, red, 0.
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 62), (Bytes{0, 0, 0, 0, 255, 255, 255, 0}));
    // Pixels fill a byte from its highest bit down, so 1, 0, 1 becomes 101 followed by five unused
    // zero bits. The rows stay in the order given.
    EXPECT_EQ(Bytes(file.begin() + 62, file.end()),
              (Bytes{0b10100000, 0, 0, 0, 0b01100000, 0, 0, 0}));
    // Header: file size, data offset, colour counts.
    EXPECT_EQ(file[2], 70);
    // The pixels start after the headers and the palette, 54 + 8 = 62, and the 8 bytes of rows
    // bring the file size to 70.
    EXPECT_EQ(file[10], 62);
    EXPECT_EQ(file[28], 1);
    EXPECT_EQ(file[46], 2);
    EXPECT_EQ(file[50], 2);
}

TEST_F(BmpFileTest, Write24PadsRowsAndWritesTheHeader) {
    const std::string path = temp_.File("one.bmp");
    BmpFile bmp;
    // The colour bytes go to the file in the order given. Each 3-byte row gains one zero, which
    // makes 54 + 2 * 4 = 62 bytes in all.
    ASSERT_TRUE(bmp.Write24(path, Bytes{1, 2, 3, 4, 5, 6}, 1, 2));
    const Bytes file = test::ReadTestFile(path);
    const Bytes expected{
        'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,         // file header
        40,  0,   0,  0, 1, 0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0,  // size, planes, bits
        0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,
        0,   0,   0,  0, 0, 0, 0, 0,  // compression .. important colours
        1,   2,   3,  0, 4, 5, 6, 0};
    EXPECT_EQ(file, expected);
}

// A raster of 32-bit pixels with rows longer than the picture's gives the file the writer
// makes from the same pixels as bytes, row padding included.
TEST_F(BmpFileTest, Write24FromXrgbRowsWritesTheSameFileAsFromTheBytes) {
    // These widths give rows of 3, 6, 9, 12, 15 and 63 bytes, so padding of 0, 1, 2 and 3 bytes is
    // covered.
    for (int32_t width : {1, 2, 3, 4, 5, 21}) {
        const int32_t height = 3;
        const int64_t stride = width + 2;
        const Bytes rgb = test::NoisePixels(width, height, 11);
        // The two extra pixels of each row keep this filler. A writer that stepped by the width
        // instead of the stride would put them into the picture as black pixels.
        std::vector<uint32_t> raster(static_cast<std::size_t>(stride * height), 0xAB000000u);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* pixel = rgb.data() + (y * width + x) * 3;
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest byte. The top
                // byte is not zero, so it would show in the file if the writer did not drop it.
                raster[static_cast<std::size_t>(y * stride + x)] =
                    0x77000000u | uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
            }
        }
        const std::string written = temp_.File("raster.bmp");
        const std::string reference = temp_.File("reference.bmp");
        BmpFile bmp;
        ASSERT_TRUE(bmp.Write24FromXrgbRows(written, raster, stride, width, height)) << bmp.GetStatus();
        ASSERT_TRUE(BmpFile().Write24(reference, test::BitmapOrderOf(rgb, width, height), width, height));
        EXPECT_EQ(test::ReadTestFile(written), test::ReadTestFile(reference)) << "width " << width;
    }
    BmpFile bmp;
    // Five values are one short of the 2 * 3 = 6 that the first refusal needs. They would be
    // enough for 2 x 2 pixels, so the second call is refused because its stride of 1 is below the
    // width of 2.
    const std::vector<uint32_t> raster(5);
    EXPECT_FALSE(bmp.Write24FromXrgbRows(temp_.File("short.bmp"), raster, 2, 2, 3));
    EXPECT_EQ(bmp.GetStatus(), "Invalid picture size");
    EXPECT_FALSE(bmp.Write24FromXrgbRows(temp_.File("narrow.bmp"), raster, 1, 2, 2));
    EXPECT_EQ(bmp.GetStatus(), "Invalid picture size");
    // The size is checked before the file is opened, so a refusal leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(temp_.File("short.bmp")));
}

TEST_F(BmpFileTest, TopDownFileReadsUpright) {
    const std::string path = temp_.File("top.bmp");
    BmpFile bmp;
    // Rows given bottom first: the bottom row is blue, the top row red (as blue, green, red).
    ASSERT_TRUE(bmp.Write24(path, Bytes{255, 0, 0, 0, 0, 255}, 1, 2));
    Bytes file = test::ReadTestFile(path);
    // Make the height negative and swap the two rows: the same picture stored top first.
    file[22] = 0xFE;
    // The height is a little-endian number in bytes 22 to 25, and FE FF FF FF is -2. The reader
    // takes the sign as the row order and still reports a height of 2.
    file[23] = file[24] = file[25] = 0xFF;
    std::swap_ranges(file.begin() + 54, file.begin() + 58, file.begin() + 58);

    const auto read = bmp.Read(file);
    ASSERT_TRUE(read.has_value()) << bmp.GetStatus();
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->rgb, (Bytes{255, 0, 0, 0, 0, 255}));
}

TEST_F(BmpFileTest, IndexPastThePaletteReadsBlack) {
    const std::string path = temp_.File("short_palette.bmp");
    BmpFile bmp;
    // Entry 0 is deliberately not black, so the black pixel expected below cannot come from
    // falling back to the first entry.
    const std::vector<Rgb> palette{{9, 9, 9}, {200, 100, 50}};
    // Index 5 fits in 4 bits, so it is written as it is, although the palette has only two
    // entries. The reader then has to handle it.
    ASSERT_TRUE(bmp.WriteIndexed(path, Bytes{1, 5}, 2, 1, 4, palette));
    const auto read = bmp.Read(path);
    ASSERT_TRUE(read.has_value()) << bmp.GetStatus();
    EXPECT_EQ(read->rgb, (Bytes{200, 100, 50, 0, 0, 0}));
}

TEST_F(BmpFileTest, WriteRefusals) {
    BmpFile bmp;
    const std::string path = temp_.File("x.bmp");
    EXPECT_FALSE(bmp.Write(path, Bytes(3), 1, 1, 8));
    EXPECT_EQ(bmp.GetStatus(), "Only 24-bit files are written");
    EXPECT_FALSE(bmp.Write24(path, Bytes(2), 1, 1));
    EXPECT_EQ(bmp.GetStatus(), "Invalid picture size");
    EXPECT_FALSE(bmp.Write24(temp_.File("missing/x.bmp"), Bytes(3), 1, 1));
    EXPECT_EQ(bmp.GetStatus(), "Can't open file for writing");
    EXPECT_FALSE(bmp.WriteIndexed(path, Bytes(1), 1, 1, 24, {}));
    EXPECT_EQ(bmp.GetStatus(), "We don't do 24-bit files in here, sorry");
    // Depths 3 and 16 share one status text, while 24 has its own.
    EXPECT_FALSE(bmp.WriteIndexed(path, Bytes(1), 1, 1, 3, {}));
    EXPECT_EQ(bmp.GetStatus(), "Error : nBits > 8????");
    EXPECT_FALSE(bmp.WriteIndexed(path, Bytes(1), 1, 1, 16, {}));
    EXPECT_EQ(bmp.GetStatus(), "Error : nBits > 8????");
    // One bit can address two colours, so a palette of three is refused.
    EXPECT_FALSE(bmp.WriteIndexed(path, Bytes(1), 1, 1, 1, std::vector<Rgb>(3)));
    EXPECT_EQ(bmp.GetStatus(), "Corrupt palette");
    // The depth and palette are valid here, so the call gets as far as opening the file, which
    // fails for want of the folder.
    EXPECT_FALSE(
        bmp.WriteIndexed(temp_.File("missing/x.bmp"), Bytes(1), 1, 1, 8, std::vector<Rgb>(2)));
    EXPECT_EQ(bmp.GetStatus(), "Can't Open");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A valid 8-bit file of 2 x 1 pixels with a 2-colour palette, to be damaged by each case.
Bytes Valid8BitFile() {
    // The sizes add up to 14 + 40 + 8 + 4 = 66 bytes. The row holds indices 1 and 0 and two bytes
    // of padding, so the picture reads as green, then red. Moving a field here shifts the offsets
    // used by the damage cases.
    return Bytes{'B', 'M', 66,  0, 0, 0,   0, 0, 0, 0, 62, 0, 0, 0,        // data at 62
                 40,  0,   0,   0, 2, 0,   0, 0, 1, 0, 0,  0, 1, 0, 8, 0,  // 2 x 1, 8 bits
                 0,   0,   0,   0, 0, 0,   0, 0, 0, 0, 0,  0, 0, 0, 0, 0,
                 2,   0,   0,   0, 0, 0,   0, 0,  // two colours
                 0,   0,   255, 0, 0, 255, 0, 0,  // red, green
                 1,   0,   0,   0};
}

struct RejectionCase {
    const char* name;
    std::size_t offset;  // where the damage goes
    Bytes patch;         // bytes written there; an empty patch cuts the file at the offset
    const char* status;
};

void PrintTo(const RejectionCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpRejectionTest : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(BmpRejectionTest, RefusesWithTheStatusText) {
    Bytes file = Valid8BitFile();
    const auto& [name, offset, patch, status] = GetParam();
    if (patch.empty()) {
        file.resize(offset);
    } else {
        // The copy does not grow the file, so offset plus patch length must stay within its 66
        // bytes.
        std::copy(patch.begin(), patch.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    BmpFile bmp;
    EXPECT_FALSE(bmp.Read(file).has_value());
    EXPECT_EQ(bmp.GetStatus(), status);
}

// The cuts fall in different parts: 40 is inside the headers, 58 leaves one of two palette
// entries, and 63 leaves one of two pixels. The first two end in "Read Error!", missing pixels in
// "Read Error" without the mark. The size limit case asks for 65536 x 65536 pixels, and two rows
// would need more than the 4 bytes stored. The names become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damage, BmpRejectionTest,
    ::testing::Values(
        RejectionCase{"CutHeader", 40, {}, "Read Error!"},
        RejectionCase{"Signature", 0, {'P', 'K'}, "Not a valid BMP File"},
        RejectionCase{"UnknownInfoHeaderSize", 14, {20, 0, 0, 0}, "Not a valid BMP File"},
        RejectionCase{"WidthZero", 18, {0, 0, 0, 0}, "Not a valid BMP File"},
        RejectionCase{"WidthNegative", 18, {0xFE, 0xFF, 0xFF, 0xFF}, "Not a valid BMP File"},
        RejectionCase{"HeightZero", 22, {0, 0, 0, 0}, "Not a valid BMP File"},
        RejectionCase{"OverTheSizeLimit",
                      18,
                      {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00},
                      "Not a valid BMP File"},
        RejectionCase{"ThreeBits", 28, {3, 0}, "Not a valid BMP File"},
        RejectionCase{"DataInsideTheHeaders", 10, {20, 0, 0, 0}, "Not a valid BMP File"},
        RejectionCase{"JpegInside", 30, {4, 0, 0, 0}, "This is a compressed file."},
        RejectionCase{"CutPalette", 58, {}, "Read Error!"},
        RejectionCase{"RowsMissing", 63, {}, "Read Error"},
        RejectionCase{"DataOffsetPastTheEnd", 10, {0xFF, 0, 0, 0}, "Read Error"},
        RejectionCase{"MoreRowsThanTheFile", 22, {2, 0, 0, 0}, "Read Error"}),
    [](const auto& info) { return std::string(info.param.name); });

// BmpCodec is the one BMP reader: BmpFile reads what it reads, by the same rules. A
// palette that declares more colours than fit before the pixels keeps those that fit.
TEST(BmpFileReadTest, ReadsAsTheCodecReads) {
    Bytes morePalette = Valid8BitFile();
    morePalette[46] = 0x01;
    morePalette[47] = 0x01;  // 257 colours declared
    Bytes shortPalette = Valid8BitFile();
    // One entry fits between 54 and 58. The pixels are then the first bytes of the former second
    // entry, 0 and 255, and index 255 lies past the palette.
    shortPalette[10] = 58;  // the pixels start after one palette entry
    for (const Bytes& file : {Valid8BitFile(), morePalette, shortPalette}) {
        BmpFile bmp;
        const auto read = bmp.Read(file);
        const auto decoded = BmpCodec::Decode(file);
        ASSERT_TRUE(read.has_value()) << bmp.GetStatus();
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(read->rgb, decoded->frames.front());
        EXPECT_EQ(read->width, decoded->width);
        EXPECT_EQ(read->height, decoded->height);
    }
}

TEST(BmpFileReadTest, MissingFileNamesThePath) {
    BmpFile bmp;
    EXPECT_FALSE(bmp.Read(std::string("/nonexistent/a.bmp")).has_value());
    EXPECT_EQ(bmp.GetStatus(), "Can't open file for reading :\n/nonexistent/a.bmp");
}

TEST(BmpFileReadTest, ValidFileReadsAndLastRowNeedsNoPadding) {
    Bytes file = Valid8BitFile();
    BmpFile bmp;
    auto read = bmp.Read(file);
    ASSERT_TRUE(read.has_value()) << bmp.GetStatus();
    EXPECT_EQ(read->rgb, (Bytes{0, 255, 0, 255, 0, 0}));
    // Only the two padding bytes go, 66 down to 64. Both index bytes of the last row remain, so
    // the file still reads.
    file.resize(file.size() - 2);
    read = bmp.Read(file);
    ASSERT_TRUE(read.has_value()) << bmp.GetStatus();
    EXPECT_EQ(bmp.GetStatus(), "OK");
}

}  // namespace
}  // namespace tarveny
