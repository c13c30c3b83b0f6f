/*
 * Reads and writes PNG pictures by driving libpng over memory buffers. Both directions work alike:
 * a context object creates the library state, must report ready, and is then passed to small step
 * functions that turn a libpng error into false. Decoding has a fixed order: header, size check,
 * request for RGB rows, then the rows themselves, because the pixel buffer is sized from the
 * header and from the promised row format. Both encoders describe their picture in a Layout and
 * share one helper that compresses a block of rows into a vector.
 */
#include "core/codecs/png_codec.h"

// libpng reports errors by longjmp to the buffer set with setjmp(png_jmpbuf(...)). Every
// setjmp below sits in a small function whose frame holds no C++ object with a
// destructor; the library state lives in a context object of the calling frame.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "core/codecs/codec_memory.h"
#include "core/codecs/decode_limits.h"

namespace tarveny {
namespace {

// libpng requires that an error handler does not return. The jump lands in the setjmp made last,
// so each step function makes its own before its first library call; a jump into a function that
// has already returned is undefined behaviour.
[[noreturn]] void JumpOnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

struct PngByteSource {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

// The offset does not pass the size, so the subtraction cannot wrap, while offset + count could.
// With size 100 and offset 90, a request for 16 bytes exceeds the 10 left and fails before the
// copy.
void ReadFromPngSource(png_structp png, png_bytep target, std::size_t count) {
    auto& source = *static_cast<PngByteSource*>(png_get_io_ptr(png));
    if (count > source.size - source.offset) {
        png_error(png, "file cut off");
    }
    std::memcpy(target, source.data + source.offset, count);
    source.offset += count;
}

// Owns the libpng read state. libpng is given the address of source, so the object must stay where
// it is until reading ends, and the file bytes must outlive it.
struct Reading {
    // Declared before info, because members are initialised in this order and the initialiser of
    // info tests png.
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngByteSource source{};

    explicit Reading(std::span<const uint8_t> file)
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError,
                                     IgnoreWarning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr),
          source{file.data(), file.size(), 0} {}
    // Also handles a half-built state: libpng accepts null pointers behind these addresses.
    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    bool IsReady() const { return png != nullptr && info != nullptr; }
};

// Reads the chunks up to the first image data. The size and colour type can be asked for only
// after this has succeeded.
bool ReadPngHeader(Reading& r) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_set_read_fn(r.png, &r.source, ReadFromPngSource);
    png_read_info(r.png, r.info);
    return true;
}

// Asks libpng for 8-bit RGB rows whatever the file holds; true when the rows come out so.
bool RequestRgbRows(Reading& r) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    const png_byte colorType = png_get_color_type(r.png, r.info);
    png_set_strip_16(r.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(r.png);
    }
    // The colour bit is clear for grey (0) and grey with alpha (4), but set for palette (3), so
    // palette files skip this branch. Low depths are stretched to the full range: a 1-bit sample
    // of 1 becomes 255.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_expand_gray_1_2_4_to_8(r.png);
        png_set_gray_to_rgb(r.png);
    }
    // Also removes the alpha that expanding a palette with transparency can add.
    png_set_strip_alpha(r.png);
    // Must be set before the update below, so that png_read_image merges the passes of an
    // interlaced file into full rows.
    png_set_interlace_handling(r.png);
    // From here on the getters describe the converted rows instead of the file. The test that
    // follows relies on this: the caller allocates 3 bytes per pixel, and wider rows would run
    // past its buffer.
    png_read_update_info(r.png, r.info);
    return png_get_channels(r.png, r.info) == 3 && png_get_bit_depth(r.png, r.info) == 8;
}

// Needs one pointer per picture row, each to width × 3 bytes. After a failure the rows may be
// partly filled, and the caller drops them.
bool ReadPngRows(Reading& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) {
        return false;
    }
    png_read_image(r.png, rows);
    return true;
}

// A failed append is raised as a libpng error, so it ends as false from CompressPng like other
// library failures.
void WriteToVector(png_structp png, png_bytep data, std::size_t count) {
    if (!TryAppend(*static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png)), data, count)) {
        png_error(png, "out of memory");
    }
}

// A vector has nothing to flush, but a null function would make libpng fall back to its stdio
// flush.
void FlushNothing(png_structp) {}

// The output lives here, outside CompressPng, so that the jump on an error does not skip the
// vector's destructor.
struct Writing {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> bytes;

    Writing()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError,
                                      IgnoreWarning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {}
    ~Writing() { png_destroy_write_struct(&png, &info); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

    bool IsReady() const { return png != nullptr && info != nullptr; }
};

// What goes into the IHDR and PLTE chunks.
struct Layout {
    int32_t width;
    int32_t height;
    int bitDepth;
    int colorType;
    const png_color* palette;
    int paletteSize;
};

// The order follows the file: the header and palette are set before png_write_info writes them,
// then come the rows and the end chunk. On false, the bytes hold an incomplete file.
bool CompressPng(Writing& w, const Layout& layout, png_bytepp rows) {
    if (setjmp(png_jmpbuf(w.png))) {
        return false;
    }
    png_set_write_fn(w.png, &w.bytes, WriteToVector, FlushNothing);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), layout.bitDepth, layout.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.palette != nullptr) {
        png_set_PLTE(w.png, w.info, layout.palette, layout.paletteSize);
    }
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows);
    png_write_end(w.png, nullptr);
    return true;
}

// The pointers refer into the block, which must outlive them. For rows of 30 bytes, row 2 starts
// at byte 60.
std::vector<png_bytep> RowPointers(uint8_t* block, int32_t height, std::size_t rowLength) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = block + y * rowLength;
    }
    return rows;
}

std::vector<uint8_t> Encode(const Layout& layout, uint8_t* block, std::size_t rowLength) {
    Writing writing;
    if (!writing.IsReady()) {
        return {};
    }
    std::vector<png_bytep> rows = RowPointers(block, layout.height, rowLength);
    if (!CompressPng(writing, layout, rows.data())) {
        return {};
    }
    // A member is not moved implicitly on return, so without the move the whole file would be
    // copied.
    return std::move(writing.bytes);
}

}  // namespace

std::optional<ImageInfo> PngCodec::ReadInfo(std::span<const uint8_t> file) {
    Reading reading(file);
    if (!reading.IsReady() || !ReadPngHeader(reading)) {
        return std::nullopt;
    }
    return ImageInfo{static_cast<int32_t>(png_get_image_width(reading.png, reading.info)),
                     static_cast<int32_t>(png_get_image_height(reading.png, reading.info)), 1};
}

std::optional<DecodedImage> PngCodec::Decode(std::span<const uint8_t> file) {
    Reading reading(file);
    if (!reading.IsReady() || !ReadPngHeader(reading)) {
        return std::nullopt;
    }
    const png_uint_32 width = png_get_image_width(reading.png, reading.info);
    const png_uint_32 height = png_get_image_height(reading.png, reading.info);
    // The size is tested first, so a refused picture costs no pixel allocation.
    if (!IsDecodableSize(width, height) || !RequestRgbRows(reading)) {
        return std::nullopt;
    }
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    std::vector<uint8_t> pixels(rowLength * height);
    std::vector<png_bytep> rows =
        RowPointers(pixels.data(), static_cast<int32_t>(height), rowLength);
    if (!ReadPngRows(reading, rows.data())) {
        return std::nullopt;
    }
    return MakeStillImage(static_cast<int32_t>(width), static_cast<int32_t>(height),
                          std::move(pixels));
}

std::vector<uint8_t> PngCodec::EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                         int32_t height) {
    // The sides are checked before their product is used. Surplus bytes in rgb are accepted and
    // ignored.
    if (!IsPictureSizeAllowed(width, height) ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    // libpng takes non-const rows but does not write to them.
    std::vector<uint8_t> copy(rgb.begin(), rgb.end());
    const Layout layout{width, height, 8, PNG_COLOR_TYPE_RGB, nullptr, 0};
    return Encode(layout, copy.data(), static_cast<std::size_t>(width) * 3);
}

std::vector<uint8_t> PngCodec::EncodeIndexed(const IndexedImage& image) {
    if (!image.IsValid()) {
        return {};
    }
    // libpng works out the bytes it takes per row from width and depth, with rows starting on
    // whole bytes: 10 pixels of 1 bit take 2 bytes.
    const std::size_t rowLength = image.MinimalRowLength();
    std::vector<uint8_t> packed = image.PackRows(rowLength);
    // Layout keeps just a pointer to these entries, so the vector must live until Encode returns.
    std::vector<png_color> palette;
    for (const Rgb& color : image.palette) {
        palette.push_back({color.red, color.green, color.blue});
    }
    const Layout layout{image.width,        image.height,
                        image.bitsPerPixel, PNG_COLOR_TYPE_PALETTE,
                        palette.data(),     static_cast<int>(palette.size())};
    return Encode(layout, packed.data(), rowLength);
}

}  // namespace tarveny
