/*
 * Switches a picture between plain rows and a compressed block, both kept in pixels_, with packed_
 * telling which of the two it holds. Pack and Unpack replace the stored pixels only once the
 * conversion has succeeded, while GetUnpackedPixels and PlainPixels hand out plain pixels and
 * leave the picture as it is. A block that cannot be unpacked gives an empty result, which callers
 * must test for.
 */
#include "core/picture/picture.h"

#include "core/coders/block_compression.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {

bool Picture::Pack() {
    if (packed_ || IsView() || pixels_.empty()) {
        return false;
    }
    // The packed layout is the bitmap one: blue, green, red, bottom row first.
    const int64_t rowLength = int64_t{width_} * 3;
    std::vector<uint8_t> bitmapRows(pixels_.size());
    if (!CopyBetweenPlainAndBitmapRows(pixels_, rowLength, bitmapRows, rowLength, width_, height_)) {
        return false;
    }
    auto block = CompressBlock(bitmapRows);
    if (!block) {
        return false;
    }
    pixels_ = std::move(*block);
    packed_ = true;
    return true;
}

std::vector<uint8_t> Picture::GetUnpackedPixels() const {
    if (!packed_) {
        const uint8_t* pixels = GetPixels();
        return pixels == nullptr ? std::vector<uint8_t>()
                                 : std::vector<uint8_t>(pixels, pixels + GetPixelsSize());
    }
    auto raw = UncompressBlock(pixels_);
    // The block must give exactly one frame's bytes, since the in-place conversion below works
    // from width_ and height_.
    if (!raw || raw->size() != FrameBytes()) {
        return {};
    }
    ConvertBetweenPlainAndBitmapRows(*raw, width_, height_);
    return std::move(*raw);
}

bool Picture::Unpack() {
    if (!packed_) {
        return true;
    }
    std::vector<uint8_t> plain = GetUnpackedPixels();
    if (plain.empty()) {
        return false;
    }
    pixels_ = std::move(plain);
    packed_ = false;
    return true;
}

std::span<const uint8_t> Picture::PlainPixels(std::vector<uint8_t>& scratch) const {
    if (packed_) {
        // The returned span points into scratch, so scratch must outlive it and stay unchanged.
        scratch = GetUnpackedPixels();
        return scratch;
    }
    const uint8_t* pixels = GetPixels();
    return pixels == nullptr ? std::span<const uint8_t>() : std::span(pixels, GetPixelsSize());
}

}  // namespace tarveny
