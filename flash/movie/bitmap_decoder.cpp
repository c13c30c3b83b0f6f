/*
 * Turns the data of a bitmap tag into premultiplied pixels, by a JPEG path and a lossless path
 * that share one order of work. Each reads the size first, checks the side limit, reserves the
 * bytes in the movie's budget, allocates, and only then decompresses and converts. The reservation
 * is a local object, so an early return gives the bytes back, and Finished is the step that keeps
 * them charged. The fill loops index without bounds checks and rely on the exact size checks made
 * before them.
 */
#include "flash/movie/bitmap_decoder.h"

#include <algorithm>
#include <optional>

#include "core/codecs/jpeg_codec.h"
#include "core/coders/zlib_stream.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_jpeg_stream.h"
#include "core/swf/swf_lossless_format.h"

namespace tarveny {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// Premultiplied colours may not exceed their alpha; damaged data is clamped so that
// drawing never reads an impossible pixel.
uint32_t PremultipliedArgb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    // With alpha 100, a stored red of 180 becomes 100, while a red of 60 stays as it is.
    return Argb(alpha, std::min(red, alpha), std::min(green, alpha), std::min(blue, alpha));
}

uint32_t Premultiply(uint32_t channel, uint32_t alpha) {
    // Adding 127 rounds the division to the nearest value: channel 200 at alpha 128 gives 25727 /
    // 255 = 100. Alpha 255 returns the channel unchanged and alpha 0 gives 0.
    return (channel * alpha + 127) / 255;
}

// Holds a reservation of the budget until the pixels are handed out.
class BudgetReservation {
public:
    // A refused reservation is stored as -1, which keeps it apart from a granted one of zero
    // bytes.
    BudgetReservation(BitmapMemoryBudget& budget, int64_t bytes)
        : budget_(budget), bytes_(budget.Reserve(bytes) ? bytes : -1) {}
    ~BudgetReservation() {
        // Runs on every way out of a decode, so failure paths need no release of their own.
        // Refused reservations took nothing and give nothing back.
        if (bytes_ > 0 && !kept_) {
            budget_.Release(bytes_);
        }
    }
    // A copy would release the same bytes a second time.
    BudgetReservation(const BudgetReservation&) = delete;
    BudgetReservation& operator=(const BudgetReservation&) = delete;

    bool Granted() const { return bytes_ >= 0; }
    void Keep() { kept_ = true; }

private:
    BitmapMemoryBudget& budget_;
    int64_t bytes_;
    bool kept_ = false;
};

BitmapDecodeResult Failed(DiagnosticKind why) {
    return BitmapDecodeResult{nullptr, why};
}

// Checks the size against the limits and reserves its pixels; the bitmap comes back
// with its size set and room for the pixels, or the reason it may not be made.
struct SizedBitmap {
    std::unique_ptr<DecodedBitmap> bitmap;
    DiagnosticKind failure = DiagnosticKind::UndecodableBitmap;
};

SizedBitmap Allocate(int64_t width, int64_t height, BudgetReservation& reservation) {
    // Tested before the grant so that an empty bitmap counts as undecodable data and not as a
    // limit refusal.
    if (width <= 0 || height <= 0) {
        return {nullptr, DiagnosticKind::UndecodableBitmap};
    }
    if (!reservation.Granted()) {
        return {nullptr, DiagnosticKind::LimitRefusal};
    }
    auto bitmap = std::make_unique<DecodedBitmap>();
    // The narrowing keeps the value because both callers have already passed the size through
    // WithinSideLimit.
    bitmap->width = static_cast<int32_t>(width);
    bitmap->height = static_cast<int32_t>(height);
    bitmap->pixels.resize(static_cast<std::size_t>(width * height));
    // The failure value carries no meaning here, as callers read it only when the bitmap is null.
    return {std::move(bitmap), DiagnosticKind::UndecodableBitmap};
}

// Checks the upper bound only; zero sizes pass and are turned away by Allocate.
bool WithinSideLimit(int64_t width, int64_t height) {
    return width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

// Four bytes a pixel, in 64 bits: the largest allowed bitmap, 8192 by 8192, takes 268435456 bytes,
// half of the default budget.
int64_t PixelBytes(int64_t width, int64_t height) {
    return width * height * 4;
}

// Keep must come before the caller's reservation goes out of scope, or the budget would get back
// bytes that the returned pixels still occupy.
BitmapDecodeResult Finished(std::unique_ptr<DecodedBitmap> bitmap, BudgetReservation& reservation) {
    reservation.Keep();
    return BitmapDecodeResult{std::move(bitmap), DiagnosticKind::UndecodableBitmap};
}

// --- JPEG ---

struct JpegParts {
    std::span<const uint8_t> jpeg;
    std::span<const uint8_t> alpha;  // zlib, Jpeg3 only
};

// The data starts with the byte count of the JPEG, then the JPEG itself, and whatever remains is
// the compressed alpha. The end check has to precede subspan, whose offset must lie within the
// data.
std::optional<JpegParts> SplitJpeg3(std::span<const uint8_t> data) {
    SwfBitReader reader(data);
    const uint32_t jpegBytes = reader.ReadU32();
    const auto jpeg = reader.ReadBytes(jpegBytes);
    if (reader.PastEnd()) {
        return std::nullopt;
    }
    return JpegParts{jpeg, data.subspan(reader.Position())};
}

BitmapDecodeResult DecodeJpeg(const std::vector<uint8_t>& stream, std::span<const uint8_t> alpha,
                              BitmapMemoryBudget& budget) {
    // Only the image's info is read at this point, so an oversized picture is refused before its
    // pixels are decoded.
    const auto info = JpegCodec::ReadInfo(stream);
    if (!info) {
        return Failed(DiagnosticKind::UndecodableBitmap);
    }
    const int64_t width = info->width;
    const int64_t height = info->height;
    if (!WithinSideLimit(width, height)) {
        return Failed(DiagnosticKind::LimitRefusal);
    }
    BudgetReservation reservation(budget, PixelBytes(width, height));
    SizedBitmap sized = Allocate(width, height, reservation);
    if (!sized.bitmap) {
        return Failed(sized.failure);
    }
    const auto decoded = JpegCodec::Decode(stream);
    // The buffer was sized from the info, and the loop below reads three bytes for each of its
    // pixels, so a decoded image of another size must not get that far.
    if (!decoded || decoded->width != width || decoded->height != height) {
        return Failed(DiagnosticKind::UndecodableBitmap);
    }
    std::optional<std::vector<uint8_t>> alphaPlane;
    // No alpha data means an opaque picture. This holds for Jpeg and Jpeg2, which pass an empty
    // span, and for a Jpeg3 whose data ends with the JPEG.
    if (!alpha.empty()) {
        const auto pixelCount = static_cast<uint64_t>(width * height);
        alphaPlane = InflateStream(alpha, pixelCount);
        // The plane holds one byte per pixel, and a shorter one would be read past its end below.
        if (!alphaPlane || alphaPlane->size() != pixelCount) {
            return Failed(DiagnosticKind::UndecodableBitmap);
        }
    }
    const std::vector<uint8_t>& rgb = decoded->frames.front();
    std::vector<uint32_t>& pixels = sized.bitmap->pixels;
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        const uint32_t a = alphaPlane ? (*alphaPlane)[index] : 255;
        const uint8_t* p = &rgb[index * 3];
        pixels[index] = Argb(a, Premultiply(p[0], a), Premultiply(p[1], a), Premultiply(p[2], a));
    }
    return Finished(std::move(sized.bitmap), reservation);
}

// --- Lossless ---

struct LosslessHeader {
    SwfLosslessFormat format = SwfLosslessFormat::Argb32;
    int64_t width = 0;
    int64_t height = 0;
    int64_t tableSize = 0;  // colour-mapped only
};

// Rounds up to a multiple of four, as rows are stored: 5 bytes take 8, and 8 stay 8.
int64_t PaddedRowBytes(int64_t bytes) {
    return (bytes + 3) / 4 * 4;
}

// The size of the inflated data the header declares; nothing for an unknown format.
std::optional<int64_t> DeclaredDataBytes(const LosslessHeader& header, bool withAlpha) {
    switch (header.format) {
        case SwfLosslessFormat::ColorMapped:
            // The colour table comes first, then one index byte per pixel in padded rows. A table
            // of 16 colours without alpha and a 5 by 2 bitmap give 16 * 3 + 8 * 2 = 64 bytes.
            return header.tableSize * (withAlpha ? 4 : 3) +
                   PaddedRowBytes(header.width) * header.height;
        case SwfLosslessFormat::Rgb15:
            if (withAlpha) {
                return std::nullopt;
            }
            return PaddedRowBytes(header.width * 2) * header.height;
        case SwfLosslessFormat::Argb32:
            return header.width * header.height * 4;
    }
    return std::nullopt;
}

// Builds the whole table as finished pixels first, so each index then needs just a lookup. The
// data must have the size from DeclaredDataBytes.
void FillColorMapped(const std::vector<uint8_t>& data, const LosslessHeader& header, bool withAlpha,
                     DecodedBitmap& bitmap) {
    const int64_t entryBytes = withAlpha ? 4 : 3;
    std::vector<uint32_t> table(static_cast<std::size_t>(header.tableSize));
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        const uint8_t* p = &data[entry * entryBytes];
        // Alpha is the last byte of a table entry, unlike in FillArgb32, where it is the first of
        // a pixel.
        table[entry] = withAlpha ? PremultipliedArgb(p[3], p[0], p[1], p[2])
                                 : (kOpaque | Argb(0, p[0], p[1], p[2]));
    }
    const auto rowBytes = static_cast<std::size_t>(PaddedRowBytes(header.width));
    // The indices begin right after the table's bytes.
    const std::size_t indices = table.size() * entryBytes;
    for (std::size_t y = 0; y < static_cast<std::size_t>(header.height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(header.width); ++x) {
            const uint8_t index = data[indices + y * rowBytes + x];
            // An index past the table shows nothing.
            bitmap.pixels[y * header.width + x] = index < table.size() ? table[index] : 0;
        }
    }
}

// Repeats the top bits in the low ones so that the range is filled: 31 becomes 255, 16 becomes 132
// and 0 stays 0.
uint32_t Expand5(uint32_t value) {
    return value << 3 | value >> 2;
}

void FillRgb15(const std::vector<uint8_t>& data, const LosslessHeader& header, DecodedBitmap& bitmap) {
    const auto rowBytes = static_cast<std::size_t>(PaddedRowBytes(header.width * 2));
    for (std::size_t y = 0; y < static_cast<std::size_t>(header.height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(header.width); ++x) {
            const uint8_t* p = &data[y * rowBytes + x * 2];
            // The high byte comes first and the top bit is unused. The value 0x7C00 has red 31 and
            // no green or blue, which gives 0xFFFF0000.
            const uint32_t value = uint32_t{p[0]} << 8 | p[1];
            bitmap.pixels[y * header.width + x] = kOpaque | Argb(0, Expand5(value >> 10 & 0x1F),
                                                                 Expand5(value >> 5 & 0x1F),
                                                                 Expand5(value & 0x1F));
        }
    }
}

// These rows need no padding, since a pixel already takes four bytes, so one running index covers
// the bitmap. Without alpha the first byte of each pixel is ignored.
void FillArgb32(const std::vector<uint8_t>& data, bool withAlpha, DecodedBitmap& bitmap) {
    for (std::size_t index = 0; index < bitmap.pixels.size(); ++index) {
        const uint8_t* p = &data[index * 4];
        bitmap.pixels[index] = withAlpha ? PremultipliedArgb(p[0], p[1], p[2], p[3])
                                         : (kOpaque | Argb(0, p[1], p[2], p[3]));
    }
}

BitmapDecodeResult DecodeLossless(std::span<const uint8_t> data, bool withAlpha,
                                  BitmapMemoryBudget& budget) {
    SwfBitReader reader(data);
    LosslessHeader header;
    header.format = static_cast<SwfLosslessFormat>(reader.ReadU8());
    header.width = reader.ReadU16();
    header.height = reader.ReadU16();
    if (header.format == SwfLosslessFormat::ColorMapped) {
        // The byte holds the count less one, so 0 means one colour and 255 means 256.
        header.tableSize = int64_t{reader.ReadU8()} + 1;
    }
    const auto declaredBytes = DeclaredDataBytes(header, withAlpha);
    // The declared size may have been worked out from a header cut short, so it is used only after
    // this check.
    if (reader.PastEnd() || !declaredBytes) {
        return Failed(DiagnosticKind::UndecodableBitmap);
    }
    if (!WithinSideLimit(header.width, header.height)) {
        return Failed(DiagnosticKind::LimitRefusal);
    }
    BudgetReservation reservation(budget, PixelBytes(header.width, header.height));
    SizedBitmap sized = Allocate(header.width, header.height, reservation);
    if (!sized.bitmap) {
        return Failed(sized.failure);
    }
    const auto inflated =
        InflateStream(data.subspan(reader.Position()), static_cast<uint64_t>(*declaredBytes));
    // Demands the exact size, because the fill functions take their offsets from the header and
    // not from the length of the data.
    if (!inflated || static_cast<int64_t>(inflated->size()) != *declaredBytes) {
        return Failed(DiagnosticKind::UndecodableBitmap);
    }
    // Unknown formats never arrive here, as DeclaredDataBytes gave no size for them.
    switch (header.format) {
        case SwfLosslessFormat::ColorMapped:
            FillColorMapped(*inflated, header, withAlpha, *sized.bitmap);
            break;
        case SwfLosslessFormat::Rgb15:
            FillRgb15(*inflated, header, *sized.bitmap);
            break;
        case SwfLosslessFormat::Argb32:
            FillArgb32(*inflated, withAlpha, *sized.bitmap);
            break;
    }
    return Finished(std::move(sized.bitmap), reservation);
}

}  // namespace

BitmapDecodeResult BitmapDecoder::Decode(BitmapTagKind kind, std::span<const uint8_t> data,
                                         std::span<const uint8_t> tables,
                                         BitmapMemoryBudget& budget) {
    switch (kind) {
        case BitmapTagKind::Jpeg:
            // Only this kind takes the movie's shared tables; the other JPEG kinds pass none.
            return DecodeJpeg(MakePlainJpegStream(tables, data), {}, budget);
        case BitmapTagKind::Jpeg2:
            return DecodeJpeg(MakePlainJpegStream({}, data), {}, budget);
        case BitmapTagKind::Jpeg3: {
            const auto parts = SplitJpeg3(data);
            if (!parts) {
                return Failed(DiagnosticKind::UndecodableBitmap);
            }
            return DecodeJpeg(MakePlainJpegStream({}, parts->jpeg), parts->alpha, budget);
        }
        case BitmapTagKind::Lossless:
            return DecodeLossless(data, false, budget);
        case BitmapTagKind::Lossless2:
            return DecodeLossless(data, true, budget);
    }
    // Reached only when kind holds a value outside the enumeration.
    return Failed(DiagnosticKind::UndecodableBitmap);
}

}  // namespace tarveny
