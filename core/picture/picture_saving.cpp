// Saving and encoding pictures. Savers read the pixels (unpacked into a scratch block when
// packed) and encode from copies, so the picture is never changed, and write through a
// temporary file that replaces the target only when everything was written.
#include "core/picture/picture.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/codecs/jpeg_codec.h"
#include "core/codecs/palette_reduction.h"
#include "core/codecs/pcx_codec.h"
#include "core/codecs/png_codec.h"
#include "core/codecs/tga_codec.h"
#include "core/codecs/tiff_codec.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/picture/bmp_file.h"
#include "core/picture/median_kernel.h"
#include "core/picture/picture_file_types.h"
#include "core/picture/pixel_rows.h"
#include "core/progress_hooks.h"

namespace tarveny {
namespace {

constexpr int32_t kTrueColorBits = 24;
constexpr int32_t kPngSmoothingRadius = 2;

// Empty bytes count as a failed encoding: nothing is written, and an existing file at the path
// stays as it was.
bool WriteEncoded(const std::string& path, const std::vector<uint8_t>& bytes,
                  FileDurability durability = FileDurability::Synced) {
    return !bytes.empty() && WriteFileSafely(path, bytes, durability);
}

bool IsOneOf(int32_t bits, std::initializer_list<int32_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), bits) != allowed.end();
}

// The pixels a saver hands to a codec.
struct PixelsToSave {
    // Only a view: the scratch block or smoothed copy behind it must live until the save returns.
    std::span<const uint8_t> rgb;
    int32_t width;
    int32_t height;
};

// Writes the pixels as the codec's true-colour file, or reduced to a palette at one of
// the indexed depths it writes; any other depth gives false.
template <typename Codec>
bool SaveWithCodec(const std::string& path, const PixelsToSave& pixels, int32_t bitsPerPixel,
                   std::initializer_list<int32_t> indexedDepths, Dithering dithering,
                   const KeptColors& kept = {}) {
    // PlainPixels gives an empty span for a picture without pixels or a block that fails to
    // unpack; both end here as a failed save.
    if (pixels.rgb.empty()) {
        return false;
    }
    if (bitsPerPixel == kTrueColorBits) {
        return WriteEncoded(path, Codec::EncodeRgb(pixels.rgb, pixels.width, pixels.height));
    }
    // Checked before the costly reduction: with {1, 8}, a depth of 4 returns false and writes
    // nothing.
    if (!IsOneOf(bitsPerPixel, indexedDepths)) {
        return false;
    }
    const std::optional<IndexedImage> image =
        ReduceToPalette(pixels.rgb, pixels.width, pixels.height, bitsPerPixel, dithering, kept);
    return image && WriteEncoded(path, Codec::EncodeIndexed(*image));
}

std::string PaddedNumber(int32_t number, std::size_t digits) {
    std::string text = std::to_string(number);
    // Both sizes are unsigned, so they are compared before subtracting; otherwise a number longer
    // than digits would wrap round to a huge count of zeros. With digits 3, 7 becomes 007 and 1234
    // stays 1234.
    return std::string(digits > text.size() ? digits - text.size() : 0, '0') + text;
}

}  // namespace

// Chooses the format from the path's extension alone and passes on that format's options. An
// extension outside the list, or a picture without pixels, counts as a failed save. Unlike the
// savers it calls, it is not const, because a failure may set errorText_.
bool Picture::SaveFile(const std::string& path, const PictureSaveOptions& options) {
    bool saved = false;
    const std::string extension = GetExtension(path);
    if (!HasPixels()) {
        saved = false;
    } else if (extension == "jpg" || extension == "jif" || extension == "jpeg") {
        saved = SaveJpegFile(path, options.jpegQuality);
    } else if (extension == "png") {
        saved = SavePngFile(path, options.pngBitsPerPixel, options.pngDithering,
                            PaletteSmoothing::None, options.pngKeptColors);
    } else if (extension == "pcx") {
        saved = SavePcxFile(path, options.pcxBitsPerPixel, options.pcxDithering);
    } else if (extension == "tga") {
        saved = SaveTgaFile(path, options.tgaBitsPerPixel, options.tgaDithering);
    } else if (extension == "bmp") {
        saved = SaveBmpFile(path, options.bmpBitsPerPixel, options.bmpDithering);
    }
    // A text already in errorText_ is kept; this general one only fills the gap.
    if (!saved && errorText_.empty()) {
        errorText_ = "Cannot create file. Make sure the file is not read only.";
    }
    return saved;
}

bool Picture::SaveFileAndDropFrames(const std::string& path, AfterSave after,
                                    const PictureSaveOptions& options) {
    if (!SaveFile(path, options)) {
        return false;
    }
    // Reached only after a successful save, so a failed one does not cost the picture its frames.
    if (after == AfterSave::DropFrames) {
        DropFrames();
    }
    return true;
}

bool Picture::SaveJpegFile(const std::string& path, int32_t quality, FileDurability durability) const {
    return WriteEncoded(path, EncodeJpeg(quality), durability);
}

std::vector<uint8_t> Picture::EncodeJpeg(int32_t quality) const {
    std::vector<uint8_t> scratch;
    return JpegCodec::Encode(PlainPixels(scratch), width_, height_, quality);
}

bool Picture::SaveBmpFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering,
                          FileDurability durability) const {
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> pixels = PlainPixels(scratch);
    if (pixels.empty() || !IsOneOf(bitsPerPixel, {1, 4, 8, kTrueColorBits})) {
        return false;
    }
    if (bitsPerPixel == kTrueColorBits) {
        return BmpFile().Write24FromPicturePixels(path, pixels, width_, height_, durability);
    }
    std::optional<IndexedImage> image =
        ReduceToPalette(pixels, width_, height_, bitsPerPixel, dithering);
    if (!image) {
        return false;
    }
    // Bitmap rows run bottom to top, so the reduced indices are flipped in place before writing.
    // The true-colour path above passes its pixels unflipped.
    FlipVertical(image->indices, width_, height_);
    return BmpFile().WriteIndexed(path, image->indices, width_, height_, bitsPerPixel,
                                  image->palette, durability);
}

bool Picture::SaveTgaFile(const std::string& path, int32_t bitsPerPixel,
                          Dithering dithering) const {
    std::vector<uint8_t> scratch;
    return SaveWithCodec<TgaCodec>(path, {PlainPixels(scratch), width_, height_}, bitsPerPixel, {8},
                                   dithering);
}

bool Picture::SavePcxFile(const std::string& path, int32_t bitsPerPixel,
                          Dithering dithering) const {
    std::vector<uint8_t> scratch;
    return SaveWithCodec<PcxCodec>(path, {PlainPixels(scratch), width_, height_}, bitsPerPixel,
                                   {1, 8}, dithering);
}

bool Picture::SavePngFile(const std::string& path, int32_t bitsPerPixel, Dithering dithering,
                          PaletteSmoothing smoothing, const KeptColors& kept) const {
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> pixels = PlainPixels(scratch);
    std::vector<uint8_t> smoothed;
    // The median filter runs only ahead of a palette reduction; a 24-bit save keeps the exact
    // pixels.
    if (smoothing == PaletteSmoothing::MedianFirst && bitsPerPixel != kTrueColorBits &&
        !pixels.empty()) {
        // The filter writes to a second buffer because pixels may view the picture's own data,
        // which a const save must not change.
        smoothed.resize(pixels.size());
        if (!ApplyMedianKernel(pixels, smoothed, width_, height_, kPngSmoothingRadius)) {
            return false;
        }
    }
    return SaveWithCodec<PngCodec>(path, {smoothed.empty() ? pixels : smoothed, width_, height_},
                                   bitsPerPixel, {1, 2, 4, 8}, dithering, kept);
}

bool Picture::SaveMultiPageTiff(const std::string& path) const {
    // Valid frames become one page each; otherwise the current pixels are written as a single
    // page.
    if (HasValidFrames()) {
        return WriteEncoded(path, TiffCodec::EncodePages(frames_, width_, height_, frameCount_));
    }
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> pixels = PlainPixels(scratch);
    return !pixels.empty() &&
           WriteEncoded(path, TiffCodec::EncodePages(pixels, width_, height_, 1));
}

// Writes each frame to its own numbered file, carrying on after a failed one. The result is true
// only if all were saved; a refused progress report returns false at once, leaving earlier files
// and report entries in place.
bool Picture::SaveFramesAsFiles(const std::string& path, std::string& report,
                                std::vector<std::string>* fileNames) const {
    if (!HasPixels()) {
        return false;
    }
    // A still picture (frame count 0 or 1) is written as frame 0.
    const int32_t frameCount = HasValidFrames() ? frameCount_ : 1;
    // The width comes from the frame count, so 10 frames give 00 to 09 and the names sort in frame
    // order.
    const std::size_t digits = std::to_string(frameCount).size();
    const std::string stem = RemoveExtension(path);
    const std::string extension = GetExtensionAsWritten(path);
    bool allSaved = true;
    for (int32_t i = 0; i < frameCount; ++i) {
        // Progress runs from 0 to just under 1: with 4 frames, 0, 0.25, 0.5 and 0.75.
        if (!ReportProgress("Processing frame " + std::to_string(i + 1),
                            static_cast<double>(i) / frameCount)) {
            return false;
        }
        const std::string name = stem + PaddedNumber(i, digits) + "." + extension;
        // Works on a separate Picture, since this method is const and SaveFile is not; the source
        // also keeps its current frame.
        Picture frame;
        if (HasValidFrames()) {
            frame.CopyFrameOf(*this, i);
        } else {
            frame.CopyFrom(*this, FrameCopy::CurrentOnly);
        }
        // Uses the default save options. Any error text stays in the temporary frame, so the
        // caller learns of a failure through report and the result.
        const bool saved = frame.SaveFile(name);
        if (saved) {
            report += "          SUCCESSFULL: Image " + name + " is created!|";
            if (fileNames != nullptr) {
                fileNames->push_back(name);
            }
        } else {
            report += "          ERROR: Cannot save image " + name + "!|";
        }
        allSaved = allSaved && saved;
    }
    return allSaved;
}

}  // namespace tarveny
