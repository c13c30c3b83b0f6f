#pragma once

#include <cstdint>

#include "core/codecs/decoded_image.h"
#include "core/codecs/palette_reduction.h"
#include "core/color/color_ref.h"

namespace tarveny {

// The box a picture is fitted into while it loads. A side below 1 (callers pass -1) means
// the picture's own size.
struct FitBox {
    int32_t width = -1;
    int32_t height = -1;

    bool IsGiven() const { return width >= 1 && height >= 1; }
};

// Whether a picture smaller than its box grows to fill it.
enum class Enlarge { No = 1, Yes };

// How a JPEG file is decoded: in full, or fast (the fast inverse DCT and plain chroma
// upsampling) for thumbnails.
enum class JpegLoading { Full = 1, Thumbnail };

struct PictureLoadOptions {
    FitBox box = {};
    // All frames of a GIF or pages of a TIFF, or only the first.
    FrameSelection frames = FrameSelection::All;
    Enlarge enlarge = Enlarge::No;
    JpegLoading jpeg = JpegLoading::Full;
};

// What a loader tells of the file it read.
struct LoadedFileInfo {
    // The size in the file, before fitting.
    int32_t width = 0;
    int32_t height = 0;
    // The file holds two frames or more.
    bool animated = false;
};

// What Picture::SaveFile passes to the saver of each format.
struct PictureSaveOptions {
    int32_t jpegQuality = 80;
    int32_t bmpBitsPerPixel = 24;
    int32_t tgaBitsPerPixel = 24;
    int32_t pcxBitsPerPixel = 24;
    int32_t pngBitsPerPixel = 24;
    Dithering bmpDithering = Dithering::NearestColor;
    Dithering tgaDithering = Dithering::NearestColor;
    Dithering pcxDithering = Dithering::NearestColor;
    Dithering pngDithering = Dithering::NearestColor;
    // The colours a PNG palette keeps exactly.
    KeptColors pngKeptColors{MakeColorRef(255, 255, 255), MakeColorRef(0, 0, 0)};
};

// PNG palettes may be chosen from a copy of the picture smoothed by a median filter of
// radius 2, which removes the noise that would otherwise take palette entries.
enum class PaletteSmoothing { None = 1, MedianFirst };

// After a successful SaveFileAndDropFrames.
enum class AfterSave { KeepFrames = 1, DropFrames };

}  // namespace tarveny
