#include "core/codecs/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/archive/archive.h"
#include "core/codecs/cut_off_files.h"
#include "core/codecs/decode_limits.h"
#include "core/color/color_ref.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2InfoHeaderSize = 64;
// Larger headers (V4, V5) only add colour-space fields.
constexpr uint32_t kMaxInfoHeaderSize = 1024;

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
class ChannelMask {
  public:
    ChannelMask() = default;
    explicit ChannelMask(uint32_t mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          bits_(mask == 0 ? 0 : std::bit_width(mask >> shift_)) {}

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
    uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

struct Header {
    uint32_t dataOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    uint16_t bits = 0;
    uint32_t compression = kRgb;
    ChannelMask red;
    ChannelMask green;
    ChannelMask blue;
    std::vector<Rgb> palette;
};

bool IsSupportedEncoding(uint16_t bits, uint32_t compression) {
    switch (compression) {
        case kRgb:
            return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
                   bits == 32;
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

void SetDefaultMasks(Header& header) {
    if (header.bits == 16) {
        header.red = ChannelMask(0x7C00);
        header.green = ChannelMask(0x03E0);
        header.blue = ChannelMask(0x001F);
    } else {
        header.red = ChannelMask(0xFF0000);
        header.green = ChannelMask(0xFF00);
        header.blue = ChannelMask(0xFF);
    }
}

void ReadMasks(Archive& in, Header& header) {
    header.red = ChannelMask(in.ReadUint32());
    header.green = ChannelMask(in.ReadUint32());
    header.blue = ChannelMask(in.ReadUint32());
}

// Palette entries are blue, green, red (and a spare byte in the Windows headers). Files
// often declare more colours than lie between the headers and the pixels: only those that
// fit are read.
void ReadPalette(Archive& in, Header& header, uint32_t colorsUsed, uint32_t entrySize) {
    const uint32_t maxColors = 1u << header.bits;
    uint32_t count = colorsUsed == 0 ? maxColors : std::min(colorsUsed, maxColors);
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

// Throws ArchiveError when the headers are cut off; nullopt for what is not a BMP we read.
std::optional<Header> ReadHeader(std::span<const uint8_t> file) {
    Archive in = Archive::ForLoadingView(file);
    Header header;
    if (in.ReadUint16() != kSignature) {
        return std::nullopt;
    }
    in.Skip(8);  // file size, two reserved words
    header.dataOffset = in.ReadUint32();
    const uint32_t infoSize = in.ReadUint32();
    uint32_t colorsUsed = 0;
    int64_t height = 0;
    if (infoSize == kCoreHeaderSize) {
        header.width = in.ReadUint16();
        height = in.ReadUint16();
        in.Skip(2);  // planes
        header.bits = in.ReadUint16();
    } else if (infoSize >= kInfoHeaderSize && infoSize <= kMaxInfoHeaderSize) {
        header.width = in.ReadInt32();
        height = in.ReadInt32();
        in.Skip(2);  // planes
        header.bits = in.ReadUint16();
        header.compression = in.ReadUint32();
        in.Skip(12);  // image size, resolutions
        colorsUsed = in.ReadUint32();
        in.Skip(4);  // important colours
    } else {
        return std::nullopt;
    }
    // The OS/2 2.x header reuses 3 and 4 for Huffman and RLE24, which nothing writes now.
    const bool os2Compression =
        infoSize == kOs2InfoHeaderSize && (header.compression == 3 || header.compression == 4);
    header.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (os2Compression || !IsSupportedEncoding(header.bits, header.compression) ||
        !IsDecodableSize(header.width, height) || header.dataOffset < kFileHeaderSize + infoSize) {
        return std::nullopt;
    }
    header.height = static_cast<int32_t>(height);
    const bool hasMasks = header.compression == kBitFields || header.compression == kAlphaBitFields;
    if (hasMasks && infoSize > kInfoHeaderSize) {
        ReadMasks(in, header);
    }
    in.Skip(kFileHeaderSize + infoSize - in.Offset());
    if (hasMasks && infoSize == kInfoHeaderSize) {
        ReadMasks(in, header);
    }
    if (!hasMasks) {
        SetDefaultMasks(header);
    }
    if (header.bits <= 8) {
        ReadPalette(in, header, colorsUsed, infoSize == kCoreHeaderSize ? 3 : 4);
    }
    return header;
}

class PixelWriter {
  public:
    explicit PixelWriter(const Header& header)
        : header_(header), pixels_(static_cast<std::size_t>(header.width) * header.height * 3) {}

    // Row y counts in the file's order.
    uint8_t* Pixel(int32_t x, int32_t y) {
        const int32_t row = header_.topDown ? y : header_.height - 1 - y;
        return &pixels_[(static_cast<std::size_t>(row) * header_.width + x) * 3];
    }

    void PutIndex(int32_t x, int32_t y, uint32_t index) {
        const Rgb color = index < header_.palette.size() ? header_.palette[index] : Rgb();
        PutColor(x, y, color);
    }

    void PutColor(int32_t x, int32_t y, Rgb color) {
        uint8_t* pixel = Pixel(x, y);
        StorePixel(pixel, color);
    }

    std::vector<uint8_t> Take() { return std::move(pixels_); }

  private:
    const Header& header_;
    std::vector<uint8_t> pixels_;
};

uint32_t LoadLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::optional<std::vector<uint8_t>> DecodeUncompressed(std::span<const uint8_t> file,
                                                       const Header& header) {
    const auto stride = static_cast<uint64_t>(DibRowLength(header.width, header.bits));
    if (header.dataOffset > file.size() ||
        stride * static_cast<uint64_t>(header.height) > file.size() - header.dataOffset) {
        return std::nullopt;
    }
    PixelWriter writer(header);
    for (int32_t y = 0; y < header.height; ++y) {
        const uint8_t* row = file.data() + header.dataOffset + y * stride;
        for (int32_t x = 0; x < header.width; ++x) {
            if (header.bits <= 8) {
                writer.PutIndex(x, y, ReadPackedIndex(row, x, header.bits));
            } else if (header.bits == 24) {
                const uint8_t* bgr = row + static_cast<std::size_t>(x) * 3;
                writer.PutColor(x, y, Rgb{bgr[2], bgr[1], bgr[0]});
            } else {
                const int bytes = header.bits / 8;
                const uint32_t value =
                    LoadLittleEndian(row + static_cast<std::size_t>(x) * bytes, bytes);
                writer.PutColor(x, y,
                                Rgb{header.red.Extract(value), header.green.Extract(value),
                                    header.blue.Extract(value)});
            }
        }
    }
    return writer.Take();
}

// RLE8 and RLE4: pairs of (count, value) repeat the value's index (RLE4: its two nibbles
// in turn); a count of 0 escapes to end of line (0), end of bitmap (1), a move (2, dx, dy)
// or an absolute run of that many indices, padded to a 16-bit boundary. Pixels that no run
// reaches stay black.
class RleDecoder {
  public:
    RleDecoder(std::span<const uint8_t> file, const Header& header)
        : in_(Archive::ForLoadingView(file.subspan(header.dataOffset))),
          header_(header),
          writer_(header) {}

    // Throws ArchiveError when the stream ends before the bitmap does.
    std::vector<uint8_t> Decode() {
        while (y_ < header_.height) {
            const uint8_t count = in_.ReadUint8();
            const uint8_t value = in_.ReadUint8();
            if (count > 0) {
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
        if (x_ < header_.width && y_ < header_.height) {
            writer_.PutIndex(static_cast<int32_t>(x_), static_cast<int32_t>(y_), index);
        }
        ++x_;
    }

    Archive in_;
    const Header& header_;
    PixelWriter writer_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

std::optional<ImageInfo> BmpCodec::ReadInfo(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&] { return StillImageInfo(ReadHeader(file)); });
}

std::optional<DecodedImage> BmpCodec::Decode(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&]() -> std::optional<DecodedImage> {
        const std::optional<Header> header = ReadHeader(file);
        if (!header || header->dataOffset > file.size()) {
            return std::nullopt;
        }
        std::optional<std::vector<uint8_t>> pixels;
        if (header->compression == kRle8 || header->compression == kRle4) {
            pixels = RleDecoder(file, *header).Decode();
        } else {
            pixels = DecodeUncompressed(file, *header);
        }
        if (!pixels) {
            return std::nullopt;
        }
        return MakeStillImage(header->width, header->height, std::move(*pixels));
    });
}

}  // namespace tarveny
