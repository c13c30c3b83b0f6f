/*
 * Tests the settings and small queries of Picture: defaults, what Clear keeps, reading one pixel
 * as a colour, and which file extensions count as multi-frame. The pixel tests build tiny blocks
 * with known bytes, so the expected colours can be worked out by hand. The extension test is
 * parameterised over a table of cases.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

TEST(PictureSettingsTest, StartWithTheDefaults) {
    const Picture picture;
    EXPECT_TRUE(picture.HasCheckerboard());
    EXPECT_EQ(picture.GetSamplingMode(), Picture::kBilinearSampling);
    EXPECT_EQ(picture.GetOutsideColor(), 0u);
    EXPECT_EQ(picture.GetFillColor(), 0u);
    EXPECT_EQ(picture.GetProgressText(), "");
}

// Clear drops the error text, which belongs to the content, but keeps colours, checkerboard,
// sampling mode and progress text.
TEST(PictureSettingsTest, SurviveClear) {
    Picture picture;
    picture.SetFillColor(0x123456);
    picture.SetOutsideColor(0xABCDEF);
    picture.SetCheckerboard(false);
    picture.SetSamplingMode(Picture::kNearestSampling);
    picture.SetProgressText("Rotating");
    picture.SetErrorText("bad");
    picture.Clear();
    EXPECT_EQ(picture.GetFillColor(), 0x123456u);
    EXPECT_EQ(picture.GetOutsideColor(), 0xABCDEFu);
    EXPECT_FALSE(picture.HasCheckerboard());
    EXPECT_EQ(picture.GetSamplingMode(), Picture::kNearestSampling);
    EXPECT_EQ(picture.GetProgressText(), "Rotating");
    EXPECT_EQ(picture.GetErrorText(), "");
    // Clear has already removed the first error, so one is set again to give ClearErrorText
    // something to remove.
    picture.SetErrorText("bad");
    picture.ClearErrorText();
    EXPECT_EQ(picture.GetErrorText(), "");
    picture.SetChanged(false);
    picture.MarkChanged();
    EXPECT_TRUE(picture.IsChanged());
}

TEST(PictureSettingsTest, GetPixelColorReadsRedInTheLowByte) {
    Picture picture;
    // An empty picture answers white, the same value as a position outside the picture, so the
    // result alone does not tell a white pixel from a miss.
    EXPECT_EQ(picture.GetPixelColor(0, 0), 0xFFFFFFu);
    picture.SetPixels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2, 2);
    // Pixel (1, 1) starts at byte (1 × 2 + 1) × 3 = 9, holding 10, 11, 12; with red lowest that
    // reads 0x0C0B0A.
    EXPECT_EQ(picture.GetPixelColor(1, 1), 0x0C0B0Au);
    EXPECT_EQ(picture.GetPixelColor(0, 1), 0x090807u);
    // The first position beyond each of the four edges.
    for (const auto& [x, y] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-1, 0},
                               std::pair{0, -1}}) {
        EXPECT_EQ(picture.GetPixelColor(x, y), 0xFFFFFFu) << x << "," << y;
    }
}

TEST(PictureSettingsTest, GetPixelColorReadsAPackedPictureAsPlain) {
    Picture picture;
    picture.SetPixels(test::NoisePixels(3, 2, 4), 3, 2, PixelPacking::Packed);
    // Without this the test could pass on a block stored plain, proving nothing about unpacking.
    ASSERT_TRUE(picture.IsPacked());
    const auto plain = test::NoisePixels(3, 2, 4);
    // Row 1, column 2 in rows of 3 pixels gives byte 15, the last pixel of the 18-byte block.
    const std::size_t at = (1 * 3 + 2) * 3;
    EXPECT_EQ(picture.GetPixelColor(2, 1), MakeColorRef(plain[at], plain[at + 1], plain[at + 2]));
}

struct ExtensionCase {
    const char* extension;
    bool multiFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExtensionCase; failures then show the extension, not raw bytes.
void PrintTo(const ExtensionCase& extensionCase, std::ostream* out) {
    *out << '"' << extensionCase.extension << '"';
}

class MultiFrameExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

// Extensions are matched in lower case and without the dot: "gif" is accepted, "GIF" and ".gif"
// are not.
TEST_P(MultiFrameExtensionTest, ComparesCaseSensitively) {
    EXPECT_EQ(Picture::IsMultiFrameExtension(GetParam().extension), GetParam().multiFrame);
}

INSTANTIATE_TEST_SUITE_P(Extensions, MultiFrameExtensionTest,
                         ::testing::Values(ExtensionCase{"gif", true}, ExtensionCase{"tif", true},
                                           ExtensionCase{"tiff", true},
                                           ExtensionCase{"GIF", false},
                                           ExtensionCase{".gif", false},
                                           ExtensionCase{"jpg", false}, ExtensionCase{"", false}));

}  // namespace
}  // namespace tarveny
