/*
 * Reads BMP files into pixels through BmpCodec, and writes uncompressed ones either at 24 bits a
 * pixel or as palette indices of 1, 2, 4 or 8 bits. The three 24-bit writers differ only in how
 * they fill one file row, so each hands a callback to WriteRows24, which owns the checks, the
 * headers and the row loop. Writing goes in a fixed order: check the sizes, open the
 * SafeFileWriter, write the headers, then the rows, then commit. Reads and writes both leave their
 * outcome as text in status_, which the next call overwrites.
 */
#include "core/picture/bmp_file.h"

#include <algorithm>
#include <new>

#include "core/archive/archive.h"
#include "core/codecs/bmp_codec.h"
#include "core/codecs/bmp_layout.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/picture/picture_limits.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

constexpr uint32_t kBmpNoCompression = 0;

// Builds all that precedes the pixel rows: file header, info header and palette, in the byte order
// of the format. An empty palette gives the 24-bit form.
std::vector<uint8_t> EncodeHeaders(int32_t width, int32_t height, uint16_t bits,
                                   std::span<const Rgb> palette, uint64_t fileSize) {
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * kBmpPaletteEntrySize;
    auto header = Archive::ForStoring();
    header.WriteUint16(kBmpSignature);
    header.WriteUint32(static_cast<uint32_t>(fileSize));
    header.WriteUint32(0);  // two reserved words
    // Offset of the first pixel row. It has to count the palette, as the rows are written straight
    // after it: 256 colours of 4 bytes move the rows 1024 bytes further.
    header.WriteUint32(kBmpFileHeaderSize + kBmpInfoHeaderSize + paletteBytes);
    header.WriteUint32(kBmpInfoHeaderSize);
    header.WriteInt32(width);
    // A positive height tells readers that the bottom row comes first, which is why the picture
    // writers below turn the row order round.
    header.WriteInt32(height);
    header.WriteUint16(1);  // planes
    header.WriteUint16(bits);
    header.WriteUint32(kBmpNoCompression);
    // Zero is permitted here for uncompressed pixels.
    header.WriteUint32(0);  // image size
    header.WriteUint32(0);  // horizontal resolution
    header.WriteUint32(0);  // vertical resolution
    header.WriteUint32(static_cast<uint32_t>(palette.size()));
    header.WriteUint32(static_cast<uint32_t>(palette.size()));
    for (const Rgb& color : palette) {
        header.WriteBytes(std::vector<uint8_t>{color.blue, color.green, color.red, 0});
    }
    return header.TakeStoredBytes();
}

// The size test must come first: it keeps negative sizes from turning into huge unsigned products.
// More bytes than needed are accepted; 5 × 2 pixels of 3 bytes need at least 30.
bool IsWritableSize(int32_t width, int32_t height, std::size_t given, uint64_t bytesPerPixel) {
    return IsPictureSizeAllowed(width, height) &&
           given >= static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytesPerPixel;
}

uint64_t FileSize(int32_t width, int32_t height, int32_t bits, std::size_t paletteSize) {
    return static_cast<uint64_t>(DibRowLength(width, bits)) * static_cast<uint64_t>(height) +
           kBmpFileHeaderSize + kBmpInfoHeaderSize + paletteSize * kBmpPaletteEntrySize;
}

// NotABmp leaves the switch for the last return, which also answers for a value outside the
// enumeration.
const char* RefusalText(BmpRefusal refusal) {
    switch (refusal) {
        case BmpRefusal::HeadersCutOff:
            return "Read Error!";
        case BmpRefusal::Compressed:
            return "This is a compressed file.";
        case BmpRefusal::PixelsCutOff:
            return "Read Error";
        case BmpRefusal::NotABmp:
            break;
    }
    return "Not a valid BMP File";
}

}  // namespace

// Returns false so that a writer can set the status and leave in one statement.
bool BmpFile::Fail(std::string status) {
    status_ = std::move(status);
    return false;
}

bool BmpFile::Succeed() {
    status_ = "OK";
    return true;
}

std::optional<BmpFile::Pixels> BmpFile::Read(const std::string& path) {
    const auto file = ReadFileBytes(path);
    if (!file) {
        Fail("Can't open file for reading :\n" + path);
        return std::nullopt;
    }
    return Read(*file);
}

// BmpCodec is the one BMP reader; its refusals become the texts of the status.
std::optional<BmpFile::Pixels> BmpFile::Read(std::span<const uint8_t> file) {
    BmpCodec::Reading reading;
    try {
        reading = BmpCodec::Read(file);
    } catch (const std::bad_alloc&) {
        Fail("Memory alloc Failed");
        return std::nullopt;
    }
    if (!reading.image) {
        Fail(RefusalText(reading.refusal));
        return std::nullopt;
    }
    Succeed();
    // Only the first frame is handed on; moving it out leaves the width and height readable.
    return Pixels{std::move(reading.image->frames.front()), reading.image->width,
                  reading.image->height};
}

bool BmpFile::Write(const std::string& path, std::span<const uint8_t> rows, int32_t width,
                    int32_t height, int32_t bitsPerPixel) {
    if (bitsPerPixel != 24) {
        return Fail("Only 24-bit files are written");
    }
    return Write24(path, rows, width, height);
}

// given counts the caller's pixels as 3 bytes each. The callbacks index their source unchecked, so
// putRow may run only after this size test.
template <typename PutRow>
bool BmpFile::WriteRows24(const std::string& path, std::size_t given, int32_t width,
                          int32_t height, FileDurability durability, PutRow putRow) {
    if (!IsWritableSize(width, height, given, 3)) {
        return Fail("Invalid picture size");
    }
    SafeFileWriter writer(path, durability);
    if (!writer.IsOpen()) {
        return Fail("Can't open file for writing");
    }
    // One buffer serves every row. It starts as zeros and includes the padding to a multiple of 4
    // bytes: 5 pixels take 15 bytes and 1 of padding.
    std::vector<uint8_t> row(static_cast<std::size_t>(DibRowLength(width, 24)), 0);
    bool written =
        writer.Write(EncodeHeaders(width, height, 24, {}, FileSize(width, height, 24, 0)));
    for (int32_t y = 0; y < height && written; ++y) {
        putRow(y, std::span<uint8_t>(row));
        written = writer.Write(row);
    }
    // After a failed write the commit is skipped, so an incomplete file is never committed.
    if (!written || !writer.Commit()) {
        return Fail("fwrite error\nGiving up");
    }
    return Succeed();
}

// Copies rows unchanged, so they must already be in file order: bottom row first, blue before red,
// without padding.
bool BmpFile::Write24(const std::string& path, std::span<const uint8_t> rows, int32_t width,
                      int32_t height, FileDurability durability) {
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    return WriteRows24(path, rows.size(), width, height, durability,
                       [&](int32_t y, std::span<uint8_t> row) {
                           std::copy_n(rows.data() + y * rowLength, rowLength, row.begin());
                       });
}

bool BmpFile::Write24FromPicturePixels(const std::string& path, std::span<const uint8_t> pixels,
                                       int32_t width, int32_t height, FileDurability durability) {
    // 64 bits wide, so that the row offset below is not multiplied in 32 bits.
    const int64_t rowLength = int64_t{width} * 3;
    return WriteRows24(path, pixels.size(), width, height, durability,
                       [&](int32_t y, std::span<uint8_t> row) {
                           // The file's row y is the picture's row height - 1 - y.
                           const auto source = pixels.subspan(
                               static_cast<std::size_t>((height - 1 - y) * rowLength),
                               static_cast<std::size_t>(rowLength));
                           CopyRowSwappingRedBlue(source, row, width);
                       });
}

bool BmpFile::Write24FromXrgbRows(const std::string& path, std::span<const uint32_t> pixels, int64_t stride,
                                  int32_t width, int32_t height, FileDurability durability) {
    // The last row needs only width pixels, not a full stride: width 5, height 3 and stride 8 need
    // 2 × 8 + 5 = 21.
    const bool holdsRows =
        width > 0 && height > 0 && stride >= width &&
        pixels.size() >= static_cast<uint64_t>(stride) * static_cast<uint64_t>(height - 1) + static_cast<uint64_t>(width);
    // Restated as the unpadded 24-bit size that WriteRows24 checks; 0 makes it refuse the picture.
    const std::size_t given = holdsRows ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 : 0;
    return WriteRows24(path, given, width, height, durability, [&](int32_t y, std::span<uint8_t> row) {
        // The file's row y is the raster's row height - 1 - y.
        const auto source = pixels.subspan(static_cast<std::size_t>((height - 1 - y) * stride),
                                           static_cast<std::size_t>(width));
        CopyXrgbRowToBgr(source, row, width);
    });
}

// Takes one byte for each index, rows unpadded and in file order, and packs them to bitsPerPixel.
bool BmpFile::WriteIndexed(const std::string& path, std::span<const uint8_t> indices, int32_t width,
                           int32_t height, int32_t bitsPerPixel, std::span<const Rgb> palette,
                           FileDurability durability) {
    if (bitsPerPixel == 24) {
        return Fail("We don't do 24-bit files in here, sorry");
    }
    // Leaves 1, 2, 4 and 8. The test for less than 1 stands first to keep the remainder from
    // dividing by zero.
    if (bitsPerPixel < 1 || bitsPerPixel > 8 || 8 % bitsPerPixel != 0) {
        return Fail("Error : nBits > 8????");
    }
    if (!IsWritableSize(width, height, indices.size(), 1)) {
        return Fail("Invalid picture size");
    }
    // A shorter palette is fine, since the headers record its length; 4 bits allow up to 16
    // colours.
    if (palette.size() > (1u << bitsPerPixel)) {
        return Fail("Corrupt palette");
    }
    SafeFileWriter writer(path, durability);
    if (!writer.IsOpen()) {
        return Fail("Can't Open");
    }
    const auto bits = static_cast<uint16_t>(bitsPerPixel);
    std::vector<uint8_t> row(static_cast<std::size_t>(DibRowLength(width, bits)));
    bool written = writer.Write(
        EncodeHeaders(width, height, bits, palette, FileSize(width, height, bits, palette.size())));
    for (int32_t y = 0; y < height && written; ++y) {
        // Cleared for each row, so that no bits of the row before remain in the padding.
        std::fill(row.begin(), row.end(), 0);
        const uint8_t* source =
            indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            WritePackedIndex(row.data(), x, bits, source[x]);
        }
        written = writer.Write(row);
    }
    if (!written || !writer.Commit()) {
        return Fail("byteswritten != filesize");
    }
    return Succeed();
}

}  // namespace tarveny
