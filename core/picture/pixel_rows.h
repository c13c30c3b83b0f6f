#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// Conversions between the picture's own pixel layout (3 bytes a pixel, red, green, blue,
// top row first, rows unpadded) and the layouts found outside it: blue-green-red rows with
// the bottom row first, and rows padded to 4 bytes for device-independent bitmaps.
// Every function checks that the block holds the rows it is told about and otherwise
// leaves it untouched and reports false (or gives an empty result).

// Copies one row's pixels with the first and third byte of each exchanged (red, green,
// blue to blue, green, red or back). The rows must not overlap; false, and nothing copied,
// when either is shorter than the pixels.
bool CopyRowSwappingRedBlue(std::span<const uint8_t> source, std::span<uint8_t> target,
                            int32_t pixels);

// Copies one row of 0xXXRRGGBB values (a raster of 32-bit pixels, the top byte unused)
// into red, green, blue bytes. False, and nothing copied, when either is shorter than the
// pixels.
bool CopyXrgbRow(std::span<const uint32_t> source, std::span<uint8_t> target, int32_t pixels);

// Copies one row of blue, green, red bytes (a bitmap file's order) into 0xFFRRGGBB values,
// the opaque 32-bit raster that drawing takes as it is. False, and nothing copied, when
// either is shorter than the pixels.
bool CopyBgrRowToXrgb(std::span<const uint8_t> source, std::span<uint32_t> target, int32_t pixels);

// Copies one row of 0xXXRRGGBB values into blue, green, red bytes (a bitmap file's order),
// dropping the top byte. False, and nothing copied, when either is shorter than the pixels.
bool CopyXrgbRowToBgr(std::span<const uint32_t> source, std::span<uint8_t> target, int32_t pixels);

// Turns the picture's layout into the bitmap one or back, in place, in one pass: the rows
// are reversed and the first and third byte of every pixel exchanged.
bool ConvertBetweenPlainAndBitmapRows(std::span<uint8_t> block, int32_t pixelsPerRow, int32_t rows);

// The same conversion from one block into another: source row y becomes target row
// rows - 1 - y. Either side's rows may be padded (a row length of at least 3 bytes a
// pixel); the target's padding is left as it is. Nothing is copied when a block is
// shorter than its rows or a row length too short.
bool CopyBetweenPlainAndBitmapRows(std::span<const uint8_t> source, int64_t sourceRowLength,
                                   std::span<uint8_t> target, int64_t targetRowLength,
                                   int32_t pixelsPerRow, int32_t rows);

// Reverses the order of the rows, in place; works in both directions.
bool FlipVertical(std::span<uint8_t> block, int64_t rowLength, int32_t rows);

// The length of a bitmap row of that many pixels padded to a multiple of 4 bytes:
// ((width × bitsPerPixel + 31) / 32) × 4.
int64_t DibRowLength(int32_t width, int32_t bitsPerPixel);

// An unpadded copy of rows read with the given stride (bytes from one row start to the
// next). Empty when the source is empty or shorter than the rows.
std::vector<uint8_t> CopyPixelRows(std::span<const uint8_t> source, int32_t pixelsPerRow,
                                   int64_t sourceStride, int32_t rows);

// Palette indices of 1, 2, 4 or 8 bits, packed from the high bits of each byte of a row
// (a last, partly filled byte keeps its pixels in its high bits). The row must hold pixel x.
uint32_t ReadPackedIndex(const uint8_t* row, int32_t x, int32_t bitsPerPixel);
void WritePackedIndex(uint8_t* row, int32_t x, int32_t bitsPerPixel, uint32_t index);

// Turns every pixel grey: g = (299 R + 587 G + 114 B) / 1000 in all three bytes. Integer
// arithmetic keeps every grey level as it is (in floating point some drop by one).
bool ConvertToGrey(std::span<uint8_t> block, int32_t pixelsPerRow, int32_t rows);

}  // namespace tarveny
