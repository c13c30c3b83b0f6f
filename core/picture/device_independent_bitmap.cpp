/*
 * Builds packed 24-bit bitmaps from pictures and puts a file header in front of packed bitmaps to
 * make BMP files. The stages chain: BitmapToDib output can go to DibToBmpMemory, whose result
 * DibToBmpFile hands to the safe writer. An empty vector is the failure signal between them, so
 * each caller tests for it.
 */
#include "core/picture/device_independent_bitmap.h"

#include "core/codecs/bmp_layout.h"
#include "core/files/safe_file_writer.h"
#include "core/picture/picture.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

void Put16(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Built from two low-byte-first halves, so the stored order does not depend on the host's byte
// order.
void Put32(std::vector<uint8_t>& out, std::size_t at, uint32_t value) {
    Put16(out, at, value);
    Put16(out, at + 2, value >> 16);
}

uint32_t Get32(std::span<const uint8_t> bytes, std::size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::vector<uint8_t> BitmapToDib(const Picture& picture) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    if (!picture.HasPixels()) {
        return {};
    }
    const std::vector<uint8_t> pixels = picture.GetUnpackedPixels();
    const int64_t rowLength = DibRowLength(width, 24);
    std::vector<uint8_t> dib(kBmpInfoHeaderSize + static_cast<std::size_t>(rowLength * height), 0);
    // This view points into dib's own storage, so dib must not be resized while rows is in use.
    const std::span<uint8_t> rows = std::span(dib).subspan(kBmpInfoHeaderSize);
    if (!CopyBetweenPlainAndBitmapRows(pixels, int64_t{width} * 3, rows, rowLength, width, height)) {
        return {};
    }
    Put32(dib, 0, kBmpInfoHeaderSize);
    Put32(dib, 4, static_cast<uint32_t>(width));
    Put32(dib, 8, static_cast<uint32_t>(height));
    Put16(dib, 12, 1);   // planes
    Put16(dib, 14, 24);  // bits a pixel; compression 0 (BI_RGB)
    Put32(dib, 20, static_cast<uint32_t>(rows.size()));
    return dib;
}

std::vector<uint8_t> DibToBmpMemory(std::span<const uint8_t> dib) {
    if (dib.size() < kBmpInfoHeaderSize) {
        return {};
    }
    const uint32_t headerSize = Get32(dib, 0);
    const uint32_t bits = uint32_t{dib[14]} | uint32_t{dib[15]} << 8;
    const uint64_t colourTable = bits <= 8 ? (uint64_t{1} << bits) * kBmpPaletteEntrySize : 0;
    // A 40-byte header gives 14 + 40 = 54 at 24 bits, and 14 + 40 + 1024 = 1078 at 8 bits. The
    // 64-bit sum cannot wrap, even for a huge header size.
    const uint64_t pixelOffset = kBmpFileHeaderSize + uint64_t{headerSize} + colourTable;
    const uint64_t fileSize = kBmpFileHeaderSize + uint64_t{dib.size()};
    // The file header stores the size in 32 bits, so a larger image is refused rather than cut
    // short.
    if (headerSize < kBmpInfoHeaderSize || pixelOffset > fileSize || fileSize > UINT32_MAX) {
        return {};
    }
    std::vector<uint8_t> file(kBmpFileHeaderSize);
    Put16(file, 0, kBmpSignature);
    Put32(file, 2, static_cast<uint32_t>(fileSize));
    Put32(file, 10, static_cast<uint32_t>(pixelOffset));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

bool DibToBmpFile(const std::string& path, std::span<const uint8_t> dib) {
    const std::vector<uint8_t> file = DibToBmpMemory(dib);
    return !file.empty() && WriteFileSafely(path, file);
}

}  // namespace tarveny
