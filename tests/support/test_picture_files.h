#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/color/color_ref.h"

namespace tarveny::test {

// Picture files made at test time by the formats' own libraries (giflib, libtiff, libpng),
// so that the project's readers are tested on files their own writers did not make.
// Every maker throws std::runtime_error when its library refuses the fixture.

struct GifFrameFixture {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    // width × height palette indices, top row first (the maker interlaces them itself).
    std::vector<uint8_t> indices{};
    // Empty: the frame uses the global colour table. A power of two, 2 to 256 colours.
    std::vector<Rgb> localColors{};
    // Hundredths of a second; with disposal and transparency written as a graphic control
    // extension when any of the three is set.
    int delay = 0;
    int disposal = 0;
    int transparentIndex = -1;
    bool interlaced = false;
};

struct GifFixture {
    int width = 1;
    int height = 1;
    // Empty: no global colour table. A power of two, 2 to 256 colours.
    std::vector<Rgb> globalColors{};
    int backgroundIndex = 0;
    // Written as the NETSCAPE2.0 extension when given.
    std::optional<int> loopCount{};
    std::vector<GifFrameFixture> frames{};
};

std::vector<uint8_t> MakeTestGif(const GifFixture& fixture);

struct TiffPageFixture {
    int width = 1;
    int height = 1;
    // 1 (grey) or 3 (RGB).
    int samplesPerPixel = 3;
    // 8 or 16; 16-bit samples are given in the machine's order.
    int bitsPerSample = 8;
    // width × height × samples values of bitsPerSample bits, top row first.
    std::vector<uint8_t> samples{};
};

// One page a fixture, uncompressed.
std::vector<uint8_t> MakeTestTiff(const std::vector<TiffPageFixture>& pages);

struct PngFixture {
    int width = 1;
    int height = 1;
    // A PNG_COLOR_TYPE_* value and a bit depth the type allows.
    int colorType = 2;
    int bitDepth = 8;
    bool interlaced = false;
    // The rows as PNG stores them (samples packed from the high bits, 16-bit samples big
    // endian), each row rounded up to whole bytes, top row first.
    std::vector<uint8_t> rows{};
    std::vector<Rgb> palette{};
    // The tRNS chunk's alpha values of the palette entries, when given.
    std::vector<uint8_t> paletteAlpha{};
};

std::vector<uint8_t> MakeTestPng(const PngFixture& fixture);

// A photo-like RGB picture (width × height × 3 bytes, top row first): smooth gradients,
// a fine texture and noise, the same for the same seed. JPEG of it compresses as photos do.
std::vector<uint8_t> DrawPhotoLikePicture(int width, int height, uint32_t seed = 1);

}  // namespace tarveny::test
