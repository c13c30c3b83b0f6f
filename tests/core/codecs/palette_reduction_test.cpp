/*
 * Reduces RGB pixels to palettes of 1, 2, 4 and 8 bits and checks the result by turning the
 * indices back into RGB. The tests cover the number of colours, pictures that already have few
 * enough, colours the caller wants kept, and the effect of error diffusion on the mean brightness.
 * Pictures are small, so expected values can be worked out by hand.
 */
#include "core/codecs/palette_reduction.h"

#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

// The colours an indexed picture shows, as RGB pixels.
std::vector<uint8_t> Expand(const IndexedImage& image) {
    std::vector<uint8_t> rgb;
    for (uint8_t index : image.indices) {
        const Rgb color = image.palette[index];
        rgb.insert(rgb.end(), {color.red, color.green, color.blue});
    }
    return rgb;
}

TEST(PaletteReductionTest, EveryDepthAndDitheringStaysWithinItsColours) {
    const std::vector<uint8_t> photo = test::DrawPhotoLikePicture(40, 30);
    for (int32_t bits : {1, 2, 4, 8}) {
        for (Dithering dithering : {Dithering::NearestColor, Dithering::ErrorDiffusion}) {
            const std::optional<IndexedImage> image =
                ReduceToPalette(photo, 40, 30, bits, dithering);
            ASSERT_TRUE(image) << bits;
            EXPECT_TRUE(image->IsValid()) << bits;
            // The palette has its full size, 2, 4, 16 or 256 entries, even if the picture uses
            // fewer.
            EXPECT_EQ(image->palette.size(), std::size_t{1} << bits);
            EXPECT_LE(test::CountDistinctColors(Expand(*image)), std::size_t{1} << bits);
        }
    }
}

TEST(PaletteReductionTest, FewColoursAreKeptExactlyAndUnusedEntriesCopyTheFirst) {
    std::vector<uint8_t> rgb = test::FilledPixels(2, 2, Rgb{10, 20, 30});
    // Changing the red of the second pixel makes two colours, which fit into 16 entries. With
    // exact matches there is no error to spread, so even error diffusion must return the same
    // pixels.
    rgb[3] = 200;
    const std::optional<IndexedImage> image =
        ReduceToPalette(rgb, 2, 2, 4, Dithering::ErrorDiffusion);
    ASSERT_TRUE(image);
    EXPECT_EQ(Expand(*image), rgb);
    EXPECT_EQ(image->palette[15], image->palette[0]);
}

TEST(PaletteReductionTest, KeptColoursStayExact) {
    std::vector<uint8_t> rgb = test::DrawPhotoLikePicture(16, 16);
    const std::vector<uint8_t> white{255, 255, 255};
    const std::vector<uint8_t> black{0, 0, 0};
    // White goes into the first pixel and black into the last, so the index of each kept colour
    // can be read at a known place.
    std::copy(white.begin(), white.end(), rgb.begin());
    std::copy(black.begin(), black.end(), rgb.end() - 3);
    const std::optional<IndexedImage> image =
        ReduceToPalette(rgb, 16, 16, 1, Dithering::NearestColor,
                        {MakeColorRef(255, 255, 255), MakeColorRef(0, 0, 0)});
    ASSERT_TRUE(image);
    // At 1 bit the two kept colours fill the palette, in the order they were given.
    EXPECT_EQ(image->palette, (std::vector<Rgb>{{255, 255, 255}, {0, 0, 0}}));
    EXPECT_EQ(image->indices.front(), 0);
    EXPECT_EQ(image->indices.back(), 1);
}

// Averages over all channel bytes and needs at least one value, as it divides by their number.
double MeanOf(const std::vector<uint8_t>& values) {
    double sum = 0;
    for (uint8_t value : values) {
        sum += value;
    }
    return sum / static_cast<double>(values.size());
}

TEST(PaletteReductionTest, ErrorDiffusionKeepsTheMeanWhereNearestColourCannot) {
    // Dark grey with one white and one black pixel, reduced to exactly white and black.
    std::vector<uint8_t> grey = test::FilledPixels(32, 32, Rgb{64, 64, 64});
    std::fill_n(grey.begin(), 3, 255);
    std::fill_n(grey.end() - 3, 3, 0);
    const KeptColors blackAndWhite{MakeColorRef(255, 255, 255), MakeColorRef(0, 0, 0)};
    const std::optional<IndexedImage> nearest =
        ReduceToPalette(grey, 32, 32, 1, Dithering::NearestColor, blackAndWhite);
    const std::optional<IndexedImage> diffused =
        ReduceToPalette(grey, 32, 32, 1, Dithering::ErrorDiffusion, blackAndWhite);
    ASSERT_TRUE(nearest && diffused);
    // Nearest colour turns every 64 into black, so one white pixel of 1024 is left and the mean is
    // about 0.25. Diffusion carries the error on and makes about a quarter of the pixels white,
    // which keeps the mean near 64.
    EXPECT_LT(MeanOf(Expand(*nearest)), 2.0);
    EXPECT_NEAR(MeanOf(Expand(*diffused)), MeanOf(grey), 4.0);
}

TEST(PaletteReductionTest, RefusesOtherDepthsAndShortPixels) {
    const std::vector<uint8_t> rgb = test::FilledPixels(2, 2, Rgb{1, 2, 3});
    EXPECT_FALSE(ReduceToPalette(rgb, 2, 2, 3, Dithering::NearestColor));
    EXPECT_FALSE(ReduceToPalette(rgb, 2, 2, 24, Dithering::NearestColor));
    // A 3 × 2 picture needs 18 bytes, and these pixels have only 12.
    EXPECT_FALSE(ReduceToPalette(rgb, 3, 2, 8, Dithering::NearestColor));
}

}  // namespace
}  // namespace tarveny
