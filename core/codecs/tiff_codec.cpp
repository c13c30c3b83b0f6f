/*
 * Reads TIFF pages as frames of equal size and writes RGB frames as pages, with libtiff working on
 * memory through callbacks. A MemoryFile holds the bytes and the position those callbacks share,
 * so it must outlive the library handle. Decoding walks the directories once for their sizes,
 * takes the largest width and height as the canvas, then returns to each wanted page and paints it
 * in the top-left corner. Encoding writes page after page, and its bytes are complete only once
 * the handle is closed.
 */
#include "core/codecs/tiff_codec.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/codecs/codec_memory.h"
#include "core/codecs/decode_limits.h"

namespace tarveny {
namespace {

// The same delay is given to each decoded page, as the pages are not read for any timing.
constexpr int32_t kPageDelay = 20;

// A file in memory that libtiff reads, or writes into a growing vector.
struct MemoryFile {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    // When set, it takes the place of data and size; when null, the file is read-only.
    std::vector<uint8_t>* output = nullptr;
    // May lie beyond the end after a seek, so the callbacks compare it with the size before using
    // it.
    std::size_t position = 0;
    // Records that the output could not grow. It is needed because TIFFClose returns no result,
    // and a write can still fail while closing.
    bool failed = false;

    const uint8_t* Bytes() const { return output != nullptr ? output->data() : data; }
    std::size_t Size() const { return output != nullptr ? output->size() : size; }
};

MemoryFile& FileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

// Gives a short count near the end: at position 90 of 100, a request for 20 bytes returns 10.
// Testing the position first keeps the subtraction from wrapping after a seek past the end.
tmsize_t ReadProc(thandle_t handle, void* target, tmsize_t count) {
    MemoryFile& file = FileOf(handle);
    if (count < 0 || file.position >= file.Size()) {
        return 0;
    }
    const std::size_t available =
        std::min(static_cast<std::size_t>(count), file.Size() - file.position);
    std::memcpy(target, file.Bytes() + file.position, available);
    file.position += available;
    return static_cast<tmsize_t>(available);
}

tmsize_t WriteProc(thandle_t handle, void* source, tmsize_t count) {
    MemoryFile& file = FileOf(handle);
    if (file.output == nullptr || count < 0) {
        return -1;
    }
    // A write may overwrite earlier bytes, as libtiff does when it goes back to fill in directory
    // offsets, so the vector grows only if the end lies beyond it. At size 100, 8 bytes at
    // position 96 grow it to 104.
    const std::size_t end = file.position + static_cast<std::size_t>(count);
    if (end > file.output->size() && !TryResize(*file.output, end)) {
        file.failed = true;
        return -1;
    }
    std::memcpy(file.output->data() + file.position, source, static_cast<std::size_t>(count));
    file.position = end;
    return count;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = FileOf(handle);
    // Stays 0 for SEEK_SET, where the offset is absolute.
    uint64_t base = 0;
    if (whence == SEEK_CUR) {
        base = file.position;
    } else if (whence == SEEK_END) {
        base = file.Size();
    }
    // libtiff passes negative relative offsets as their two's complement.
    const uint64_t target = base + offset;
    // With base 100, an offset of -4 arrives as 2^64 - 4 and the sum wraps to 96. An offset of
    // -104 wraps to a value above INT64_MAX instead, so a seek to before the start is refused
    // here.
    if (target > static_cast<uint64_t>(INT64_MAX)) {
        return static_cast<toff_t>(-1);
    }
    file.position = static_cast<std::size_t>(target);
    return target;
}

// The caller owns the memory, so closing has nothing to release.
int CloseProc(thandle_t) {
    return 0;
}

toff_t SizeProc(thandle_t handle) {
    return FileOf(handle).Size();
}

// Zero tells libtiff that the file cannot be mapped, so it reads through ReadProc.
int MapProc(thandle_t, void**, toff_t*) {
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// A nonzero result tells libtiff that the message is dealt with, so it does not go on to the
// process-wide handlers.
int IgnoreMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Messages that libtiff reports without a handle go to process-wide handlers, which print
// by default: they are silenced once for the whole process.
void SilenceProcessWideHandlers() {
    // The handlers are global state; call_once lets a single thread set them while others opening
    // a file at the same moment wait.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff keeps the address of file as its handle, so file must neither move nor be destroyed
// before the returned handle. The options are needed just during the open call and are freed on
// return.
TiffHandle OpenTiff(MemoryFile& file, const char* mode) {
    SilenceProcessWideHandlers();
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options) {
        return nullptr;
    }
    // Limits a single allocation inside libtiff, so that a damaged size field cannot request an
    // enormous block.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxDecodedBytes);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), IgnoreMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreMessage, nullptr);
    return TiffHandle(TIFFClientOpenExt("memory", mode, &file, ReadProc, WriteProc, SeekProc,
                                        CloseProc, SizeProc, MapProc, UnmapProc, options.get()));
}

struct PageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The sizes of every directory; empty when the first cannot be read or a size is refused.
std::vector<PageSize> ReadPageSizes(TIFF* tiff) {
    std::vector<PageSize> pages;
    // Opening for reading has already loaded the first directory, so the sizes are taken before
    // moving on. A later directory that cannot be read ends the loop like the end of the list, and
    // the pages found so far are kept.
    do {
        PageSize page;
        if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width) != 1 ||
            TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height) != 1 ||
            !IsDecodableSize(page.width, page.height)) {
            return {};
        }
        pages.push_back(page);
    } while (TIFFReadDirectory(tiff) == 1);
    return pages;
}

std::optional<ImageInfo> CanvasOf(const std::vector<PageSize>& pages) {
    if (pages.empty() || pages.size() > INT32_MAX) {
        return std::nullopt;
    }
    ImageInfo info;
    // The two maxima are independent: pages of 100 × 50 and 60 × 80 give a canvas of 100 × 80. No
    // single page has that size, so it is checked against the limits again below.
    for (const PageSize& page : pages) {
        info.width = std::max(info.width, static_cast<int32_t>(page.width));
        info.height = std::max(info.height, static_cast<int32_t>(page.height));
    }
    info.frameCount = static_cast<int32_t>(pages.size());
    if (!IsDecodableSize(info.width, info.height)) {
        return std::nullopt;
    }
    return info;
}

// Decodes the current directory onto a black canvas of the given size.
std::optional<std::vector<uint8_t>> DecodePage(TIFF* tiff, const PageSize& page,
                                               const ImageInfo& canvas) {
    std::vector<uint32_t> raster(static_cast<std::size_t>(page.width) * page.height);
    // Asks for the top row first, whatever orientation the file has. The final 1 makes libtiff
    // stop at the first error, so a damaged page is reported as failed and not returned half
    // filled.
    if (TIFFReadRGBAImageOriented(tiff, page.width, page.height, raster.data(), ORIENTATION_TOPLEFT,
                                  1) != 1) {
        return std::nullopt;
    }
    // Zero-filled, which leaves black to the right of and below a page smaller than the canvas.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(canvas.width) * canvas.height * 3);
    for (uint32_t y = 0; y < page.height; ++y) {
        const uint32_t* source = &raster[static_cast<std::size_t>(y) * page.width];
        // The row lengths differ: for a page 60 wide on a canvas 100 wide, row 1 starts at raster
        // entry 60 but at byte 300 of the target.
        uint8_t* target = &pixels[static_cast<std::size_t>(y) * canvas.width * 3];
        for (uint32_t x = 0; x < page.width; ++x, target += 3) {
            target[0] = static_cast<uint8_t>(TIFFGetR(source[x]));
            target[1] = static_cast<uint8_t>(TIFFGetG(source[x]));
            target[2] = static_cast<uint8_t>(TIFFGetB(source[x]));
        }
    }
    return pixels;
}

bool WritePage(TIFF* tiff, const uint8_t* pixels, int32_t width, int32_t height, int32_t page,
               int32_t pageCount) {
    // The fields must be set before the first row is written, and again for each page, as every
    // directory starts afresh. Rows per strip come last because the default strip size is worked
    // out from the width, depth and samples set before it.
    const bool fieldsSet =
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) == 1 &&
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pageCount) == 1 &&
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width)) == 1 &&
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height)) == 1 &&
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) == 1 &&
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) == 1 &&
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) == 1 &&
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == 1 &&
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) == 1 &&
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) == 1 &&
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)) == 1;
    if (!fieldsSet) {
        return false;
    }
    // The encoder may work in the row it is given, so it gets a copy.
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    std::vector<uint8_t> row(rowLength);
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(row.data(), pixels + y * rowLength, rowLength);
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1) {
            return false;
        }
    }
    // Finishes this page and leaves the handle ready for the fields of the next.
    return TIFFWriteDirectory(tiff) == 1;
}

}  // namespace

std::optional<ImageInfo> TiffCodec::ReadInfo(std::span<const uint8_t> file) {
    MemoryFile memory{file.data(), file.size()};
    // The m in the mode turns off memory mapping.
    TiffHandle tiff = OpenTiff(memory, "rm");
    if (!tiff) {
        return std::nullopt;
    }
    return CanvasOf(ReadPageSizes(tiff.get()));
}

std::optional<DecodedImage> TiffCodec::Decode(std::span<const uint8_t> file,
                                              FrameSelection frames) {
    MemoryFile memory{file.data(), file.size()};
    TiffHandle tiff = OpenTiff(memory, "rm");
    if (!tiff) {
        return std::nullopt;
    }
    std::vector<PageSize> pages = ReadPageSizes(tiff.get());
    const std::optional<ImageInfo> canvas = CanvasOf(pages);
    if (!canvas) {
        return std::nullopt;
    }
    // The canvas was computed from all pages, so the first frame has the same size whether or not
    // the others are wanted. Cutting the list before the next check makes the limit count just the
    // frames to be decoded.
    if (frames == FrameSelection::FirstOnly) {
        pages.resize(1);
    }
    if (!AreDecodableFrames(static_cast<int64_t>(pages.size()), canvas->width, canvas->height)) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = canvas->width;
    image.height = canvas->height;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::optional<std::vector<uint8_t>> pixels;
        if (TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(i)) == 1) {
            pixels = DecodePage(tiff.get(), pages[i], *canvas);
        }
        // Without its first page the file is a failure. A later page that cannot be decoded
        // becomes a black frame, so frame numbers still match page numbers.
        if (!pixels && i == 0) {
            return std::nullopt;
        }
        image.frames.push_back(pixels ? std::move(*pixels)
                                      : std::vector<uint8_t>(static_cast<std::size_t>(image.width) *
                                                             image.height * 3));
        image.delays.push_back(kPageDelay);
    }
    return image;
}

std::vector<uint8_t> TiffCodec::EncodePages(std::span<const uint8_t> frames, int32_t width,
                                            int32_t height, int32_t pageCount) {
    // Page numbers are 16-bit fields.
    if (!IsPictureSizeAllowed(width, height) || pageCount < 1 || pageCount > UINT16_MAX ||
        frames.size() < static_cast<uint64_t>(pageCount) * width * height * 3) {
        return {};
    }
    std::vector<uint8_t> bytes;
    MemoryFile memory;
    memory.output = &bytes;
    // Declared after bytes and memory, so on an early return it is destroyed first, while closing
    // can still write to them.
    TiffHandle tiff = OpenTiff(memory, "w");
    if (!tiff) {
        return {};
    }
    const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 3;
    for (int32_t page = 0; page < pageCount; ++page) {
        if (!WritePage(tiff.get(), frames.data() + page * frameBytes, width, height, page,
                       pageCount)) {
            return {};
        }
    }
    // Closing flushes what libtiff still holds, so it must come before the test of failed and
    // before the bytes are returned.
    tiff.reset();
    if (memory.failed) {
        return {};
    }
    return bytes;
}

}  // namespace tarveny
