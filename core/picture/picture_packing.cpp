#include "core/picture/picture.h"

#include "core/coders/block_compression.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {
namespace {

// The packed layout is the bitmap one: blue, green, red, bottom row first. Both
// conversions turn it into the other, so one function serves packing and unpacking.
void ConvertBetweenPlainAndPacked(std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    SwapRedBlue(pixels, width, height);
    FlipVertical(pixels, static_cast<int64_t>(width) * 3, height);
}

}  // namespace

bool Picture::Pack() {
    if (packed_ || IsView() || pixels_.empty()) {
        return false;
    }
    std::vector<uint8_t> bitmapRows = pixels_;
    ConvertBetweenPlainAndPacked(bitmapRows, width_, height_);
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
    if (!raw || raw->size() != FrameBytes()) {
        return {};
    }
    ConvertBetweenPlainAndPacked(*raw, width_, height_);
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
        scratch = GetUnpackedPixels();
        return scratch;
    }
    const uint8_t* pixels = GetPixels();
    return pixels == nullptr ? std::span<const uint8_t>() : std::span(pixels, GetPixelsSize());
}

}  // namespace tarveny
