/*
 * Converts TGA files to top-down RGB pixels and writes RGB or 8-bit indexed pictures as plain TGA
 * files. Decoding parses the header and colour map, checks that enough bytes remain, and then lets
 * one class turn stored pixels into colours while another puts them in their place. These steps
 * share one archive position, so they must run in file order. Reads past the end throw, and the
 * two public readers wrap their work to turn that into an empty result. The encoders check the
 * size first, then write header, map and rows from the bottom up.
 */
#include "core/codecs/tga_codec.h"

#include <vector>

#include "core/archive/archive.h"
#include "core/codecs/cut_off_files.h"
#include "core/codecs/decode_limits.h"
#include "core/color/color_ref.h"

namespace tarveny {
namespace {

// The values are the type byte as stored in the file.
enum ImageType : uint8_t {
    kMapped = 1,
    kTrueColor = 2,
    kGrey = 3,
    kRunLengthMapped = 9,
    kRunLengthTrueColor = 10,
    kRunLengthGrey = 11,
};

constexpr uint8_t kRunLengthFlag = 8;  // the run-length types are the plain ones + 8
constexpr uint8_t kRightOrigin = 0x10;
constexpr uint8_t kTopOrigin = 0x20;
// A packet header with the high bit set repeats the next pixel (low 7 bits + 1) times;
// otherwise that many pixels follow as they are.
constexpr uint8_t kRepeatPacket = 0x80;
// Width and height are 16-bit fields in the header.
constexpr uint16_t kMaxSide = 0xFFFF;

// The parsed header, with the map entries already converted to RGB. mapFirst is the pixel index
// that map[0] stands for; the map is empty when the file has none.
struct TgaHeader {
    uint8_t type = 0;
    uint16_t mapFirst = 0;
    uint8_t pixelBits = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t descriptor = 0;
    std::vector<Rgb> map;
};

// Type 10 gives 2, and type 2 stays 2. The same comparison with the flag decides elsewhere whether
// the pixels are run-length coded.
uint8_t PlainType(uint8_t type) {
    return type > kRunLengthFlag ? static_cast<uint8_t>(type - kRunLengthFlag) : type;
}

// A map is required for mapped types only. True-colour and grey files may carry one too; it is
// then read to get past it, but not used.
bool IsSupportedTgaLayout(uint8_t type, uint8_t pixelBits, bool hasMap) {
    switch (type) {
        case kMapped:
        case kRunLengthMapped:
            return hasMap && (pixelBits == 8 || pixelBits == 16);
        case kTrueColor:
        case kRunLengthTrueColor:
            return pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32;
        case kGrey:
        case kRunLengthGrey:
            return pixelBits == 8 || pixelBits == 16;
        default:
            return false;
    }
}

// The mask lets callers pass a shifted value with higher bits still set. Multiplying before
// dividing covers the full range: 31 gives 255 and 16 gives 131.
uint8_t Scale5To8(uint32_t value) {
    return static_cast<uint8_t>((value & 0x1F) * 255 / 31);
}

// True-colour and map entries: 15 and 16 bits are x-R5-G5-B5 little endian, 24 and 32
// bits blue, green, red (and alpha).
Rgb ReadColor(Archive& in, uint8_t bits) {
    // For example, 0x7C00 shifted right by 10 is 31, so red is 255, while the five bits of green
    // and blue are 0. The top bit is masked away.
    if (bits == 15 || bits == 16) {
        const uint16_t value = in.ReadUint16();
        return Rgb{Scale5To8(value >> 10), Scale5To8(value >> 5), Scale5To8(value)};
    }
    Rgb color;
    color.blue = in.ReadUint8();
    color.green = in.ReadUint8();
    color.red = in.ReadUint8();
    // The alpha byte must still be consumed, or the next colour would start one byte early.
    if (bits == 32) {
        in.Skip(1);
    }
    return color;
}

// Throws ArchiveError when the headers are cut off; nullopt for what is not a TGA we read.
std::optional<TgaHeader> ReadTgaHeader(Archive& in) {
    TgaHeader header;
    const uint8_t idLength = in.ReadUint8();
    const uint8_t mapType = in.ReadUint8();
    header.type = in.ReadUint8();
    header.mapFirst = in.ReadUint16();
    const uint16_t mapLength = in.ReadUint16();
    const uint8_t mapBits = in.ReadUint8();
    in.Skip(4);  // origin on the screen
    header.width = in.ReadUint16();
    header.height = in.ReadUint16();
    header.pixelBits = in.ReadUint8();
    header.descriptor = in.ReadUint8();
    // The entry depth matters only when a map is present; with map type 0 it is ignored.
    const bool knownMap =
        mapType == 0 ||
        (mapType == 1 && (mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32));
    if (!knownMap || !IsSupportedTgaLayout(header.type, header.pixelBits, mapType == 1) ||
        !IsDecodableSize(header.width, header.height)) {
        return std::nullopt;
    }
    // The image id lies between the fixed header and the map, so it is skipped even though its
    // content is unused. Afterwards the archive stands at the map, or at the pixels if there is
    // none.
    in.Skip(idLength);
    if (mapType == 1) {
        for (uint16_t i = 0; i < mapLength; ++i) {
            header.map.push_back(ReadColor(in, mapBits));
        }
    }
    return header;
}

// Each Read takes exactly one stored pixel from the archive, whatever its layout. It keeps
// references, so the archive and header must outlive it.
class PixelReader {
  public:
    PixelReader(Archive& in, const TgaHeader& header) : in_(in), header_(header) {}

    Rgb Read() {
        switch (PlainType(header_.type)) {
            case kMapped: {
                const uint32_t index = header_.pixelBits == 8 ? in_.ReadUint8() : in_.ReadUint16();
                // Wraps to a huge number when the index is below mapFirst, which the first test
                // below rules out. With mapFirst 16, index 20 picks entry 4, while index 3 or one
                // past the map gives the default colour instead of failing.
                const uint32_t entry = index - header_.mapFirst;
                return index >= header_.mapFirst && entry < header_.map.size() ? header_.map[entry]
                                                                               : Rgb();
            }
            case kGrey: {
                const uint8_t grey = in_.ReadUint8();
                if (header_.pixelBits == 16) {
                    in_.Skip(1);  // alpha
                }
                return Rgb{grey, grey, grey};
            }
            default:
                return ReadColor(in_, header_.pixelBits);
        }
    }

  private:
    Archive& in_;
    const TgaHeader& header_;
};

// Collects pixels in a zero-filled RGB buffer whose first row is the top one. The header must
// outlive it.
class PixelPlacer {
  public:
    explicit PixelPlacer(const TgaHeader& header)
        : header_(header), pixels_(static_cast<std::size_t>(header.width) * header.height * 3) {}

    // Pixel i of the file's order, which starts at the origin the descriptor names.
    void Put(int64_t i, Rgb color) {
        // In a 4 × 3 picture with bottom-left origin, pixel 1 has file row 0 and column 1. It goes
        // to row 2, so to pixel 2 × 4 + 1 = 9 and byte 27. The index must be below width × height.
        const int64_t fileRow = i / header_.width;
        const int64_t fileColumn = i % header_.width;
        const int64_t row =
            (header_.descriptor & kTopOrigin) != 0 ? fileRow : header_.height - 1 - fileRow;
        const int64_t column =
            (header_.descriptor & kRightOrigin) != 0 ? header_.width - 1 - fileColumn : fileColumn;
        uint8_t* pixel = &pixels_[static_cast<std::size_t>(row * header_.width + column) * 3];
        StorePixel(pixel, color);
    }

    // Gives the buffer away, so it is called once, after the last Put.
    std::vector<uint8_t> Take() { return std::move(pixels_); }

  private:
    const TgaHeader& header_;
    std::vector<uint8_t> pixels_;
};

// True when the bytes left could hold the pixels: plain pixels take their bytes each, a
// run-length packet at least a header and one pixel for up to 128 pixels. Checked before
// the pixels are allocated.
bool CouldHoldPixels(const Archive& in, const TgaHeader& header) {
    const int64_t count = int64_t{header.width} * header.height;
    // Rounds up to whole bytes: 15 bits take 2.
    const int64_t pixelBytes = (header.pixelBits + 7) / 8;
    const auto remaining = static_cast<int64_t>(in.Remaining());
    if (header.type > kRunLengthFlag) {
        // The + 1 allows for the division rounding down. At 24 bits a packet takes at least 4
        // bytes, so 10 bytes left count as 3 packets, or 384 pixels. This is a generous upper
        // bound; the reads themselves still detect a cut-off.
        return count <= (remaining / (1 + pixelBytes) + 1) * 128;
    }
    return count <= remaining / pixelBytes;
}

// Throws ArchiveError when the pixels are cut off.
std::vector<uint8_t> ReadPixels(Archive& in, const TgaHeader& header) {
    PixelReader reader(in, header);
    PixelPlacer placer(header);
    const int64_t count = int64_t{header.width} * header.height;
    const bool runLength = header.type > kRunLengthFlag;
    // The inner loop advances i, so there is no step here. Since i counts through the whole
    // picture, a packet may run across row ends.
    for (int64_t i = 0; i < count;) {
        // Plain files act as if each pixel had a packet of length 1 without repeat, so both kinds
        // share the loop. Header 0x83 means one pixel used 4 times, and 0x03 means 4 separate
        // pixels.
        const uint8_t packet = runLength ? in.ReadUint8() : 0;
        const int64_t length = runLength ? (packet & 0x7F) + 1 : 1;
        const bool repeat = (packet & kRepeatPacket) != 0;
        Rgb color = reader.Read();
        // Stops at the last pixel even if the packet is longer, which keeps Put within its buffer.
        for (int64_t j = 0; j < length && i < count; ++j, ++i) {
            if (j > 0 && !repeat) {
                color = reader.Read();
            }
            placer.Put(i, color);
        }
    }
    return placer.Take();
}

// Writes the 18 header bytes in the order ReadTgaHeader reads them. The sides are narrowed to 16
// bits, so callers test FitsTgaHeader first.
void WriteTgaHeader(Archive& out, uint8_t type, uint16_t mapLength, uint8_t mapBits, int32_t width,
                    int32_t height, uint8_t pixelBits) {
    out.WriteUint8(0);  // no image id
    out.WriteUint8(mapLength > 0 ? 1 : 0);
    out.WriteUint8(type);
    out.WriteUint16(0);
    out.WriteUint16(mapLength);
    out.WriteUint8(mapBits);
    out.WriteUint16(0);
    out.WriteUint16(0);
    out.WriteUint16(static_cast<uint16_t>(width));
    out.WriteUint16(static_cast<uint16_t>(height));
    out.WriteUint8(pixelBits);
    out.WriteUint8(0);  // bottom-left origin
}

void WriteBgr(Archive& out, Rgb color) {
    out.WriteUint8(color.blue);
    out.WriteUint8(color.green);
    out.WriteUint8(color.red);
}

bool FitsTgaHeader(int32_t width, int32_t height) {
    return IsPictureSizeAllowed(width, height) && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

// Parses the colour map along with the header, so a file cut off inside its map gives no info,
// while missing pixels go unnoticed here.
std::optional<ImageInfo> TgaCodec::ReadInfo(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&] {
        Archive in = Archive::ForLoadingView(file);
        return StillImageInfo(ReadTgaHeader(in));
    });
}

std::optional<DecodedImage> TgaCodec::Decode(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&]() -> std::optional<DecodedImage> {
        Archive in = Archive::ForLoadingView(file);
        const std::optional<TgaHeader> header = ReadTgaHeader(in);
        // The header and map have been consumed by now, so the bytes remaining are those available
        // for pixels.
        if (!header || !CouldHoldPixels(in, *header)) {
            return std::nullopt;
        }
        return MakeStillImage(header->width, header->height, ReadPixels(in, *header));
    });
}

std::vector<uint8_t> TgaCodec::EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                         int32_t height) {
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    if (!FitsTgaHeader(width, height) ||
        rgb.size() < rowLength * static_cast<std::size_t>(height)) {
        return {};
    }
    Archive out = Archive::ForStoring();
    WriteTgaHeader(out, kTrueColor, 0, 0, width, height, 24);
    // Rows go out bottom first to match the origin written in the header; a top-down loop would
    // store the picture upside down.
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* pixel = &rgb[y * rowLength];
        for (int32_t x = 0; x < width; ++x, pixel += 3) {
            WriteBgr(out, Rgb{pixel[0], pixel[1], pixel[2]});
        }
    }
    return out.TakeStoredBytes();
}

std::vector<uint8_t> TgaCodec::EncodeIndexed(const IndexedImage& image) {
    if (!image.IsValid() || image.bitsPerPixel != 8 || !FitsTgaHeader(image.width, image.height)) {
        return {};
    }
    Archive out = Archive::ForStoring();
    WriteTgaHeader(out, kMapped, static_cast<uint16_t>(image.palette.size()), 24, image.width,
                   image.height, 8);
    for (const Rgb& color : image.palette) {
        WriteBgr(out, color);
    }
    // The indices hold one byte per pixel without row padding, so row y starts at y × width and
    // can be written as it is.
    for (int32_t y = image.height - 1; y >= 0; --y) {
        out.WriteBytes(std::span(image.indices)
                           .subspan(static_cast<std::size_t>(y) * image.width,
                                    static_cast<std::size_t>(image.width)));
    }
    return out.TakeStoredBytes();
}

}  // namespace tarveny
