/*
 * Turns fixture descriptions into GIF, TIFF and PNG files with giflib, libtiff and libpng, and
 * draws a repeatable RGB picture without any of them. The GIF and PNG writers hand their bytes to
 * a callback that appends them to a vector, while the TIFF goes through a scratch file that is
 * read back and deleted. Each maker opens its library's writer, sends the header data before the
 * pixels and finishes the file before using the bytes. Check turns a failed step into an
 * exception, so code that holds a raw library handle has to release it on the way out.
 */
#include "tests/support/test_picture_files.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace tarveny::test {
namespace {

// GIF ---------------------------------------------------------------------------------------

int AppendToVector(GifFileType* gif, const GifByteType* bytes, int count) {
    // UserData is the vector that MakeTestGif gave to EGifOpen. Returning the full count tells
    // giflib that the write succeeded; a smaller one would count as an error.
    auto& output = *static_cast<std::vector<uint8_t>*>(gif->UserData);
    output.insert(output.end(), bytes, bytes + count);
    return count;
}

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

// An empty list gives null, which giflib takes as "no table here". Otherwise the library copies
// the entries, so the local vector may go. It refuses a count that is not a power of two, such as
// 3, and also a single colour.
ColorMap MakeColorMap(const std::vector<Rgb>& colors) {
    if (colors.empty()) {
        return nullptr;
    }
    std::vector<GifColorType> entries;
    for (const Rgb& color : colors) {
        entries.push_back({color.red, color.green, color.blue});
    }
    ColorMap map(GifMakeMapObject(static_cast<int>(entries.size()), entries.data()));
    if (!map) {
        throw std::runtime_error("MakeTestGif: a colour table must hold a power of two colours");
    }
    return map;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test picture file: ") + what);
    }
}

// Lists the rows in the order an interlaced GIF stores them, in four passes. A height of 10 gives
// 0 8, then 4, then 2 6, then 1 3 5 7 9: each row once.
std::vector<int> InterlacedRowOrder(int height) {
    std::vector<int> order;
    constexpr std::array<int, 4> kStart{0, 4, 2, 1};
    constexpr std::array<int, 4> kStep{8, 8, 4, 2};
    for (std::size_t pass = 0; pass < kStart.size(); ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

void PutLoopExtension(GifFileType* gif, int loopCount) {
    // The count is stored low byte first after the sub-block's id 1: 300 becomes 1, 44, 1. Only 0
    // to 65535 fits in the two bytes.
    const std::array<GifByteType, 3> loop{1, static_cast<GifByteType>(loopCount & 0xFF),
                                          static_cast<GifByteType>(loopCount >> 8)};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
              EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
              EGifPutExtensionBlock(gif, 3, loop.data()) == GIF_OK &&
              EGifPutExtensionTrailer(gif) == GIF_OK,
          "GIF loop extension");
}

// The order is fixed by the format: a graphic control extension applies to the image that comes
// after it, so it is written before the image descriptor, and the pixel lines come last.
void PutFrame(GifFileType* gif, const GifFrameFixture& frame) {
    // Index 0 is a valid transparent colour, so "none" is a negative index and the test is >= 0.
    if (frame.delay != 0 || frame.disposal != 0 || frame.transparentIndex >= 0) {
        GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparentIndex};
        std::array<GifByteType, 4> extension{};
        EGifGCBToExtension(&control, extension.data());
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) == GIF_OK,
              "GIF control extension");
    }
    ColorMap local = MakeColorMap(frame.localColors);
    Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                           local.get()) == GIF_OK,
          "GIF image descriptor");
    std::vector<int> rows;
    // giflib only records the interlace flag and writes lines in the order it gets them, so the
    // rows have to be put in interlaced order here.
    if (frame.interlaced) {
        rows = InterlacedRowOrder(frame.height);
    } else {
        for (int y = 0; y < frame.height; ++y) {
            rows.push_back(y);
        }
    }
    // EGifPutLine wants a mutable buffer and the fixture is const, so each row is copied first.
    // The fixture must hold width × height indices, because copy_n reads that many.
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    for (int y : rows) {
        std::copy_n(frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width,
                    frame.width, line.begin());
        Check(EGifPutLine(gif, line.data(), frame.width) == GIF_OK, "GIF line");
    }
}

// TIFF --------------------------------------------------------------------------------------

std::filesystem::path UniqueScratchPath(const char* extension) {
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // calls within one process apart.
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           ("tarveny-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
            extension);
}

std::vector<uint8_t> ReadAndRemove(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses make this a variable; without them it would be parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    file.close();
    std::filesystem::remove(path);
    return bytes;
}

void WriteTiffPage(TIFF* tiff, const TiffPageFixture& page) {
    // Bytes in a row, without padding: 5 pixels of 3 samples at 16 bits make 5 × 3 × 2 = 30.
    const std::size_t rowLength =
        static_cast<std::size_t>(page.width) * page.samplesPerPixel * (page.bitsPerSample / 8);
    // Has to come before the row loop, which copies rowLength bytes for each row without looking
    // at the vector's end.
    Check(page.samples.size() == rowLength * page.height, "TIFF page samples");
    // TIFFSetField is variadic and reads its argument as the type the tag calls for, so the casts
    // to uint32_t matter.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, page.samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, page.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 page.samplesPerPixel == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // Puts the whole page into a single strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(page.height));
    std::vector<uint8_t> row(rowLength);
    for (int y = 0; y < page.height; ++y) {
        std::copy_n(page.samples.begin() + static_cast<std::ptrdiff_t>(y * rowLength), rowLength,
                    row.begin());
        Check(TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1,
              "TIFF scan line");
    }
    // Ends the page and starts an empty directory, so the next page sets its tags afresh.
    Check(TIFFWriteDirectory(tiff) == 1, "TIFF directory");
}

// PNG ---------------------------------------------------------------------------------------

void AppendPngBytes(png_structp png, png_bytep data, std::size_t count) {
    auto& output = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    output.insert(output.end(), data, data + count);
}

// There is nothing to flush in a vector. Given null instead, libpng would use its default flush,
// which takes the I/O pointer for a FILE*.
void FlushNothing(png_structp) {}

// Owns both libpng structures from the caller's frame, so they are freed whether the writing ends
// normally or by longjmp. Null members are fine, which covers a failure between the two create
// calls.
struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriteState() { png_destroy_write_struct(&png, &info); }
};

// The only frame that libpng may longjmp to; it holds no object with a destructor.
bool WritePngRows(PngWriteState& state, const PngFixture& fixture, png_bytepp rows,
                  const png_color* palette, std::vector<uint8_t>* output) {
    // setjmp gives 0 at first; a libpng error jumps back here with another value, and the caller
    // turns the false into an exception.
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    png_set_write_fn(state.png, output, AppendPngBytes, FlushNothing);
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(fixture.width),
                 static_cast<png_uint_32>(fixture.height), fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty()) {
        png_set_PLTE(state.png, state.info, palette, static_cast<int>(fixture.palette.size()));
    }
    if (!fixture.paletteAlpha.empty()) {
        // Alpha values may be fewer than the palette's entries; the remaining entries are opaque.
        // The null is the single transparent colour, which palette pictures do not use.
        png_set_tRNS(state.png, state.info, fixture.paletteAlpha.data(),
                     static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    }
    png_write_info(state.png, state.info);
    // Takes complete rows even for Adam7 and makes the passes itself.
    png_write_image(state.png, rows);
    png_write_end(state.png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> MakeTestGif(const GifFixture& fixture) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToVector, &error);
    Check(gif != nullptr, "EGifOpen");
    // Selects GIF89a, the version that has the extensions written below.
    EGifSetGifVersion(gif, true);
    ColorMap global = MakeColorMap(fixture.globalColors);
    bool ok = EGifPutScreenDesc(gif, fixture.width, fixture.height, 8, fixture.backgroundIndex,
                                global.get()) == GIF_OK;
    // giflib's handle is a raw pointer, so a failure in this block closes it before the exception
    // goes on.
    try {
        Check(ok, "GIF screen descriptor");
        if (fixture.loopCount) {
            PutLoopExtension(gif, *fixture.loopCount);
        }
        for (const GifFrameFixture& frame : fixture.frames) {
            PutFrame(gif, frame);
        }
    } catch (...) {
        EGifCloseFile(gif, &error);
        throw;
    }
    // Closing writes the GIF trailer, so the bytes are a complete file only after this call.
    Check(EGifCloseFile(gif, &error) == GIF_OK, "EGifCloseFile");
    return bytes;
}

std::vector<uint8_t> MakeTestTiff(const std::vector<TiffPageFixture>& pages) {
    const std::filesystem::path path = UniqueScratchPath(".tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    Check(tiff != nullptr, "TIFFOpen");
    try {
        for (const TiffPageFixture& page : pages) {
            WriteTiffPage(tiff, page);
        }
    } catch (...) {
        // Close and delete before passing the error on, so that a refused page leaves no scratch
        // file behind.
        TIFFClose(tiff);
        std::filesystem::remove(path);
        throw;
    }
    // Closing flushes what libtiff still holds, so it must come before the file is read.
    TIFFClose(tiff);
    return ReadAndRemove(path);
}

std::vector<uint8_t> MakeTestPng(const PngFixture& fixture) {
    PngWriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    Check(state.png != nullptr, "png_create_write_struct");
    state.info = png_create_info_struct(state.png);
    Check(state.info != nullptr, "png_create_info_struct");
    // Taken from the data instead of the bit depth: 6 bytes over 2 rows give 3 a row, which fits 5
    // pixels of 4 bits rounded up. The height must not be zero.
    const std::size_t rowLength = fixture.rows.size() / static_cast<std::size_t>(fixture.height);
    std::vector<png_bytep> rows;
    // libpng takes mutable row pointers, so they point into a copy, which must not be resized
    // while they are in use.
    std::vector<uint8_t> pixels = fixture.rows;
    for (int y = 0; y < fixture.height; ++y) {
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * rowLength);
    }
    std::vector<png_color> palette;
    for (const Rgb& color : fixture.palette) {
        palette.push_back({color.red, color.green, color.blue});
    }
    std::vector<uint8_t> bytes;
    Check(WritePngRows(state, fixture, rows.data(), palette.data(), &bytes), "libpng write");
    return bytes;
}

std::vector<uint8_t> DrawPhotoLikePicture(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // Unsigned arithmetic wraps, so a seed gives the same start everywhere. Seed 0 starts at 1;
    // the added 1 matters there because the xorshift steps below never leave zero.
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            const double texture = 18.0 * std::sin(x * 0.31) * std::cos(y * 0.27);
            // From -2 to 2. Noise and texture (at most 18 either way) are the same for all three
            // channels, so they change brightness more than hue.
            const int noise = static_cast<int>(state % 5) - 2;
            const std::array<double, 3> base{60 + 150 * u, 40 + 120 * v + 40 * u * v,
                                             200 - 140 * v * (1 - u)};
            uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                const double value = base[static_cast<std::size_t>(c)] + texture + noise;
                // The base colours stay between 40 and 210, so the sums stay between 20 and 230;
                // the clamp only matters once those formulas change.
                pixel[c] = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
    return rgb;
}

}  // namespace tarveny::test
