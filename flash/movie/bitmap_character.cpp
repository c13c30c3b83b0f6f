/*
 * Keeps the shared count of decoded bytes and decodes a bitmap's pixels on first use.
 */
#include "flash/movie/bitmap_character.h"

#include "flash/movie/bitmap_decoder.h"

namespace tarveny {

bool BitmapMemoryBudget::Reserve(int64_t bytes) {
    int64_t used = used_.load();
    do {
        // Subtracting from the limit avoids the overflow that used + bytes could cause. A failed
        // exchange reloads used, so the check runs again on the fresh count.
        if (bytes < 0 || bytes > limit_ - used) {
            return false;
        }
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

void BitmapMemoryBudget::Release(int64_t bytes) {
    used_ -= bytes;
}

BitmapCharacter::BitmapCharacter(BitmapTagKind kind, std::span<const uint8_t> data,
                                 std::span<const uint8_t> tables)
    : kind_(kind), data_(data), tables_(tables) {}

const DecodedBitmap* BitmapCharacter::Pixels(BitmapMemoryBudget& budget,
                                             DiagnosticCounter& diagnostics) const {
    // A failed decode also completes the flag, so later calls return null without another try.
    std::call_once(decodeOnce_, [&] {
        BitmapDecodeResult result = BitmapDecoder::Decode(kind_, data_, tables_, budget);
        if (!result.pixels) {
            diagnostics.Count(result.failure);
        }
        pixels_ = std::move(result.pixels);
    });
    return pixels_.get();
}

}  // namespace tarveny
