#include "core/picture/bmp_file.h"

#include <algorithm>
#include <new>

#include "core/archive/archive.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/picture/picture_limits.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kNoCompression = 0;
constexpr uint32_t kPaletteEntrySize = 4;

struct Headers {
    uint32_t dataOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

Headers ReadHeaders(Archive& file, bool& signatureOk) {
    Headers headers;
    signatureOk = file.ReadUint16() == kSignature;
    file.Skip(8);  // file size, two reserved words
    headers.dataOffset = file.ReadUint32();
    headers.infoSize = file.ReadUint32();
    headers.width = file.ReadInt32();
    headers.height = file.ReadInt32();
    file.Skip(2);  // planes
    headers.bitsPerPixel = file.ReadUint16();
    headers.compression = file.ReadUint32();
    file.Skip(12);  // image size, resolutions
    headers.colorsUsed = file.ReadUint32();
    file.Skip(4);  // important colours
    return headers;
}

bool IsReadableDepth(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// The palette entry of an index, black past the palette.
Rgb PaletteColor(const std::vector<Rgb>& palette, uint32_t index) {
    return index < palette.size() ? palette[index] : Rgb();
}

void DecodeRow(const uint8_t* row, int32_t width, uint16_t bits, const std::vector<Rgb>& palette,
               uint8_t* target) {
    for (int32_t x = 0; x < width; ++x, target += 3) {
        if (bits == 24) {
            target[0] = row[x * 3 + 2];
            target[1] = row[x * 3 + 1];
            target[2] = row[x * 3];
            continue;
        }
        const Rgb color = PaletteColor(palette, ReadPackedIndex(row, x, bits));
        target[0] = color.red;
        target[1] = color.green;
        target[2] = color.blue;
    }
}

std::vector<uint8_t> EncodeHeaders(int32_t width, int32_t height, uint16_t bits,
                                   std::span<const Rgb> palette, uint64_t fileSize) {
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.size()) * kPaletteEntrySize;
    auto header = Archive::ForStoring();
    header.WriteUint16(kSignature);
    header.WriteUint32(static_cast<uint32_t>(fileSize));
    header.WriteUint32(0);  // two reserved words
    header.WriteUint32(kFileHeaderSize + kInfoHeaderSize + paletteBytes);
    header.WriteUint32(kInfoHeaderSize);
    header.WriteInt32(width);
    header.WriteInt32(height);
    header.WriteUint16(1);  // planes
    header.WriteUint16(bits);
    header.WriteUint32(kNoCompression);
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

bool IsWritableSize(int32_t width, int32_t height, std::size_t given, uint64_t bytesPerPixel) {
    return IsPictureSizeAllowed(width, height) &&
           given >= static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * bytesPerPixel;
}

uint64_t FileSize(int32_t width, int32_t height, int32_t bits, std::size_t paletteSize) {
    return static_cast<uint64_t>(DibRowLength(width, bits)) * static_cast<uint64_t>(height) +
           kFileHeaderSize + kInfoHeaderSize + paletteSize * kPaletteEntrySize;
}

}  // namespace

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

std::optional<BmpFile::Pixels> BmpFile::Read(std::span<const uint8_t> file) {
    auto archive = Archive::ForLoadingView(file);
    Headers headers;
    bool signatureOk = false;
    try {
        headers = ReadHeaders(archive, signatureOk);
    } catch (const ArchiveError&) {
        Fail("Read Error!");
        return std::nullopt;
    }
    const int64_t height =
        headers.height < 0 ? -static_cast<int64_t>(headers.height) : headers.height;
    if (!signatureOk || headers.infoSize < kInfoHeaderSize ||
        !IsReadableDepth(headers.bitsPerPixel) || !IsPictureSizeAllowed(headers.width, height)) {
        Fail("Not a valid BMP File");
        return std::nullopt;
    }
    if (headers.compression != kNoCompression) {
        Fail("This is a compressed file.");
        return std::nullopt;
    }
    const uint16_t bits = headers.bitsPerPixel;
    const uint64_t maxColors = bits == 24 ? 0 : (1u << bits);
    const uint64_t colorCount =
        bits == 24 ? 0 : (headers.colorsUsed != 0 ? headers.colorsUsed : maxColors);
    const uint64_t paletteStart = kFileHeaderSize + static_cast<uint64_t>(headers.infoSize);
    const uint64_t paletteEnd = paletteStart + colorCount * kPaletteEntrySize;
    if (headers.dataOffset < paletteStart) {
        Fail("Not a valid BMP File");
        return std::nullopt;
    }
    if (colorCount > maxColors || paletteEnd > headers.dataOffset || paletteEnd > file.size()) {
        Fail("Corrupt palette");
        return std::nullopt;
    }
    std::vector<Rgb> palette(colorCount);
    for (uint64_t i = 0; i < colorCount; ++i) {
        const uint8_t* entry = file.data() + paletteStart + i * kPaletteEntrySize;
        palette[i] = Rgb{entry[2], entry[1], entry[0]};
    }

    const int64_t rowLength = DibRowLength(headers.width, bits);
    // The last row may lack its padding.
    const uint64_t lastRowBytes = (static_cast<uint64_t>(headers.width) * bits + 7) / 8;
    const uint64_t rowsBytes =
        static_cast<uint64_t>(rowLength) * static_cast<uint64_t>(height - 1) + lastRowBytes;
    if (headers.dataOffset > file.size() || rowsBytes > file.size() - headers.dataOffset) {
        Fail("Read Error");
        return std::nullopt;
    }

    Pixels pixels;
    try {
        pixels.rgb.resize(static_cast<std::size_t>(headers.width) *
                          static_cast<std::size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
        Fail("Memory alloc Failed");
        return std::nullopt;
    }
    pixels.width = headers.width;
    pixels.height = static_cast<int32_t>(height);
    const bool bottomUp = headers.height > 0;
    const std::size_t targetRowLength = static_cast<std::size_t>(headers.width) * 3;
    for (int64_t fileRow = 0; fileRow < height; ++fileRow) {
        const int64_t y = bottomUp ? height - 1 - fileRow : fileRow;
        DecodeRow(file.data() + headers.dataOffset + fileRow * rowLength, headers.width, bits,
                  palette, pixels.rgb.data() + static_cast<std::size_t>(y) * targetRowLength);
    }
    Succeed();
    return pixels;
}

bool BmpFile::Write(const std::string& path, std::span<const uint8_t> rows, int32_t width,
                    int32_t height, int32_t bitsPerPixel) {
    if (bitsPerPixel != 24) {
        return Fail("Only 24-bit files are written");
    }
    return Write24(path, rows, width, height);
}

bool BmpFile::Write24(const std::string& path, std::span<const uint8_t> rows, int32_t width,
                      int32_t height) {
    if (!IsWritableSize(width, height, rows.size(), 3)) {
        return Fail("Invalid picture size");
    }
    SafeFileWriter writer(path);
    if (!writer.IsOpen()) {
        return Fail("Can't open file for writing");
    }
    const std::size_t sourceLength = static_cast<std::size_t>(width) * 3;
    std::vector<uint8_t> row(static_cast<std::size_t>(DibRowLength(width, 24)), 0);
    bool written =
        writer.Write(EncodeHeaders(width, height, 24, {}, FileSize(width, height, 24, 0)));
    for (int32_t y = 0; y < height && written; ++y) {
        std::copy_n(rows.data() + y * sourceLength, sourceLength, row.begin());
        written = writer.Write(row);
    }
    if (!written || !writer.Commit()) {
        return Fail("fwrite error\nGiving up");
    }
    return Succeed();
}

bool BmpFile::WriteIndexed(const std::string& path, std::span<const uint8_t> indices, int32_t width,
                           int32_t height, int32_t bitsPerPixel, std::span<const Rgb> palette) {
    if (bitsPerPixel == 24) {
        return Fail("We don't do 24-bit files in here, sorry");
    }
    if (bitsPerPixel < 1 || bitsPerPixel > 8 || 8 % bitsPerPixel != 0) {
        return Fail("Error : nBits > 8????");
    }
    if (!IsWritableSize(width, height, indices.size(), 1)) {
        return Fail("Invalid picture size");
    }
    if (palette.size() > (1u << bitsPerPixel)) {
        return Fail("Corrupt palette");
    }
    SafeFileWriter writer(path);
    if (!writer.IsOpen()) {
        return Fail("Can't Open");
    }
    const auto bits = static_cast<uint16_t>(bitsPerPixel);
    std::vector<uint8_t> row(static_cast<std::size_t>(DibRowLength(width, bits)));
    bool written = writer.Write(
        EncodeHeaders(width, height, bits, palette, FileSize(width, height, bits, palette.size())));
    for (int32_t y = 0; y < height && written; ++y) {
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
