#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/codecs/indexed_image.h"
#include "core/color/color_ref.h"

namespace tarveny {

// How pixels are mapped onto a palette: each to its nearest colour, or with Floyd-Steinberg
// error diffusion (the error of each pixel spread 7/16 right, 3/16 down left, 5/16 down,
// 1/16 down right).
enum class Dithering { NearestColor = 1, ErrorDiffusion };

// Colours a palette keeps exactly when the picture holds them.
struct KeptColors {
    std::optional<ColorRef> first;
    std::optional<ColorRef> second;
};

// Reduces width × height RGB pixels (top row first) to 2^bits colours: ColorQuantizer's
// median cut chooses the palette (keeping the given colours), the entries it leaves
// unused are copies of entry 0, and every pixel is mapped onto the palette. Nullopt for
// bits other than 1, 2, 4 or 8, or pixels that do not hold the size. The quantizer
// reports "Generating optimal palette" through the progress hooks.
std::optional<IndexedImage> ReduceToPalette(std::span<const uint8_t> rgb, int32_t width,
                                            int32_t height, int32_t bitsPerPixel,
                                            Dithering dithering, const KeptColors& kept = {});

}  // namespace tarveny
