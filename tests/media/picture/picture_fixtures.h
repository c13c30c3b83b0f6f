#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/color/color_ref.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny::test {

// Pictures drawn in code for the pixel-operation tests.

// Makes the picture a still picture of width × height pixels of one colour.
inline void MakeSolid(Picture& picture, int32_t width, int32_t height, Rgb color) {
    std::vector<uint8_t> block;
    block.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int32_t i = 0; i < width * height; ++i) {
        block.insert(block.end(), {color.red, color.green, color.blue});
    }
    picture.SetPixels(std::move(block), width, height);
}

// Makes the picture a still picture of noise (NoisePixels with the seed).
inline void MakeNoise(Picture& picture, int32_t width, int32_t height, uint32_t seed) {
    picture.SetPixels(NoisePixels(width, height, seed), width, height);
}

// A picture of noise and an untouched copy of it, to compare what an operation did.
struct NoisePicture {
    NoisePicture(int32_t width, int32_t height, uint32_t seed) {
        MakeNoise(picture, width, height, seed);
        original.CopyFrom(picture, FrameCopy::CurrentOnly);
    }

    bool IsUnchanged() const { return PixelBytes(picture) == PixelBytes(original); }

    Picture picture;
    Picture original;
};

inline Rgb PixelAt(const Picture& picture, int32_t x, int32_t y) {
    const uint8_t* pixel =
        picture.GetPixels() + (static_cast<std::size_t>(y) * picture.GetWidth() + x) * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

inline void SetPixel(Picture& picture, int32_t x, int32_t y, Rgb color) {
    uint8_t* pixel = picture.GetPixels() + (static_cast<std::size_t>(y) * picture.GetWidth() + x) * 3;
    pixel[0] = color.red;
    pixel[1] = color.green;
    pixel[2] = color.blue;
}

// Every pixel of the picture has the colour.
inline bool IsSolid(const Picture& picture, Rgb color) {
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            if (PixelAt(picture, x, y) != color) {
                return false;
            }
        }
    }
    return picture.HasPixels();
}

// Everything a refused or stopped operation must leave as it was.
struct PictureState {
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameCount = 0;
    int32_t currentFrame = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> frames;

    static PictureState Of(const Picture& picture) {
        PictureState state{picture.GetWidth(), picture.GetHeight(), picture.GetFrameCount(),
                           picture.GetCurrentFrame(), PixelBytes(picture), {}};
        if (picture.GetFramesBuffer() != nullptr) {
            const std::size_t bytes = static_cast<std::size_t>(picture.GetFrameCount()) *
                                      picture.GetWidth() * picture.GetHeight() * 3;
            state.frames.assign(picture.GetFramesBuffer(), picture.GetFramesBuffer() + bytes);
        }
        return state;
    }
    bool operator==(const PictureState&) const = default;
};

// While alive, ReportProgress on this thread answers true for the first `rows` calls and
// false from then on, counting the calls.
class StopAfterRows {
  public:
    explicit StopAfterRows(int32_t rows)
        : hook_([this, rows](std::string_view, double) { return ++calls_ <= rows; }) {}

    int32_t Calls() const { return calls_; }

  private:
    int32_t calls_ = 0;
    ScopedProgressHook hook_;
};

}  // namespace tarveny::test
