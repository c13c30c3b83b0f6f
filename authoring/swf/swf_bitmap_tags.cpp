/*
 * Turns JPEG bytes or ARGB pixels into the body bytes of bitmap tags, each returned as a SwfTag
 * with the long header. The JPEG functions check what they are given, then write the id and the
 * bytes in order. Both lossless functions go through DefineLossless, which validates the bitmap,
 * has one of three helpers lay out the pixels, compresses that layout and puts the uncompressed
 * size fields in front. AlphaUse travels the whole lossless path and decides how a pixel's
 * channels are stored. Bad arguments throw std::invalid_argument, and a failed compression throws
 * std::runtime_error.
 */
#include "authoring/swf/swf_bitmap_tags.h"

#include <map>
#include <stdexcept>
#include <string>

#include "core/coders/zlib_stream.h"
#include "core/picture/picture.h"
#include "core/swf/swf_jpeg_stream.h"

namespace tarveny {
namespace {

// Besides the stored colours, this decides whether a colour table entry takes 3 or 4 bytes and
// whether 15-bit pixels are allowed at all.
enum class AlphaUse : uint8_t {
    Ignored = 1,
    Premultiplied,
};

// StoredChannels fills this by position, so the order of the members matters.
struct ArgbChannels {
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Adding 127 rounds to the nearest value instead of down: channel 150 at alpha 200 gives (30000 +
// 127) / 255 = 118, where plain division gives 117. Alpha 255 leaves the channel unchanged and
// alpha 0 makes it 0.
uint8_t Premultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

// The channels as the tag stores them: premultiplied for Lossless2, and for Lossless
// with the alpha byte set to 0xFF (it is reserved there, and readers that take it for
// alpha still show the pixel).
ArgbChannels StoredChannels(uint32_t pixel, AlphaUse alpha) {
    const uint32_t a = pixel >> 24;
    const uint32_t r = (pixel >> 16) & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = pixel & 0xFF;
    if (alpha == AlphaUse::Premultiplied) {
        return {static_cast<uint8_t>(a), Premultiply(r, a), Premultiply(g, a), Premultiply(b, a)};
    }
    return {0xFF, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Rows of formats 3 and 4 are padded to whole 32-bit words.
void PadRow(std::vector<uint8_t>& data, std::size_t rowStart) {
    // Counts from the row's own start: three colour-mapped pixels get one zero byte, three 15-bit
    // pixels (6 bytes) get two.
    while ((data.size() - rowStart) % 4 != 0) {
        data.push_back(0);
    }
}

std::vector<uint8_t> Argb32Data(const SwfArgbPixels& bitmap, AlphaUse alpha) {
    std::vector<uint8_t> data;
    data.reserve(bitmap.pixels.size() * 4);
    // Needs no PadRow, because four bytes per pixel already end every row on a 32-bit boundary.
    for (const uint32_t pixel : bitmap.pixels) {
        const ArgbChannels c = StoredChannels(pixel, alpha);
        data.insert(data.end(), {c.alpha, c.red, c.green, c.blue});
    }
    return data;
}

std::vector<uint8_t> Rgb15Data(const SwfArgbPixels& bitmap) {
    std::vector<uint8_t> data;
    for (std::size_t row = 0; row < bitmap.height; ++row) {
        const std::size_t rowStart = data.size();
        for (std::size_t column = 0; column < bitmap.width; ++column) {
            const ArgbChannels c = StoredChannels(bitmap.pixels[row * bitmap.width + column],
                                                  AlphaUse::Ignored);
            // Five bits per channel with the top bit left 0, stored high byte first: 0xFF8040
            // becomes 31, 16 and 8, so 0x7E08, written as 7E 08.
            const auto value = static_cast<uint16_t>((c.red >> 3) << 10 | (c.green >> 3) << 5 |
                                                     (c.blue >> 3));
            data.insert(data.end(), {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
        }
        PadRow(data, rowStart);
    }
    return data;
}

// The colour table (RGB, or RGBA with alpha), then the rows of indices.
std::vector<uint8_t> ColorMappedData(const SwfArgbPixels& bitmap, AlphaUse alpha,
                                     const char* name, uint8_t& lastIndex) {
    std::vector<uint32_t> table;
    // Looks up the source pixel, before any premultiplying, and gives its place in the table.
    // Pixels A, B, A get the indices 0, 1, 0.
    std::map<uint32_t, uint8_t> indexOf;
    std::vector<uint8_t> indices;
    for (std::size_t row = 0; row < bitmap.height; ++row) {
        const std::size_t rowStart = indices.size();
        for (std::size_t column = 0; column < bitmap.width; ++column) {
            const uint32_t pixel = bitmap.pixels[row * bitmap.width + column];
            auto found = indexOf.find(pixel);
            if (found == indexOf.end()) {
                // Tested before adding, so indices run from 0 to 255 and fit a byte. A full table
                // still accepts pixels whose colour it already holds; the 257th different colour
                // throws.
                if (table.size() == 256) {
                    throw std::invalid_argument(std::string(name) +
                                                ": a colour-mapped bitmap has at most 256 colours");
                }
                found = indexOf.emplace(pixel, static_cast<uint8_t>(table.size())).first;
                table.push_back(pixel);
            }
            indices.push_back(found->second);
        }
        PadRow(indices, rowStart);
    }
    // The table comes first in the data but is complete only after the last pixel, so the indices
    // are gathered apart and appended to it.
    std::vector<uint8_t> data;
    for (const uint32_t color : table) {
        const ArgbChannels c = StoredChannels(color, alpha);
        data.insert(data.end(), {c.red, c.green, c.blue});
        if (alpha == AlphaUse::Premultiplied) {
            data.push_back(c.alpha);
        }
    }
    data.insert(data.end(), indices.begin(), indices.end());
    // Stores the count less one, so that 256 colours fit a byte as 255. DefineLossless has already
    // refused an empty bitmap, which keeps the table from being empty here and the subtraction
    // from wrapping.
    lastIndex = static_cast<uint8_t>(table.size() - 1);
    return data;
}

// The code and the AlphaUse must be passed as a matching pair: the code picks the tag and the name
// in error messages, while the AlphaUse picks the pixel layout.
SwfTag DefineLossless(SwfTagCode code, uint16_t id, const SwfArgbPixels& bitmap, AlphaUse alpha,
                      SwfLosslessFormat format) {
    const char* name = code == SwfTagCode::DefineBitsLossless ? "DefineBitsLossless"
                                                                : "DefineBitsLossless2";
    RequireCharacterId(id, name);
    // The helpers index by row * width + column without checks of their own and rely on this one.
    // The cast widens the product, since two 16-bit values near 65535 would overflow an int.
    if (bitmap.width == 0 || bitmap.height == 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        throw std::invalid_argument(std::string(name) +
                                    ": the pixels do not match a non-empty width and height");
    }
    if (format == SwfLosslessFormat::Rgb15 && alpha == AlphaUse::Premultiplied) {
        throw std::invalid_argument("DefineBitsLossless2: 15-bit pixels have no alpha");
    }
    uint8_t lastIndex = 0;
    const std::vector<uint8_t> data =
        format == SwfLosslessFormat::ColorMapped ? ColorMappedData(bitmap, alpha, name, lastIndex)
        : format == SwfLosslessFormat::Rgb15     ? Rgb15Data(bitmap)
                                                 : Argb32Data(bitmap, alpha);
    SwfBitWriter writer;
    writer.WriteU16(id);
    // The enumerator's value goes into the tag as it is, so renumbering SwfLosslessFormat would
    // change the output.
    writer.WriteU8(static_cast<uint8_t>(format));
    writer.WriteU16(bitmap.width);
    writer.WriteU16(bitmap.height);
    // Stays outside the compressed data, because a reader needs the table's length to tell where
    // the indices begin.
    if (format == SwfLosslessFormat::ColorMapped) {
        writer.WriteU8(lastIndex);
    }
    const auto compressed = DeflateStream(data);
    if (!compressed) {
        throw std::runtime_error(std::string(name) + ": zlib could not compress the pixels");
    }
    writer.WriteBytes(*compressed);
    return SwfTag{code, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

void RequireJfifStart(std::span<const uint8_t> jpeg, const char* name) {
    if (!StartsWithJfif(jpeg)) {
        throw std::invalid_argument(std::string(name) +
                                    ": the JPEG bytes must begin with a JFIF start (FF D8 FF E0)");
    }
}

}  // namespace

SwfTag DefineBitsJpeg2(uint16_t id, std::span<const uint8_t> jpeg) {
    RequireCharacterId(id, "DefineBitsJPEG2");
    RequireJfifStart(jpeg, "DefineBitsJPEG2");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteBytes(jpeg);
    return SwfTag{SwfTagCode::DefineBitsJpeg2, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

// Passes the encoded bytes to the overload above, which checks the id, so a bad id is reported
// only after the picture has been encoded.
SwfTag DefineBitsJpeg2(uint16_t id, const Picture& picture, int32_t quality) {
    const std::vector<uint8_t> jpeg = picture.EncodeJpeg(quality);
    if (jpeg.empty()) {
        throw std::invalid_argument("DefineBitsJPEG2: the picture has no pixels to encode");
    }
    return DefineBitsJpeg2(id, jpeg);
}

SwfTag JpegTables(std::span<const uint8_t> tables) {
    return SwfTag{SwfTagCode::JpegTables, std::vector<uint8_t>(tables.begin(), tables.end()),
                  SwfTagHeaderForm::Long};
}

SwfTag DefineBits(uint16_t id, std::span<const uint8_t> image) {
    RequireCharacterId(id, "DefineBits");
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteBytes(image);
    return SwfTag{SwfTagCode::DefineBits, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag DefineBitsJpeg3(uint16_t id, std::span<const uint8_t> jpeg, std::span<const uint8_t> alpha) {
    RequireCharacterId(id, "DefineBitsJPEG3");
    RequireJfifStart(jpeg, "DefineBitsJPEG3");
    if (alpha.empty()) {
        throw std::invalid_argument("DefineBitsJPEG3: the alpha plane is empty");
    }
    const auto compressedAlpha = DeflateStream(alpha);
    if (!compressedAlpha) {
        throw std::runtime_error("DefineBitsJPEG3: zlib could not compress the alpha plane");
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    // The JPEG's length tells a reader where the alpha data starts: with a JPEG of 1000 bytes it
    // begins at byte 2 + 4 + 1000 = 1006 of the body.
    writer.WriteU32(static_cast<uint32_t>(jpeg.size()));
    writer.WriteBytes(jpeg);
    writer.WriteBytes(*compressedAlpha);
    return SwfTag{SwfTagCode::DefineBitsJpeg3, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

SwfTag DefineBitsLossless(uint16_t id, const SwfArgbPixels& bitmap, SwfLosslessFormat format) {
    return DefineLossless(SwfTagCode::DefineBitsLossless, id, bitmap, AlphaUse::Ignored, format);
}

SwfTag DefineBitsLossless2(uint16_t id, const SwfArgbPixels& bitmap, SwfLosslessFormat format) {
    return DefineLossless(SwfTagCode::DefineBitsLossless2, id, bitmap, AlphaUse::Premultiplied,
                          format);
}

}  // namespace tarveny
