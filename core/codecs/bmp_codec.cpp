/*
 * Decodes BMP files to top-down rows of red, green, blue bytes, or into a raster of 0xFFRRGGBB
 * values. ReadBmpHeader checks size, depth and compression and fills a BmpHeader with masks and
 * palette; the pixel decoders build on those checks and test only that the pixel data is there.
 * Read picks the RLE decoder or the plain row decoder and says why a file was refused, a reason
 * that Decode drops. DecodeXrgb copies plain 24-bit rows directly and sends the other kinds
 * through Decode.
 */
#include "core/codecs/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/archive/archive.h"
#include "core/codecs/bmp_layout.h"
#include "core/codecs/cut_off_files.h"
#include "core/codecs/decode_limits.h"
#include "core/color/color_ref.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

constexpr uint32_t kBmpCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr uint32_t kBmpOs2InfoHeaderSize = 64;
// Larger headers (V4, V5) only add colour-space fields.
constexpr uint32_t kBmpMaxInfoHeaderSize = 1024;

enum BmpCompression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
class BmpChannelMask {
  public:
    BmpChannelMask() = default;
    // A zero mask is handled apart because countr_zero gives 32 for it, and shifting a 32-bit
    // value by 32 is undefined. Otherwise bits_ spans from the lowest to the highest set bit:
    // 0x03E0 gives a shift of 5 and 5 bits.
    explicit BmpChannelMask(uint32_t mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          bits_(mask == 0 ? 0 : std::bit_width(mask >> shift_)) {}

    // Narrow channels are stretched so that their largest value becomes 255: of 5 bits, 31 gives
    // 255 and 16 gives 16 * 255 / 31 = 131. Channels of 8 bits or more keep their top 8 bits, so a
    // 10-bit 1023 becomes 1023 >> 2 = 255.
    uint8_t Extract(uint32_t pixel) const {
        if (bits_ == 0) {
            return 0;
        }
        const uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) {
            return static_cast<uint8_t>(value >> (bits_ - 8));
        }
        return static_cast<uint8_t>(value * 255 / ((1u << bits_) - 1));
    }

  private:
    // Keep this order: the constructor computes bits_ from shift_, and members are initialized in
    // the order of their declaration.
    uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

struct BmpHeader {
    uint32_t dataOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    uint16_t bits = 0;
    uint32_t compression = kRgb;
    BmpChannelMask red;
    BmpChannelMask green;
    BmpChannelMask blue;
    std::vector<Rgb> palette;
};

bool IsKnownBmpDepth(uint16_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

bool IsSupportedBmpEncoding(uint16_t bits, uint32_t compression) {
    switch (compression) {
        case kRgb:
            return IsKnownBmpDepth(bits);
        case kRle8:
            return bits == 8;
        case kRle4:
            return bits == 4;
        case kBitFields:
        case kAlphaBitFields:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

// 16-bit pixels default to 5 bits per channel with the top bit unused. The other branch matters
// for 32-bit pixels only, as the remaining depths are decoded without masks.
void SetDefaultBmpMasks(BmpHeader& header) {
    if (header.bits == 16) {
        header.red = BmpChannelMask(0x7C00);
        header.green = BmpChannelMask(0x03E0);
        header.blue = BmpChannelMask(0x001F);
    } else {
        header.red = BmpChannelMask(0xFF0000);
        header.green = BmpChannelMask(0xFF00);
        header.blue = BmpChannelMask(0xFF);
    }
}

void ReadBmpMasks(Archive& in, BmpHeader& header) {
    header.red = BmpChannelMask(in.ReadUint32());
    header.green = BmpChannelMask(in.ReadUint32());
    header.blue = BmpChannelMask(in.ReadUint32());
}

// Palette entries are blue, green, red (and a spare byte in the Windows headers). Files
// often declare more colours than lie between the headers and the pixels: only those that
// fit are read.
void ReadBmpPalette(Archive& in, BmpHeader& header, uint32_t colorsUsed, uint32_t entrySize) {
    // Called only for depths up to 8 bits, so the shift gives 2 to 256. A declared count of 0
    // means the full palette of the depth.
    const uint32_t maxColors = 1u << header.bits;
    uint32_t count = colorsUsed == 0 ? maxColors : std::min(colorsUsed, maxColors);
    // The test keeps the subtraction from going below zero. With the palette at offset 54 and the
    // pixels at 62, 4-byte entries leave room for 8 / 4 = 2 colours, even if the header declares
    // 256.
    if (header.dataOffset >= in.Offset()) {
        count = static_cast<uint32_t>(
            std::min<uint64_t>(count, (header.dataOffset - in.Offset()) / entrySize));
    }
    for (uint32_t i = 0; i < count; ++i) {
        Rgb color;
        color.blue = in.ReadUint8();
        color.green = in.ReadUint8();
        color.red = in.ReadUint8();
        in.Skip(entrySize - 3);
        header.palette.push_back(color);
    }
}

struct BmpHeaderReading {
    std::optional<BmpHeader> header;
    BmpRefusal refusal{};
};

BmpHeaderReading RefusedBmp(BmpRefusal refusal) {
    return {std::nullopt, refusal};
}

// What the encoding of a header says: a compression we do not read, or an unknown depth.
std::optional<BmpRefusal> BmpEncodingRefusal(const BmpHeader& header, uint32_t infoSize) {
    // The OS/2 2.x header reuses 3 and 4 for Huffman and RLE24, which nothing writes now.
    const bool os2BmpCompression =
        infoSize == kBmpOs2InfoHeaderSize && (header.compression == 3 || header.compression == 4);
    if (!os2BmpCompression && IsSupportedBmpEncoding(header.bits, header.compression)) {
        return std::nullopt;
    }
    // An uncompressed file gets here only through an unknown depth, such as 5 bits. Other values
    // report Compressed, including RLE8 declared with a depth other than 8.
    return header.compression == kRgb ? BmpRefusal::NotABmp : BmpRefusal::Compressed;
}

// Throws ArchiveError when the headers are cut off.
BmpHeaderReading ReadBmpHeader(std::span<const uint8_t> file) {
    Archive in = Archive::ForLoadingView(file);
    BmpHeader header;
    if (in.ReadUint16() != kBmpSignature) {
        return RefusedBmp(BmpRefusal::NotABmp);
    }
    in.Skip(8);  // file size, two reserved words
    header.dataOffset = in.ReadUint32();
    const uint32_t infoSize = in.ReadUint32();
    uint32_t colorsUsed = 0;
    // 64 bits wide so that a stored height of -2147483648 can be negated without overflow.
    int64_t height = 0;
    if (infoSize == kBmpCoreHeaderSize) {
        header.width = in.ReadUint16();
        height = in.ReadUint16();
        in.Skip(2);  // planes
        header.bits = in.ReadUint16();
    } else if (infoSize >= kBmpInfoHeaderSize && infoSize <= kBmpMaxInfoHeaderSize) {
        header.width = in.ReadInt32();
        height = in.ReadInt32();
        in.Skip(2);  // planes
        header.bits = in.ReadUint16();
        header.compression = in.ReadUint32();
        in.Skip(12);  // image size, resolutions
        colorsUsed = in.ReadUint32();
        in.Skip(4);  // important colours
    } else {
        return RefusedBmp(BmpRefusal::NotABmp);
    }
    header.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (!IsDecodableSize(header.width, height) ||
        header.dataOffset < kBmpFileHeaderSize + infoSize) {
        return RefusedBmp(BmpRefusal::NotABmp);
    }
    if (const auto refusal = BmpEncodingRefusal(header, infoSize)) {
        return RefusedBmp(*refusal);
    }
    // The narrowing needs the size check above to have run first: a stored height of -2147483648
    // has become 2147483648, which an int32_t cannot hold.
    header.height = static_cast<int32_t>(height);
    const bool hasMasks = header.compression == kBitFields || header.compression == kAlphaBitFields;
    // Longer headers carry the masks inside, right after the important colours, while a basic
    // header is followed by them. So they are read either before or after the skip to the header's
    // end.
    if (hasMasks && infoSize > kBmpInfoHeaderSize) {
        ReadBmpMasks(in, header);
    }
    in.Skip(kBmpFileHeaderSize + infoSize - in.Offset());
    if (hasMasks && infoSize == kBmpInfoHeaderSize) {
        ReadBmpMasks(in, header);
    }
    if (!hasMasks) {
        SetDefaultBmpMasks(header);
    }
    if (header.bits <= 8) {
        ReadBmpPalette(in, header, colorsUsed,
                       infoSize == kBmpCoreHeaderSize ? 3 : kBmpPaletteEntrySize);
    }
    return {std::move(header), {}};
}

// Collects the decoded pixels as red, green, blue with the top row first. The buffer starts
// zeroed, so pixels never written are black. The header is held by reference and must outlive the
// writer. Coordinates are not checked here, so callers must stay within the width and height.
class BmpPixelWriter {
  public:
    explicit BmpPixelWriter(const BmpHeader& header)
        : header_(header), pixels_(static_cast<std::size_t>(header.width) * header.height * 3) {}

    // Row y counts in the file's order.
    uint8_t* Pixel(int32_t x, int32_t y) {
        // In a bottom-up file of height 4, file row 0 goes to output row 3.
        const int32_t row = header_.topDown ? y : header_.height - 1 - y;
        return &pixels_[(static_cast<std::size_t>(row) * header_.width + x) * 3];
    }

    void PutIndex(int32_t x, int32_t y, uint32_t index) {
        // The palette may be shorter than the depth allows, so an index beyond it takes a default
        // Rgb instead of reading past the vector.
        const Rgb color = index < header_.palette.size() ? header_.palette[index] : Rgb();
        PutColor(x, y, color);
    }

    // Blue, green, red to red, green, blue.
    void PutSwappedRow(int32_t y, std::span<const uint8_t> row) {
        const std::size_t rowLength = static_cast<std::size_t>(header_.width) * 3;
        CopyRowSwappingRedBlue(row, std::span(Pixel(0, y), rowLength), header_.width);
    }

    void PutColor(int32_t x, int32_t y, Rgb color) {
        uint8_t* pixel = Pixel(x, y);
        StorePixel(pixel, color);
    }

    std::vector<uint8_t> Take() { return std::move(pixels_); }

  private:
    const BmpHeader& header_;
    std::vector<uint8_t> pixels_;
};

// Works from the last byte down: for 0x34, 0x12 the value is first 0x12, then 0x12 << 8 | 0x34 =
// 0x1234.
uint32_t LoadBmpLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::optional<std::vector<uint8_t>> DecodeBmpRows(std::span<const uint8_t> file,
                                                  const BmpHeader& header) {
    const auto stride = static_cast<uint64_t>(DibRowLength(header.width, header.bits));
    // The last row may lack its padding.
    const uint64_t lastRowBytes = (static_cast<uint64_t>(header.width) * header.bits + 7) / 8;
    // At width 3 and 24 bits a row takes 9 bytes and is padded to 12, so two rows need 12 + 9 =
    // 21. The 64-bit arithmetic leaves room for the product.
    const uint64_t rowsBytes = stride * static_cast<uint64_t>(header.height - 1) + lastRowBytes;
    // The offset is compared first, since the subtraction would wrap if it lay beyond the file.
    if (header.dataOffset > file.size() || rowsBytes > file.size() - header.dataOffset) {
        return std::nullopt;
    }
    BmpPixelWriter writer(header);
    for (int32_t y = 0; y < header.height; ++y) {
        const uint8_t* row = file.data() + header.dataOffset + y * stride;
        if (header.bits == 24) {
            // The commonest kind, a whole row at a time.
            writer.PutSwappedRow(y, std::span(row, static_cast<std::size_t>(header.width) * 3));
            continue;
        }
        for (int32_t x = 0; x < header.width; ++x) {
            if (header.bits <= 8) {
                writer.PutIndex(x, y, ReadPackedIndex(row, x, header.bits));
            } else {
                const int bytes = header.bits / 8;
                const uint32_t value =
                    LoadBmpLittleEndian(row + static_cast<std::size_t>(x) * bytes, bytes);
                writer.PutColor(x, y,
                                Rgb{header.red.Extract(value), header.green.Extract(value),
                                    header.blue.Extract(value)});
            }
        }
    }
    return writer.Take();
}

// The 24-bit rows of a file straight into a raster of 0xFFRRGGBB values (row y at
// target + y × stride), whose size the caller has checked against the header.
bool DecodeBmpRowsToXrgb(std::span<const uint8_t> file, const BmpHeader& header,
                         std::span<uint32_t> target, int64_t stride) {
    const auto fileStride = static_cast<uint64_t>(DibRowLength(header.width, 24));
    const auto rowLength = static_cast<std::size_t>(header.width) * 3;
    // The last row may lack its padding.
    const uint64_t rowsBytes = fileStride * static_cast<uint64_t>(header.height - 1) + rowLength;
    if (header.dataOffset > file.size() || rowsBytes > file.size() - header.dataOffset) {
        return false;
    }
    for (int32_t y = 0; y < header.height; ++y) {
        const int32_t row = header.topDown ? y : header.height - 1 - y;
        // Only width values of each target row are written; when the stride is larger, the values
        // after them keep their contents.
        CopyBgrRowToXrgb(file.subspan(header.dataOffset + y * fileStride, rowLength),
                         target.subspan(static_cast<std::size_t>(row * stride),
                                        static_cast<std::size_t>(header.width)),
                         header.width);
    }
    return true;
}

// RLE8 and RLE4: pairs of (count, value) repeat the value's index (RLE4: its two nibbles
// in turn); a count of 0 escapes to end of line (0), end of bitmap (1), a move (2, dx, dy)
// or an absolute run of that many indices, padded to a 16-bit boundary. Pixels that no run
// reaches stay black.
class BmpRleDecoder {
  public:
    // The subspan requires dataOffset to lie within the file, which Read checks before it builds a
    // decoder.
    BmpRleDecoder(std::span<const uint8_t> file, const BmpHeader& header)
        : in_(Archive::ForLoadingView(file.subspan(header.dataOffset))),
          header_(header),
          writer_(header) {}

    // Throws ArchiveError when the stream ends before the bitmap does.
    std::vector<uint8_t> Decode() {
        // Pixels never wrap to the next row by themselves: y_ advances only on an end of line or a
        // move. Once y_ reaches the height the loop ends, so a stream whose last line is closed
        // needs no end-of-bitmap code.
        while (y_ < header_.height) {
            const uint8_t count = in_.ReadUint8();
            const uint8_t value = in_.ReadUint8();
            if (count > 0) {
                // In RLE4 a count of 5 with value 0x12 gives the indices 1, 2, 1, 2, 1.
                for (int i = 0; i < count; ++i) {
                    Put(NibbleOrByte(value, i));
                }
            } else if (value == 0) {
                x_ = 0;
                ++y_;
            } else if (value == 1) {
                break;
            } else if (value == 2) {
                x_ += in_.ReadUint8();
                y_ += in_.ReadUint8();
            } else {
                ReadAbsoluteRun(value);
            }
        }
        return writer_.Take();
    }

  private:
    uint32_t NibbleOrByte(uint8_t byte, int i) const {
        if (header_.bits == 8) {
            return byte;
        }
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }

    // The count is at least 3, as 0 to 2 are escapes. Five RLE4 indices take (5 + 1) / 2 = 3
    // bytes, each fetched on an even index, and the odd byte count then calls for one byte of
    // padding.
    void ReadAbsoluteRun(int count) {
        const int bytes = header_.bits == 8 ? count : (count + 1) / 2;
        uint8_t byte = 0;
        for (int i = 0; i < count; ++i) {
            if (header_.bits == 8 || i % 2 == 0) {
                byte = in_.ReadUint8();
            }
            Put(header_.bits == 8 ? byte : NibbleOrByte(byte, i));
        }
        if (bytes % 2 != 0) {
            in_.Skip(1);
        }
    }

    void Put(uint32_t index) {
        // A run may pass the right edge and a move may leave the bitmap; such pixels are dropped
        // but still counted in x_.
        if (x_ < header_.width && y_ < header_.height) {
            writer_.PutIndex(static_cast<int32_t>(x_), static_cast<int32_t>(y_), index);
        }
        ++x_;
    }

    Archive in_;
    const BmpHeader& header_;
    BmpPixelWriter writer_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

// Does not look at the pixels, so it can succeed on a file that Decode refuses.
std::optional<ImageInfo> BmpCodec::ReadInfo(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&] { return StillImageInfo(ReadBmpHeader(file).header); });
}

std::optional<DecodedImage> BmpCodec::Decode(std::span<const uint8_t> file) {
    return Read(file).image;
}

BmpCodec::Reading BmpCodec::Read(std::span<const uint8_t> file) {
    BmpHeaderReading reading;
    // The headers get a try of their own so that a cut there is reported apart from a cut in the
    // pixels.
    try {
        reading = ReadBmpHeader(file);
    } catch (const ArchiveError&) {
        return {std::nullopt, BmpRefusal::HeadersCutOff};
    }
    if (!reading.header) {
        return {std::nullopt, reading.refusal};
    }
    const BmpHeader& header = *reading.header;
    auto pixels = NothingWhenCutOff([&]() -> std::optional<std::vector<uint8_t>> {
        if (header.dataOffset > file.size()) {
            return std::nullopt;
        }
        if (header.compression == kRle8 || header.compression == kRle4) {
            return BmpRleDecoder(file, header).Decode();
        }
        return DecodeBmpRows(file, header);
    });
    if (!pixels) {
        return {std::nullopt, BmpRefusal::PixelsCutOff};
    }
    return {MakeStillImage(header.width, header.height, std::move(*pixels)), {}};
}

bool BmpCodec::DecodeXrgb(std::span<const uint8_t> file, int32_t width, int32_t height,
                          std::span<uint32_t> target, int64_t stride) {
    BmpHeaderReading reading;
    try {
        reading = ReadBmpHeader(file);
    } catch (const ArchiveError&) {
        return false;
    }
    // The test for a header must come first, since the others dereference it. The last target row
    // needs only width values: width 3, height 2 and stride 4 ask for 4 + 3 = 7.
    if (!reading.header || reading.header->width != width || reading.header->height != height ||
        stride < width ||
        target.size() < static_cast<uint64_t>(stride) * static_cast<uint64_t>(height - 1) +
                            static_cast<uint64_t>(width)) {
        return false;
    }
    const BmpHeader& header = *reading.header;
    if (header.bits == 24 && header.compression == kRgb) {
        return DecodeBmpRowsToXrgb(file, header, target, stride);
    }
    // Decoded in full before the target is touched, so a failure here leaves the target as it was.
    const std::optional<DecodedImage> image = Decode(file);
    if (!image) {
        return false;
    }
    const std::vector<uint8_t>& pixels = image->frames.front();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * width * 3;
        uint32_t* row = target.data() + y * stride;
        for (int32_t x = 0; x < width; ++x, source += 3) {
            // The top byte is always 0xFF: bytes 0x12, 0x34, 0x56 become 0xFF123456.
            row[x] = 0xFF000000u | uint32_t{source[0]} << 16 | uint32_t{source[1]} << 8 | source[2];
        }
    }
    return true;
}

}  // namespace tarveny
