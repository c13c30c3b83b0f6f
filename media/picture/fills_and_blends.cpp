/*
 * Fills, blends and composes pictures byte by byte, three bytes to a pixel. The fills and blends
 * work in place, three of the blends through CombineBytes with a formula of their own, while both
 * compose functions hand their layers to ComposeLayers, which writes an alpha and a colour
 * picture. The fills and ComposeLayers make their checks before the first write, so a refusal
 * leaves the bytes as they were. For an animation, the fills and the subtraction also carry the
 * result into the stored frames.
 */
#include "media/picture/fills_and_blends.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

void FillBlock(std::span<uint8_t> block, Rgb color) {
    for (std::size_t i = 0; i + 2 < block.size(); i += 3) {
        WritePixel(block.data() + i, color);
    }
}

// The frame goes back into the frames block of an animation, so that it survives the
// next frame change.
void StoreCurrentFrame(Picture& picture) {
    if (picture.GetFrameCount() > 1) {
        picture.StoreFrame(picture.GetCurrentFrame());
    }
}

// Applies combine(a, b) to each byte of the picture and the same byte of the other picture.
template <typename Combine>
bool CombineBytes(Picture& picture, const Picture& other, Combine combine) {
    return ChangeWithPixelsOf(picture, other,
                              [&](uint8_t* pixel, const uint8_t* otherPixel, std::size_t) {
                                  for (std::size_t c = 0; c < 3; ++c) {
                                      // The cast keeps the low byte, so a result below zero wraps:
                                      // 10 - 20 is stored as 246.
                                      pixel[c] = static_cast<uint8_t>(combine(pixel[c], otherPixel[c]));
                                  }
                              });
}

// Takes at most three layers, the size of the arrays below, listed from the bottom up: a layer is
// weakened by the opacity of those above it.
bool ComposeLayers(Picture& outAlpha, Picture& outColor, std::span<const PictureLayer> layers) {
    const auto hasOutSize = [&](const PixelSource& source) {
        return !source.IsEmpty() && source.HasSizeOf(outAlpha);
    };
    std::vector<PixelSource> alphas;
    std::vector<PixelSource> colors;
    alphas.reserve(layers.size());
    colors.reserve(layers.size());
    for (const PictureLayer& layer : layers) {
        alphas.emplace_back(layer.alpha);
        colors.emplace_back(layer.color);
        if (!hasOutSize(alphas.back()) || !hasOutSize(colors.back())) {
            return false;
        }
    }
    if (outColor.GetWidth() != outAlpha.GetWidth() ||
        outColor.GetHeight() != outAlpha.GetHeight()) {
        return false;
    }
    const std::span<uint8_t> alphaOut = EditablePixels(outAlpha);
    const std::span<uint8_t> colorOut = EditablePixels(outColor);
    if (alphaOut.empty() || colorOut.empty()) {
        return false;
    }
    constexpr float kByteWeight = 0.003921569f;
    // Each output pixel is written after its inputs were read, so an output may also be one
    // of the layers.
    for (std::size_t i = 0; i < alphaOut.size(); i += 3) {
        // A missing third layer is a3 = 0 and c3 = 0: (x)(1 − 0) + 0 leaves the two-layer
        // sum exactly as it is.
        float a[3] = {0, 0, 0};
        for (std::size_t k = 0; k < layers.size(); ++k) {
            // An alpha picture holds its value in the first byte of a pixel; a full 255 becomes
            // about 1.
            a[k] = alphas[k].Bytes()[i] * kByteWeight;
        }
        // The layers' transparencies multiply: two alphas of 0.5 give 1 - 0.25 = 0.75. The clamp
        // takes up rounding.
        const float opacity = std::clamp(1 - (1 - a[0]) * (1 - a[1]) * (1 - a[2]), 0.0f, 1.0f);
        for (std::size_t c = 0; c < 3; ++c) {
            float layerColor[3] = {0, 0, 0};
            for (std::size_t k = 0; k < layers.size(); ++k) {
                layerColor[k] = colors[k].Bytes()[i + c];
            }
            float sum = ((a[0] * (1 - a[1]) * layerColor[0] + a[1] * layerColor[1]) * (1 - a[2])) +
                        a[2] * layerColor[2];
            // The sum is already weighted by alpha, so dividing by the opacity gives the plain
            // colour: 200 under 100, both at 0.5, sum to 100 and give about 133. Zero opacity has
            // no colour and would divide by zero.
            colorOut[i + c] = opacity > 0 ? ToChannel(sum / opacity) : 0;
        }
        alphaOut[i] = ToChannel(opacity * 255);
    }
    return true;
}

}  // namespace

bool FillWithFillColor(Picture& picture, FrameCopy frames) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const Rgb color = ToRgb(picture.GetFillColor());
    FillBlock(pixels, color);
    if (picture.GetFrameCount() > 1) {
        if (frames == FrameCopy::AllFrames) {
            // The frames lie one after another, each the size of the current one, so a single run
            // covers them all.
            FillBlock({picture.GetFramesBuffer(), pixels.size() * picture.GetFrameCount()}, color);
        } else {
            StoreCurrentFrame(picture);
        }
    }
    picture.MarkChanged();
    return true;
}

bool FillAllButColor(Picture& picture, ColorRef key) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const Rgb keyColor = ToRgb(key);
    const Rgb fill = ToRgb(picture.GetFillColor());
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        // All three channels must match exactly; a pixel one step off the key is filled.
        if (ReadPixel(&pixels[i]) != keyColor) {
            WritePixel(&pixels[i], fill);
        }
    }
    StoreCurrentFrame(picture);
    picture.MarkChanged();
    return true;
}

bool SubtractPixels(Picture& picture, const Picture& other) {
    if (!CombineBytes(picture, other, [](int a, int b) { return a - b; })) {
        return false;
    }
    StoreCurrentFrame(picture);
    return true;
}

// Multiplies the distances from white: 100 and 200 give 255 - 155 · 55 / 255 = 222, the division
// cutting 33.4 to 33. A black byte in the other picture changes nothing.
bool ScreenBlend(Picture& picture, const Picture& other) {
    return CombineBytes(picture, other,
                        [](int a, int b) { return 255 - (255 - a) * (255 - b) / 255; });
}

// 100 and 200 give 78; 255 in the other picture keeps the byte and 0 makes it black.
bool MultiplyBlend(Picture& picture, const Picture& other) {
    return CombineBytes(picture, other, [](int a, int b) { return a * b / 255; });
}

bool ComposeTwoLayers(Picture& outAlpha, Picture& outColor, const PictureLayer& layer1,
                      const PictureLayer& layer2) {
    const PictureLayer layers[] = {layer1, layer2};
    return ComposeLayers(outAlpha, outColor, layers);
}

bool ComposeThreeLayers(Picture& outAlpha, Picture& outColor, const PictureLayer& layer1,
                        const PictureLayer& layer2, const PictureLayer& layer3) {
    const PictureLayer layers[] = {layer1, layer2, layer3};
    return ComposeLayers(outAlpha, outColor, layers);
}

bool BlendOverCheckerboard(Picture& picture, float alpha) {
    if (!std::isfinite(alpha)) {
        return false;
    }
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Squares of 25 pixels: (0, 0) lies on 150, (25, 0) on 128 and (25, 25) on 150 again.
            // At alpha 0.5 a byte of 200 on 150 becomes 175.
            const float board = (x / 25 + y / 25) % 2 == 1 ? 128.0f : 150.0f;
            uint8_t* pixel = &pixels[PixelOffset(x, y, width)];
            for (std::size_t c = 0; c < 3; ++c) {
                pixel[c] = ToChannel((1 - alpha) * board + alpha * pixel[c]);
            }
        }
    }
    return true;
}

}  // namespace tarveny
