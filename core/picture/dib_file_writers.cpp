/*
 * Writes packed bitmaps to disc as JPEG or BMP files. The JPEG path converts the bitmap to upright
 * RGB rows, encodes them in memory and only then opens the file, so bad input never touches the
 * disc. Kept rows, owned by the caller, carry the previous frame from one call to the next, and
 * whether they are empty decides if a frame counts as the first.
 */
#include "core/picture/dib_file_writers.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/files/stdio_file.h"
#include "core/picture/device_independent_bitmap.h"
#include "core/picture/dib_rgb_rows.h"

namespace tarveny {
namespace {

bool DibWriterFail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Makes the kept rows when there are none yet; true when this is the first frame.
bool PrepareKeptRows(std::span<const uint8_t> dib, KeptRgbRows& kept) {
    if (!kept.rows.empty()) {
        return false;
    }
    DibLayout layout;
    std::string ignored;
    // On a bad layout the rows stay empty; DibToRgbRows then meets the same fault and reports it
    // to the caller.
    if (ReadDibLayout(dib, layout, ignored)) {
        kept.rows.assign(static_cast<std::size_t>(layout.height),
                         std::vector<uint8_t>(static_cast<std::size_t>(layout.width) * 3));
    }
    return true;
}

// The file written whole, or removed (a device such as /dev/full is left alone).
bool WriteJpegFile(const std::string& path, std::span<const uint8_t> jpeg, std::string& error) {
    StdioFile file = OpenStdioFile(path, "wb");
    if (file == nullptr) {
        return DibWriterFail(error, "Cannot open " + path);
    }
    const bool written = WriteAll(file.get(), jpeg.data(), jpeg.size());
    // Closing comes first in the test so that the file is closed even after a failed write;
    // buffered bytes may also fail only at this point.
    if (CloseStdioFile(file) && written) {
        return true;
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) {
        std::filesystem::remove(path, ignored);
    }
    return DibWriterFail(error, "Cannot write " + path);
}

}  // namespace

bool WriteDibAsJpeg(std::span<const uint8_t> dib, int32_t quality, const std::string& path,
                    std::string& error, KeptRgbRows* kept) {
    error.clear();
    if (quality < 0 || quality > 100 || dib.empty() || path.empty()) {
        return DibWriterFail(error, "Invalid input data");
    }
    const bool firstFrame = kept == nullptr || PrepareKeptRows(dib, *kept);
    std::vector<uint8_t> rgb;
    if (!DibToRgbRows(dib, rgb, error, kept, firstFrame)) {
        return false;
    }
    DibLayout layout;
    // Cannot fail here, as DibToRgbRows has already accepted the same block; it is read again for
    // the width and height.
    ReadDibLayout(dib, layout, error);
    const std::vector<uint8_t> jpeg = JpegCodec::Encode(rgb, layout.width, layout.height, quality);
    if (jpeg.empty()) {
        return DibWriterFail(error, "Invalid input data");
    }
    return WriteJpegFile(path, jpeg, error);
}

bool WriteDibAsBmp(const std::string& path, std::span<const uint8_t> dib) {
    return DibToBmpFile(path, dib);
}

}  // namespace tarveny
