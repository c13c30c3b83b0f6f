#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "flash/movie/movie_diagnostics.h"

namespace tarveny {

// The bitmap tags, by how their data is stored.
enum class BitmapTagKind : uint8_t {
    Jpeg = 1,   // DefineBits: a JPEG without tables, which the movie's JPEGTables holds
    Jpeg2,      // DefineBitsJPEG2: a JPEG with its tables
    Jpeg3,      // DefineBitsJPEG3: a JPEG and a zlib-compressed alpha plane
    Lossless,   // DefineBitsLossless: zlib-compressed pixels without alpha
    Lossless2,  // DefineBitsLossless2: with premultiplied alpha
};

// Decoded pixels: 0xAARRGGBB words premultiplied by alpha, rows top to bottom, as
// QImage's Format_ARGB32_Premultiplied wants them.
struct DecodedBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The decoded bytes one movie may hold, and the largest bitmap side: untrusted movies
// must not reserve memory beyond them.
inline constexpr int32_t kMaxBitmapSide = 8192;
inline constexpr int64_t kMaxDecodedBitmapBytes = int64_t{512} * 1024 * 1024;

// Shares the decoded-bitmap budget of one movie between its bitmaps.
class BitmapMemoryBudget {
public:
    explicit BitmapMemoryBudget(int64_t limitBytes = kMaxDecodedBitmapBytes) : limit_(limitBytes) {}
    // Takes the bytes from the budget; false, taking nothing, when they do not fit.
    bool Reserve(int64_t bytes);
    void Release(int64_t bytes);
    int64_t Used() const { return used_.load(); }

private:
    const int64_t limit_;
    std::atomic<int64_t> used_{0};
};

// A bitmap character: its tag's data stays compressed inside the movie's bytes until the
// first drawing asks for the pixels. Decoding may happen on any thread, once.
class BitmapCharacter {
public:
    // The data after the tag's id; `tables` is the movie's JPEGTables body for Jpeg.
    // Both views point into the movie's bytes, which outlive the character.
    BitmapCharacter(BitmapTagKind kind, std::span<const uint8_t> data,
                    std::span<const uint8_t> tables = {});

    BitmapTagKind Kind() const { return kind_; }

    // The pixels, decoded at the first call: nullptr when the data does not decode (counted
    // as undecodable) or the bitmap is over kMaxBitmapSide or the budget (counted as a
    // limit refusal). Either is counted once.
    const DecodedBitmap* Pixels(BitmapMemoryBudget& budget, DiagnosticCounter& diagnostics) const;

private:
    BitmapTagKind kind_;
    std::span<const uint8_t> data_;
    std::span<const uint8_t> tables_;
    mutable std::once_flag decodeOnce_;
    mutable std::unique_ptr<const DecodedBitmap> pixels_;
};

}  // namespace tarveny
