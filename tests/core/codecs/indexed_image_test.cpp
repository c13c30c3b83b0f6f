/*
 * Checks how an indexed picture packs its rows into bits and which pictures count as valid, both
 * on one 5 × 2 picture of two bits per pixel.
 */
#include "core/codecs/indexed_image.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

IndexedImage TwoBitImage() {
    IndexedImage image;
    image.width = 5;
    image.height = 2;
    image.bitsPerPixel = 2;
    image.palette.resize(4);
    image.indices = {0, 1, 2, 3, 1, 3, 3, 3, 3, 3};
    return image;
}

TEST(IndexedImageTest, PacksRowsFromTheHighBits) {
    const IndexedImage image = TwoBitImage();
    EXPECT_EQ(image.MinimalRowLength(), 2u);
    // Five pixels take 10 bits, so 2 bytes; the third is zero padding. Indices 0, 1, 2, 3 make
    // 00011011 and the fifth starts the next byte.
    EXPECT_EQ(image.PackRows(3),
              (std::vector<uint8_t>{0b00011011, 0b01000000, 0, 0xFF, 0b11000000, 0}));
}

TEST(IndexedImageTest, ValidityNeedsTheSizeThePaletteAndIndicesInside) {
    EXPECT_TRUE(TwoBitImage().IsValid());
    IndexedImage shortIndices = TwoBitImage();
    shortIndices.indices.pop_back();
    IndexedImage smallPalette = TwoBitImage();
    smallPalette.palette.resize(3);
    IndexedImage indexOutside = TwoBitImage();
    indexOutside.indices[0] = 4;
    // The palette grows to 8 so that only the depth is wrong.
    IndexedImage threeBits = TwoBitImage();
    threeBits.bitsPerPixel = 3;
    threeBits.palette.resize(8);
    IndexedImage empty;
    empty.width = 0;
    for (const IndexedImage& image : {shortIndices, smallPalette, indexOutside, threeBits, empty}) {
        EXPECT_FALSE(image.IsValid());
    }
}

}  // namespace
}  // namespace tarveny
