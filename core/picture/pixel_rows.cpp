/*
 * Converts rows of pixels between red-first, blue-first, 32-bit and packed-index layouts, and
 * flips, copies or greys whole blocks. The red-blue and 32-bit conversions check lengths through
 * PixelRowLength and HoldsRows, then hand raw pointers to inner loops that check nothing. With
 * SSSE3 on x86-64, a vector loop does four pixels a step and returns how far it got, and a scalar
 * loop finishes the row; elsewhere the scalar loop does it all. Two of the vector loops store four
 * bytes beyond their finished pixels, so they must stop early enough for the scalar loop to
 * overwrite those.
 */
#include "core/picture/pixel_rows.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/processor_features.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tarveny {
namespace {

constexpr int kRowBytesPerPixel = 3;

// The bytes of rows × rowLength, or nothing for negative values.
std::optional<uint64_t> RowsBytes(int64_t rowLength, int32_t rows) {
    if (rowLength < 0 || rows < 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(rowLength) * static_cast<uint64_t>(rows);
}

// Zero rows or a zero row length need 0 bytes, so they pass even for an empty block; a negative
// value fails because RowsBytes gives nothing.
bool HoldsRows(std::size_t blockSize, int64_t rowLength, int32_t rows) {
    const auto needed = RowsBytes(rowLength, rows);
    return needed && *needed <= blockSize;
}

int64_t PixelRowLength(int32_t pixelsPerRow) {
    // Widened before multiplying, as 3 × a large int32_t would overflow. A negative pixel count
    // stays negative here, and RowsBytes then rejects it.
    return static_cast<int64_t>(pixelsPerRow) * kRowBytesPerPixel;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels a step: sixteen bytes are loaded and stored, of which the last four are the
// next step's, written again there. Source and target must not overlap.
[[gnu::target("ssse3")]] std::size_t CopyPixelsSwappingRedBlueSsse3(const uint8_t* source,
                                                                    uint8_t* target,
                                                                    std::size_t bytes) {
    // The first twelve positions exchange bytes 0 and 2 of four pixels; the last four copy bytes
    // 12 to 15 unexchanged, so they are wrong until written again.
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15);
    std::size_t done = 0;
    // Advances by 12 but needs 16 bytes left. For 7 pixels (21 bytes) one step runs and 12 is
    // returned, leaving 9 bytes to the scalar loop. As the byte count is a multiple of 3, at least
    // two pixels remain after the last step, which covers the four unexchanged bytes.
    for (; done + 16 <= bytes; done += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done), _mm_shuffle_epi8(pixels, swap));
    }
    return done;
}
#endif

// Rows checked by the caller to hold the pixels; source and target do not overlap.
void CopyPixelsSwappingRedBlue(const uint8_t* source, uint8_t* target, int32_t pixels) {
    const std::size_t bytes = static_cast<std::size_t>(pixels) * kRowBytesPerPixel;
    std::size_t i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasSsse3()) {
        i = CopyPixelsSwappingRedBlueSsse3(source, target, bytes);
    }
#endif
    // Starts at the first byte the vector loop did not finish, or at 0 when it did not run.
    for (; i < bytes; i += kRowBytesPerPixel) {
        target[i] = source[i + 2];
        target[i + 1] = source[i + 1];
        target[i + 2] = source[i];
    }
}

// The order of the three bytes a 32-bit pixel becomes.
enum class XrgbByteOrder { RedFirst = 1, BlueFirst };

#if defined(__x86_64__) && defined(__GNUC__)
// Four pixels a step: their sixteen bytes become twelve, stored with four more bytes that the
// next step writes again.
[[gnu::target("ssse3")]] int32_t CopyXrgbPixelsSsse3(const uint32_t* source, uint8_t* target, int32_t pixels,
                                                     XrgbByteOrder order) {
    // On this little-endian processor 0xXXRRGGBB lies in memory as blue, green, red, top byte, so
    // index 2 is the red of the first pixel. An index of -1 stores a zero; the top bytes at 3, 7,
    // 11 and 15 are never picked.
    const __m128i toBytes = order == XrgbByteOrder::RedFirst
                                ? _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1)
                                : _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int32_t done = 0;
    // The store needs sixteen bytes of room: six pixels' worth.
    for (; done + 6 <= pixels; done += 4) {
        const __m128i xrgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + static_cast<std::size_t>(done) * kRowBytesPerPixel),
                         _mm_shuffle_epi8(xrgb, toBytes));
    }
    return done;
}

// Four pixels a step: twelve of the sixteen bytes loaded become four words with their top
// byte set. The load needs sixteen bytes of the row: six pixels' worth.
[[gnu::target("ssse3")]] int32_t CopyBgrPixelsToXrgbSsse3(const uint8_t* source, uint32_t* target,
                                                          int32_t pixels) {
    // Each -1 leaves the top byte of a word zero, so the OR with the opaque mask sets it to 0xFF
    // without touching the colours.
    const __m128i toXrgb = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int32_t done = 0;
    for (; done + 6 <= pixels; done += 4) {
        const __m128i bgr = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(source + static_cast<std::size_t>(done) * kRowBytesPerPixel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done),
                         _mm_or_si128(_mm_shuffle_epi8(bgr, toXrgb), opaque));
    }
    return done;
}
#endif

void CopyXrgbPixels(const uint32_t* source, uint8_t* target, int32_t pixels, XrgbByteOrder order) {
    int32_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasSsse3()) {
        x = CopyXrgbPixelsSsse3(source, target, pixels, order);
    }
#endif
    // The shift for the first byte; the third uses 16 minus it. 0x00112233 becomes 11 22 33 with
    // RedFirst (shifts 16, 8, 0) and 33 22 11 with BlueFirst (shifts 0, 8, 16).
    const int first = order == XrgbByteOrder::RedFirst ? 16 : 0;
    for (target += static_cast<std::size_t>(x) * kRowBytesPerPixel; x < pixels; ++x, target += kRowBytesPerPixel) {
        target[0] = static_cast<uint8_t>(source[x] >> first);
        target[1] = static_cast<uint8_t>(source[x] >> 8);
        target[2] = static_cast<uint8_t>(source[x] >> (16 - first));
    }
}

void CopyBgrPixelsToXrgb(const uint8_t* source, uint32_t* target, int32_t pixels) {
    int32_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasSsse3()) {
        x = CopyBgrPixelsToXrgbSsse3(source, target, pixels);
    }
#endif
    for (source += static_cast<std::size_t>(x) * kRowBytesPerPixel; x < pixels; ++x, source += kRowBytesPerPixel) {
        // Bytes 33 22 11 become 0xFF112233. This must agree with the vector loop, since both may
        // write parts of the same row.
        target[x] = 0xFF000000u | uint32_t{source[2]} << 16 | uint32_t{source[1]} << 8 | source[0];
    }
}

bool CopyXrgbRowInOrder(std::span<const uint32_t> source, std::span<uint8_t> target, int32_t pixels,
                        XrgbByteOrder order) {
    // The source is counted in 32-bit words, one a pixel, and the target in bytes, three a pixel,
    // hence the two different tests.
    if (pixels < 0 || source.size() < static_cast<uint64_t>(pixels) ||
        !HoldsRows(target.size(), PixelRowLength(pixels), 1)) {
        return false;
    }
    CopyXrgbPixels(source.data(), target.data(), pixels, order);
    return true;
}

}  // namespace

bool CopyBgrRowToXrgb(std::span<const uint8_t> source, std::span<uint32_t> target, int32_t pixels) {
    if (pixels < 0 || target.size() < static_cast<uint64_t>(pixels) ||
        !HoldsRows(source.size(), PixelRowLength(pixels), 1)) {
        return false;
    }
    CopyBgrPixelsToXrgb(source.data(), target.data(), pixels);
    return true;
}

bool CopyXrgbRowToBgr(std::span<const uint32_t> source, std::span<uint8_t> target, int32_t pixels) {
    return CopyXrgbRowInOrder(source, target, pixels, XrgbByteOrder::BlueFirst);
}

bool CopyXrgbRow(std::span<const uint32_t> source, std::span<uint8_t> target, int32_t pixels) {
    return CopyXrgbRowInOrder(source, target, pixels, XrgbByteOrder::RedFirst);
}

bool CopyRowSwappingRedBlue(std::span<const uint8_t> source, std::span<uint8_t> target,
                            int32_t pixels) {
    const int64_t rowLength = PixelRowLength(pixels);
    // A negative pixel count needs no test of its own: its row length is negative and HoldsRows
    // refuses it.
    if (!HoldsRows(source.size(), rowLength, 1) || !HoldsRows(target.size(), rowLength, 1)) {
        return false;
    }
    CopyPixelsSwappingRedBlue(source.data(), target.data(), pixels);
    return true;
}

bool ConvertBetweenPlainAndBitmapRows(std::span<uint8_t> block, int32_t pixelsPerRow, int32_t rows) {
    const int64_t rowLength = PixelRowLength(pixelsPerRow);
    if (!HoldsRows(block.size(), rowLength, rows)) {
        return false;
    }
    // Each pair of rows, and the middle row alone, passes through a row-sized scratch.
    std::vector<uint8_t> scratch(static_cast<std::size_t>(rowLength));
    // The condition is <= so that a middle row, which keeps its place, still gets its bytes
    // exchanged. Three rows give the pairs (0, 2) and (1, 1); zero rows give none.
    for (int32_t top = 0, bottom = rows - 1; top <= bottom; ++top, --bottom) {
        uint8_t* topRow = block.data() + top * rowLength;
        uint8_t* bottomRow = block.data() + bottom * rowLength;
        // The top row must be saved before the bottom one is written over it. The scratch also
        // keeps source and target apart for the middle row, which the vector loop could not
        // convert onto itself.
        std::memcpy(scratch.data(), topRow, scratch.size());
        if (top != bottom) {
            CopyPixelsSwappingRedBlue(bottomRow, topRow, pixelsPerRow);
        }
        CopyPixelsSwappingRedBlue(scratch.data(), bottomRow, pixelsPerRow);
    }
    return true;
}

bool CopyBetweenPlainAndBitmapRows(std::span<const uint8_t> source, int64_t sourceRowLength,
                                   std::span<uint8_t> target, int64_t targetRowLength,
                                   int32_t pixelsPerRow, int32_t rows) {
    const int64_t pixelsLength = PixelRowLength(pixelsPerRow);
    // With the pixel length known to be non-negative, the next two tests also rule out negative
    // row lengths. HoldsRows counts the padding of the last row too, so both blocks must include
    // it.
    if (pixelsLength < 0 || sourceRowLength < pixelsLength || targetRowLength < pixelsLength ||
        !HoldsRows(source.size(), sourceRowLength, rows) ||
        !HoldsRows(target.size(), targetRowLength, rows)) {
        return false;
    }
    for (int32_t y = 0; y < rows; ++y) {
        CopyPixelsSwappingRedBlue(source.data() + y * sourceRowLength,
                               target.data() + (rows - 1 - y) * targetRowLength, pixelsPerRow);
    }
    return true;
}

bool FlipVertical(std::span<uint8_t> block, int64_t rowLength, int32_t rows) {
    if (!HoldsRows(block.size(), rowLength, rows)) {
        return false;
    }
    const auto length = static_cast<std::size_t>(rowLength);
    // Whole rows are swapped, padding included, with no change to the pixels. An odd middle row is
    // already in place, so < is enough here.
    for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        auto topRow = block.begin() + static_cast<std::ptrdiff_t>(top * length);
        auto bottomRow = block.begin() + static_cast<std::ptrdiff_t>(bottom * length);
        std::swap_ranges(topRow, topRow + static_cast<std::ptrdiff_t>(length), bottomRow);
    }
    return true;
}

int64_t DibRowLength(int32_t width, int32_t bitsPerPixel) {
    // Three pixels of 24 bits are 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes for 9 bytes of
    // pixels.
    return (static_cast<int64_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::vector<uint8_t> CopyPixelRows(std::span<const uint8_t> source, int32_t pixelsPerRow,
                                   int64_t sourceStride, int32_t rows) {
    const int64_t rowLength = PixelRowLength(pixelsPerRow);
    // These tests also make the dereferenced RowsBytes results below valid: rows - 1, the stride
    // and the row length cannot be negative after them.
    if (source.empty() || rows <= 0 || rowLength < 0 || sourceStride < rowLength) {
        return {};
    }
    // The last row needs no bytes past its own pixels.
    const uint64_t needed = *RowsBytes(sourceStride, rows - 1) + static_cast<uint64_t>(rowLength);
    if (needed > source.size()) {
        return {};
    }
    std::vector<uint8_t> copy(*RowsBytes(rowLength, rows));
    for (int32_t y = 0; y < rows; ++y) {
        std::memcpy(copy.data() + y * rowLength, source.data() + y * sourceStride,
                    static_cast<std::size_t>(rowLength));
    }
    return copy;
}

namespace {

// Where one packed index lies: its byte in the row, the right shift that brings it to the low
// bits, and the mask for its width.
struct IndexPosition {
    std::size_t byte;
    int shift;
    uint32_t mask;
};

IndexPosition IndexPositionOf(int32_t x, int32_t bitsPerPixel) {
    const int64_t bitOffset = static_cast<int64_t>(x) * bitsPerPixel;
    // For x = 3 at 4 bits the offset is 12 bits: byte 1, shift 8 - 4 - 4 = 0, mask 15. The width
    // must divide 8, or an index could straddle two bytes and the shift turn negative.
    return {static_cast<std::size_t>(bitOffset / 8),
            8 - bitsPerPixel - static_cast<int>(bitOffset % 8), (1u << bitsPerPixel) - 1};
}

}  // namespace

uint32_t ReadPackedIndex(const uint8_t* row, int32_t x, int32_t bitsPerPixel) {
    const IndexPosition position = IndexPositionOf(x, bitsPerPixel);
    return (row[position.byte] >> position.shift) & position.mask;
}

void WritePackedIndex(uint8_t* row, int32_t x, int32_t bitsPerPixel, uint32_t index) {
    const IndexPosition position = IndexPositionOf(x, bitsPerPixel);
    uint8_t& byte = row[position.byte];
    // Clears only this pixel's bits, so its neighbours in the byte survive. Writing 5 at x = 0
    // with 4 bits turns 0xAB into 0x5B. Masking the index keeps a value too large from spilling
    // into them.
    byte = static_cast<uint8_t>((byte & ~(position.mask << position.shift)) |
                                ((index & position.mask) << position.shift));
}

bool ConvertToGrey(std::span<uint8_t> block, int32_t pixelsPerRow, int32_t rows) {
    if (!HoldsRows(block.size(), PixelRowLength(pixelsPerRow), rows)) {
        return false;
    }
    const uint64_t bytes = *RowsBytes(PixelRowLength(pixelsPerRow), rows);
    for (uint64_t i = 0; i < bytes; i += kRowBytesPerPixel) {
        // The weights add up to 1000, so the result stays within a byte. Pixel (200, 100, 50)
        // gives 124200 / 1000 = 124. The sum is complete before any of the three bytes is
        // overwritten.
        const auto grey = static_cast<uint8_t>(
            (299u * block[i] + 587u * block[i + 1] + 114u * block[i + 2]) / 1000u);
        block[i] = block[i + 1] = block[i + 2] = grey;
    }
    return true;
}

}  // namespace tarveny
