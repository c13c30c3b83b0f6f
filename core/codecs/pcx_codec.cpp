/*
 * Reads and writes PCX files in memory. Decoding takes the header, then the palette, then tests
 * whether the data can be long enough, and only then allocates the pixels and turns one scan line
 * after another into RGB. A scan line holds its planes one behind the other, each bytesPerLine
 * long, and ScanLineReader unpacks it whole before DecodeLine gathers the pixels. The reading runs
 * inside NothingWhenCutOff because the header and line readers can throw ArchiveError. Both
 * encoders share WritePcxHeader and WriteRunLength and differ in their planes and in where the
 * palette goes.
 */
#include "core/codecs/pcx_codec.h"

#include <algorithm>
#include <array>

#include "core/archive/archive.h"
#include "core/codecs/cut_off_files.h"
#include "core/codecs/decode_limits.h"
#include "core/color/color_ref.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

constexpr uint8_t kManufacturer = 0x0A;
constexpr uint8_t kVersion30 = 5;  // the version with the 256-colour palette
constexpr uint8_t kRunLength = 1;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kHeaderPaletteSize = 16;
constexpr uint8_t kPaletteMarker = 0x0C;
// The marker byte and 256 colours of three bytes, 769 bytes in all.
constexpr std::size_t kEndPaletteSize = 1 + 256 * 3;
// A byte with both high bits set starts a run: the low six bits count the copies of the
// next byte. Other bytes stand for themselves.
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kMaxRun = 0x3F;

struct PcxHeader {
    uint8_t encoding = 0;
    uint8_t bits = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::array<Rgb, kHeaderPaletteSize> palette{};
    uint8_t planes = 0;
    // The length of one plane's line with its padding; a whole scan line takes planes times as
    // much.
    uint16_t bytesPerLine = 0;
};

// One-bit planes combine into an index of up to 4 bits, and the 2-bit and 4-bit layouts hold
// theirs in one plane, so 16 header colours are enough. With 8 bits, one plane is indexed and
// three or four are RGB.
bool IsSupportedPcxLayout(uint8_t bits, uint8_t planes) {
    return (bits == 1 && planes >= 1 && planes <= 4) || ((bits == 2 || bits == 4) && planes == 1) ||
           (bits == 8 && (planes == 1 || planes == 3 || planes == 4));
}

// Throws ArchiveError when the header is cut off; nullopt for what is not a PCX we read.
std::optional<PcxHeader> ReadPcxHeader(std::span<const uint8_t> file) {
    Archive in = Archive::ForLoadingView(file);
    PcxHeader header;
    if (in.ReadUint8() != kManufacturer) {
        return std::nullopt;
    }
    in.Skip(1);  // version
    header.encoding = in.ReadUint8();
    header.bits = in.ReadUint8();
    const uint16_t left = in.ReadUint16();
    const uint16_t top = in.ReadUint16();
    const uint16_t right = in.ReadUint16();
    const uint16_t bottom = in.ReadUint16();
    in.Skip(4);  // resolution
    for (Rgb& color : header.palette) {
        color.red = in.ReadUint8();
        color.green = in.ReadUint8();
        color.blue = in.ReadUint8();
    }
    in.Skip(1);  // reserved
    header.planes = in.ReadUint8();
    header.bytesPerLine = in.ReadUint16();
    // The fields read so far take 68 bytes, so this skips the remaining 60 up to the scan lines.
    in.Skip(kHeaderSize - in.Offset());
    // The corners are inclusive: columns 0 to 639 make a width of 640. The subtraction is done in
    // int, so swapped corners give no huge size, and the test below refuses them.
    header.width = right - left + 1;
    header.height = bottom - top + 1;
    // A shorter line would make DecodeLine read into the next plane or past the buffer. A longer
    // one is accepted as padding.
    const int64_t neededBytesPerLine = (int64_t{header.width} * header.bits + 7) / 8;
    if (header.encoding > kRunLength || !IsSupportedPcxLayout(header.bits, header.planes) ||
        right < left || bottom < top || !IsDecodableSize(header.width, header.height) ||
        header.bytesPerLine < neededBytesPerLine) {
        return std::nullopt;
    }
    return header;
}

// The palette of an indexed file: the 256 colours after the marker at the end of an 8-bit
// file, else the header's 16. Plain 1-bit files often leave the header palette empty (all
// black): then they are black and white.
std::optional<std::vector<Rgb>> ReadPalette(std::span<const uint8_t> file,
                                            const PcxHeader& header) {
    if (header.bits == 8 && header.planes == 1) {
        // The length test keeps the subtraction in the next condition from wrapping around and the
        // palette from overlapping the header.
        if (file.size() < kHeaderSize + kEndPaletteSize ||
            file[file.size() - kEndPaletteSize] != kPaletteMarker) {
            return std::nullopt;
        }
        std::vector<Rgb> palette(256);
        const uint8_t* entry = file.data() + file.size() - kEndPaletteSize + 1;
        for (Rgb& color : palette) {
            color = Rgb{entry[0], entry[1], entry[2]};
            entry += 3;
        }
        return palette;
    }
    // RGB files come here too; they get the header colours, which DecodeLine does not use for
    // them.
    std::vector<Rgb> palette(header.palette.begin(), header.palette.end());
    if (header.bits == 1 && header.planes == 1 && palette[0] == Rgb() && palette[1] == Rgb()) {
        palette[0] = Rgb{0, 0, 0};
        palette[1] = Rgb{255, 255, 255};
    }
    return palette;
}

// Scan lines one after the other; a run may go on from one line into the next.
class ScanLineReader {
  public:
    // Reads the caller's bytes through a view, so they must outlive the reader.
    ScanLineReader(std::span<const uint8_t> data, bool runLength)
        : in_(Archive::ForLoadingView(data)), runLength_(runLength) {}

    // Throws ArchiveError when the data ends first.
    void Read(std::span<uint8_t> line) {
        for (uint8_t& byte : line) {
            // A run of zero copies (0xC0) gives nothing: fetch again.
            while (pending_ == 0) {
                Fetch();
            }
            byte = value_;
            --pending_;
        }
    }

  private:
    // The bytes 0xC5 0x20 yield 0x20 five times. What a line leaves in pending_ is used up by the
    // next Read before another Fetch. In a plain file even bytes from 0xC0 up stand for
    // themselves.
    void Fetch() {
        const uint8_t byte = in_.ReadUint8();
        if (runLength_ && (byte & kRunFlag) == kRunFlag) {
            pending_ = byte & kMaxRun;
            value_ = in_.ReadUint8();
        } else {
            pending_ = 1;
            value_ = byte;
        }
    }

    Archive in_;
    bool runLength_;
    int pending_ = 0;
    uint8_t value_ = 0;
};

// True when the data could hold the lines: plain lines take their bytes, and a run of two
// bytes stands for at most 63. Checked before the pixels are allocated.
bool CouldHoldLines(std::size_t dataSize, std::size_t lineLength, const PcxHeader& header) {
    // An upper bound only: 10 bytes of run-length data allow (5 + 1) × 63 = 378 bytes, where the +
    // 1 makes up for the halving of an odd size. Data that passes can still end early, which the
    // reader then reports.
    const uint64_t needed = static_cast<uint64_t>(lineLength) * header.height;
    return header.encoding == kRunLength ? needed <= (dataSize / 2 + 1) * kMaxRun
                                         : needed <= dataSize;
}

void DecodeLine(const PcxHeader& header, const std::vector<Rgb>& palette, const uint8_t* line,
                uint8_t* target) {
    const std::size_t planeLength = header.bytesPerLine;
    for (int32_t x = 0; x < header.width; ++x, target += 3) {
        // Each channel comes from its own plane; a fourth plane is read with the line but has no
        // effect on the colour.
        if (header.bits == 8 && header.planes >= 3) {
            for (int channel = 0; channel < 3; ++channel) {
                target[channel] = line[channel * planeLength + static_cast<std::size_t>(x)];
            }
            continue;
        }
        uint32_t index = 0;
        for (uint8_t plane = 0; plane < header.planes; ++plane) {
            // Plane p supplies bit p of the index: set bits in planes 0 and 2 give 1 + 4 = 5.
            // Several planes occur here only with 1 bit each, so the shifted values never overlap.
            index |= ReadPackedIndex(line + plane * planeLength, x, header.bits) << plane;
        }
        const Rgb color = index < palette.size() ? palette[index] : Rgb();
        StorePixel(target, color);
    }
}

void WritePcxHeader(Archive& out, int32_t width, int32_t height, uint8_t bits, uint8_t planes,
                    uint16_t bytesPerLine, std::span<const Rgb> headerPalette) {
    out.WriteUint8(kManufacturer);
    out.WriteUint8(kVersion30);
    out.WriteUint8(kRunLength);
    out.WriteUint8(bits);
    out.WriteUint16(0);
    out.WriteUint16(0);
    // Stored as the last column and row, counted from 0: a width of 640 is written as 639, which
    // ReadPcxHeader turns back into 640.
    out.WriteUint16(static_cast<uint16_t>(width - 1));
    out.WriteUint16(static_cast<uint16_t>(height - 1));
    out.WriteUint16(72);
    out.WriteUint16(72);
    for (std::size_t i = 0; i < kHeaderPaletteSize; ++i) {
        const Rgb color = i < headerPalette.size() ? headerPalette[i] : Rgb();
        out.WriteUint8(color.red);
        out.WriteUint8(color.green);
        out.WriteUint8(color.blue);
    }
    out.WriteUint8(0);
    out.WriteUint8(planes);
    out.WriteUint16(bytesPerLine);
    out.WriteUint16(1);  // palette information: colour
    // Measured from the start of the archive, so the header must be the first thing written to it.
    while (out.StoredBytes().size() < kHeaderSize) {
        out.WriteUint8(0);
    }
}

// Runs never cross the end of a plane's line, which every reader handles.
void WriteRunLength(Archive& out, std::span<const uint8_t> line) {
    for (std::size_t i = 0; i < line.size();) {
        const uint8_t value = line[i];
        std::size_t run = 1;
        // The limit of 63 is what six bits can count. Seventy bytes of 0x20 become 0xFF 0x20 and
        // 0xC7 0x20, runs of 63 and 7.
        while (i + run < line.size() && line[i + run] == value && run < kMaxRun) {
            ++run;
        }
        // A single byte from 0xC0 up would be read as a run count, so it is written as a run of
        // one: 0xC8 becomes 0xC1 0xC8. Smaller single bytes need no count.
        if (run > 1 || (value & kRunFlag) == kRunFlag) {
            out.WriteUint8(static_cast<uint8_t>(kRunFlag | run));
        }
        out.WriteUint8(value);
        i += run;
    }
}

// Lines are padded to an even number of bytes, as the format asks.
uint16_t EvenLength(std::size_t bytes) {
    // Five bytes become 6, and 6 stay 6.
    return static_cast<uint16_t>((bytes + 1) / 2 * 2);
}

// The header keeps the last column and row, and the even line length, in 16 bits.
bool FitsPcxHeader(int32_t width, int32_t height) {
    // A width of 0xFFFF would round up to 0x10000 bytes a line and wrap to 0 in 16 bits. A height
    // of 0x10000 still fits, since its last row is 0xFFFF.
    return IsPictureSizeAllowed(width, height) && width <= 0xFFFE && height <= 0x10000;
}

}  // namespace

std::optional<ImageInfo> PcxCodec::ReadInfo(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&] { return StillImageInfo(ReadPcxHeader(file)); });
}

std::optional<DecodedImage> PcxCodec::Decode(std::span<const uint8_t> file) {
    return NothingWhenCutOff([&]() -> std::optional<DecodedImage> {
        const std::optional<PcxHeader> header = ReadPcxHeader(file);
        // A missing header leaves the palette empty as well, so the one test below covers both
        // failures.
        const std::optional<std::vector<Rgb>> palette =
            header ? ReadPalette(file, *header) : std::nullopt;
        if (!palette) {
            return std::nullopt;
        }
        const std::size_t lineLength =
            static_cast<std::size_t>(header->bytesPerLine) * header->planes;
        // The subtraction cannot wrap, as ReadPcxHeader has already gone through all 128 bytes.
        // For an 8-bit indexed file the size still includes the palette at the end, which only
        // loosens the bound.
        if (!CouldHoldLines(file.size() - kHeaderSize, lineLength, *header)) {
            return std::nullopt;
        }
        ScanLineReader reader(file.subspan(kHeaderSize), header->encoding == kRunLength);
        std::vector<uint8_t> line(lineLength);
        const std::size_t rowLength = static_cast<std::size_t>(header->width) * 3;
        std::vector<uint8_t> pixels(rowLength * header->height);
        for (int32_t y = 0; y < header->height; ++y) {
            reader.Read(line);
            DecodeLine(*header, *palette, line.data(), &pixels[y * rowLength]);
        }
        return MakeStillImage(header->width, header->height, std::move(pixels));
    });
}

std::vector<uint8_t> PcxCodec::EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                         int32_t height) {
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    // The size is checked first, so rowLength is not relied on when the width is negative.
    if (!FitsPcxHeader(width, height) ||
        rgb.size() < rowLength * static_cast<std::size_t>(height)) {
        return {};
    }
    const uint16_t bytesPerLine = EvenLength(static_cast<std::size_t>(width));
    Archive out = Archive::ForStoring();
    WritePcxHeader(out, width, height, 8, 3, bytesPerLine, {});
    // With an odd width the loop below never writes the last byte, so the padding stays zero on
    // every line.
    std::vector<uint8_t> plane(bytesPerLine);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = &rgb[y * rowLength];
        // Writes the line's red, green and blue planes in turn, the order in which DecodeLine
        // takes them.
        for (int channel = 0; channel < 3; ++channel) {
            for (int32_t x = 0; x < width; ++x) {
                plane[static_cast<std::size_t>(x)] = row[static_cast<std::size_t>(x) * 3 + channel];
            }
            WriteRunLength(out, plane);
        }
    }
    return out.TakeStoredBytes();
}

std::vector<uint8_t> PcxCodec::EncodeIndexed(const IndexedImage& image) {
    // The 2-bit and 4-bit depths that IsValid accepts are refused here. The validity test also
    // guarantees the 256 colours of the end palette.
    if (!image.IsValid() || (image.bitsPerPixel != 1 && image.bitsPerPixel != 8) ||
        !FitsPcxHeader(image.width, image.height)) {
        return {};
    }
    const uint16_t bytesPerLine = EvenLength(image.MinimalRowLength());
    const std::vector<uint8_t> rows = image.PackRows(bytesPerLine);
    Archive out = Archive::ForStoring();
    const bool oneBit = image.bitsPerPixel == 1;
    WritePcxHeader(out, image.width, image.height, static_cast<uint8_t>(image.bitsPerPixel), 1,
                   bytesPerLine,
                   oneBit ? std::span<const Rgb>(image.palette) : std::span<const Rgb>());
    for (int32_t y = 0; y < image.height; ++y) {
        WriteRunLength(
            out, std::span(rows).subspan(static_cast<std::size_t>(y) * bytesPerLine, bytesPerLine));
    }
    // ReadPalette looks for the marker exactly 769 bytes before the end of the file, so nothing
    // may be written after these colours. A 1-bit picture already has its two colours in the
    // header.
    if (!oneBit) {
        out.WriteUint8(kPaletteMarker);
        for (const Rgb& color : image.palette) {
            out.WriteUint8(color.red);
            out.WriteUint8(color.green);
            out.WriteUint8(color.blue);
        }
    }
    return out.TakeStoredBytes();
}

}  // namespace tarveny
