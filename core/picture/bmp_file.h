#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/color/color_ref.h"
#include "core/files/file_durability.h"

namespace tarveny {

// A plain reader and writer of uncompressed BMP files (1, 4, 8 and 24 bits a pixel).
// Every operation sets the status text: "OK" on success, else what went wrong, in the
// words the user may be shown.
class BmpFile {
  public:
    struct Pixels {
        // width × height × 3 bytes: red, green, blue, top row first, rows unpadded.
        std::vector<uint8_t> rgb;
        int32_t width = 0;
        int32_t height = 0;
    };

    BmpFile() = default;

    const std::string& GetStatus() const { return status_; }

    // Reads a BMP file of 1, 4, 8 or 24 bits. Rows stored bottom first (positive height)
    // and top first (negative height) both come out upright; an index past the palette
    // reads as black. Sizes, palette and rows are checked against the file before anything
    // is allocated; refusals: "Can't open file for reading :\n" + path, "Read Error!"
    // (headers cut), "Not a valid BMP File" (signature, header size, width ≤ 0, height 0,
    // a picture over the size limit, other bits, a data offset inside the headers),
    // "This is a compressed file.", "Corrupt palette" (more colours than the bits allow,
    // or a palette running past the data offset), "Read Error" (rows missing),
    // "Memory alloc Failed".
    std::optional<Pixels> Read(const std::string& path);
    // The same for a file already in memory.
    std::optional<Pixels> Read(std::span<const uint8_t> file);

    // Writes a 24-bit file from rows given as for Write24. Other bits write nothing and
    // fail with "Only 24-bit files are written".
    bool Write(const std::string& path, std::span<const uint8_t> rows, int32_t width,
               int32_t height, int32_t bitsPerPixel);
    // Writes a 24-bit file from width × height × 3 bytes given as blue, green, red with the
    // bottom row first (the file's own order). Refusals: "Invalid picture size" (a size
    // under 1 × 1 or over the limit, or fewer bytes than the size needs), "Can't open file
    // for writing", "fwrite error\nGiving up". Durability as for SafeFileWriter.
    bool Write24(const std::string& path, std::span<const uint8_t> rows, int32_t width,
                 int32_t height, FileDurability durability = FileDurability::Synced);
    // The same file from a picture's own pixels: width × height × 3 bytes given as red,
    // green, blue with the top row first. Each row is turned into the file's order as it
    // is written, so no copy of the picture is made.
    bool Write24FromPicturePixels(const std::string& path, std::span<const uint8_t> pixels,
                                  int32_t width, int32_t height,
                                  FileDurability durability = FileDurability::Synced);
    // The same file from a raster of 0xXXRRGGBB values (32-bit pixels, the top byte
    // unused), top row first, row y at pixels[y × stride], stride in pixels: each row is
    // turned into the file's order as it is written. A raster that does not hold the rows
    // is refused as "Invalid picture size".
    bool Write24FromXrgbRows(const std::string& path, std::span<const uint32_t> pixels, int64_t stride,
                             int32_t width, int32_t height,
                             FileDurability durability = FileDurability::Synced);
    // Writes a file of 1, 2, 4 or 8 bits from one palette index a pixel (width × height
    // bytes, rows in the file's order, bottom first) and a palette of at most 2^bits
    // colours; indices are packed from the high bits of each byte. Refusals: "We don't do
    // 24-bit files in here, sorry", "Error : nBits > 8????" (bits that do not divide 8),
    // "Invalid picture size", "Corrupt palette" (more colours than the bits allow),
    // "Can't Open", "byteswritten != filesize".
    bool WriteIndexed(const std::string& path, std::span<const uint8_t> indices, int32_t width,
                      int32_t height, int32_t bitsPerPixel, std::span<const Rgb> palette,
                      FileDurability durability = FileDurability::Synced);

  private:
    // Writes the headers and the rows that putRow(file row, padded row) fills, bottom first.
    template <typename PutRow>
    bool WriteRows24(const std::string& path, std::size_t given, int32_t width, int32_t height,
                     FileDurability durability, PutRow putRow);
    bool Fail(std::string status);
    bool Succeed();

    std::string status_ = "OK";
};

}  // namespace tarveny
