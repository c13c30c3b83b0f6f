/*
 * Decodes and encodes JPEG data in memory, with all library state in a Decompression or
 * Compression object on the stack of the public call. Decoding goes through ReadHeaders,
 * PrepareOutput and ReadJpegRows in that order, since each continues from the library state the
 * one before it left. Encoding is one step, CompressJpeg, which writes into a growing vector. Each
 * of these steps calls setjmp before its first library call, because a jump target is valid only
 * while the function that set it is still running.
 */
#include "core/codecs/jpeg_codec.h"

// libjpeg reports errors by longjmp from its error manager. Every setjmp below sits in a
// small function whose frame holds no C++ object with a destructor; the decoder state
// lives in a context object of the calling frame, which cleans up whatever happened.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "core/codecs/codec_memory.h"
#include "core/codecs/decode_limits.h"

namespace tarveny {
namespace {

// Progressive files may hold any number of scans, each a pass over the whole picture; a
// few hundred bytes can ask for millions of passes. Real files have at most a few dozen.
constexpr int kMaxProgressiveScans = 500;
constexpr std::size_t kFirstOutputSize = 64 * 1024;

// The library hands back a pointer to base, which the callbacks cast to ErrorManager, so base must
// stay the first member.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool cutOff;
};

// The library expects its error_exit handler not to return. The value 1 makes the matching setjmp
// return non-zero, which takes the failure branch there.
[[noreturn]] void JumpOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged entropy data are tolerated (the picture still decodes), but a
// file that ends early would come out half grey.
void NoteWarning(j_common_ptr info, int level) {
    // Warnings come with level -1 and trace messages with 0 or more. At the end of the data the
    // memory source gives this warning and feeds the decoder an artificial end marker, so the flag
    // is the only sign that the file was cut off.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<ErrorManager*>(info->err)->cutOff = true;
    }
}

void PrintNothing(j_common_ptr) {}

// jpeg_std_error fills in every handler, so the replacements have to be assigned after it.
void InstallErrorManager(ErrorManager& error, j_common_ptr info) {
    info->err = jpeg_std_error(&error.base);
    error.base.error_exit = JumpOnJpegError;
    error.base.emit_message = NoteWarning;
    error.base.output_message = PrintNothing;
    error.cutOff = false;
}

// The library calls this during its passes over the file. Scan 500 still goes through; scan 501
// ends the decoding like any library error.
void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxProgressiveScans) {
        JumpOnJpegError(info);
    }
}

// The library structure points at error and progress inside the same object, so a copy would point
// into the original; hence no copying.
struct Decompression {
    jpeg_decompress_struct info{};
    ErrorManager error{};
    jpeg_progress_mgr progress{};

    // The error manager is in place before jpeg_create_decompress runs, because that call can
    // already report an error.
    Decompression() {
        InstallErrorManager(error, reinterpret_cast<j_common_ptr>(&info));
        progress.progress_monitor = LimitScans;
    }
    // Also correct when ReadHeaders never ran, as for an empty file: info starts zeroed, and
    // destroying a structure without a memory manager does nothing.
    ~Decompression() { jpeg_destroy_decompress(&info); }
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;
};

bool ReadHeaders(Decompression& d, std::span<const uint8_t> file) {
    if (setjmp(d.error.jump)) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    // Set after the creation, which zeroes the structure except for a few fields such as err. The
    // memory source reads the caller's bytes in place, so they must outlive the decoding.
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, file.data(), static_cast<unsigned long>(file.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

bool IsCmyk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

bool PrepareOutput(Decompression& d, const JpegDecodeOptions& options) {
    if (setjmp(d.error.jump)) {
        return false;
    }
    // The library converts YCCK to CMYK but neither of them to RGB, so such files come out with
    // four components and CmykToRgb finishes the work.
    d.info.out_color_space = IsCmyk(d.info.jpeg_color_space) ? JCS_CMYK : JCS_RGB;
    d.info.scale_num = static_cast<unsigned int>(options.scaleEighths);
    d.info.scale_denom = 8;
    if (options.quality == JpegDecodeOptions::Quality::Fast) {
        d.info.dct_method = JDCT_IFAST;
        d.info.do_fancy_upsampling = FALSE;
    }
    // Computes the output size and component count without starting to decode, so that Decode can
    // check the size and allocate the pixels first.
    jpeg_calc_output_dimensions(&d.info);
    return true;
}

// The buffer must hold output_height rows of rowLength bytes. jpeg_read_scanlines advances
// output_scanline, which both ends the loop and places the next row.
bool ReadJpegRows(Decompression& d, uint8_t* pixels, std::size_t rowLength) {
    if (setjmp(d.error.jump)) {
        return false;
    }
    jpeg_start_decompress(&d.info);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = pixels + d.info.output_scanline * rowLength;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    return true;
}

// Adobe writes CMYK inverted (255 = no ink), and every CMYK JPEG in practice comes from
// Adobe software; without the Adobe marker the values are taken as plain ink amounts.
std::vector<uint8_t> CmykToRgb(const std::vector<uint8_t>& cmyk, bool inverted) {
    std::vector<uint8_t> rgb(cmyk.size() / 4 * 3);
    for (std::size_t i = 0, o = 0; i < cmyk.size(); i += 4, o += 3) {
        // Both k and ink are the light left over, 255 for no ink, whichever way the file stores
        // them. Plain amounts of 100 for a colour and 55 for black give 155 × 200 / 255 = 121.
        const int k = inverted ? cmyk[i + 3] : 255 - cmyk[i + 3];
        for (int c = 0; c < 3; ++c) {
            const int ink = inverted ? cmyk[i + c] : 255 - cmyk[i + c];
            rgb[o + c] = static_cast<uint8_t>(ink * k / 255);
        }
    }
    return rgb;
}

// A destination that grows a vector, so no buffer allocated by the library can leak when
// an error jumps out of the encoder.
struct VectorDestination {
    // First member for the same reason as in ErrorManager: info->dest is cast back to the whole
    // structure.
    jpeg_destination_mgr base;
    std::vector<uint8_t>* bytes;
};

void PointAtFreeSpace(VectorDestination& destination, std::size_t used) {
    destination.base.next_output_byte = destination.bytes->data() + used;
    destination.base.free_in_buffer = destination.bytes->size() - used;
}

// Called from jpeg_start_compress. A failed allocation leaves by the jump, as an exception should
// not travel through the C library.
void StartOutput(j_compress_ptr info) {
    auto& destination = *reinterpret_cast<VectorDestination*>(info->dest);
    if (!TryResize(*destination.bytes, kFirstOutputSize)) {
        JumpOnJpegError(reinterpret_cast<j_common_ptr>(info));
    }
    PointAtFreeSpace(destination, 0);
}

// Called when the whole buffer is full.
boolean GrowOutput(j_compress_ptr info) {
    auto& destination = *reinterpret_cast<VectorDestination*>(info->dest);
    // The library's count of free bytes is not consulted here: the whole vector counts as used.
    // The first growth goes from 65,536 to 131,072 bytes, and writing goes on at offset 65,536.
    const std::size_t used = destination.bytes->size();
    if (!TryResize(*destination.bytes, used * 2)) {
        JumpOnJpegError(reinterpret_cast<j_common_ptr>(info));
    }
    // Resizing may move the vector's memory, so the library's write pointer has to be set again.
    // Returning TRUE tells the library to go on; FALSE would suspend the encoder.
    PointAtFreeSpace(destination, used);
    return TRUE;
}

void EndOutput(j_compress_ptr info) {
    auto& destination = *reinterpret_cast<VectorDestination*>(info->dest);
    // Cuts off the part never written: 131,072 bytes with 31,072 free become 100,000.
    destination.bytes->resize(destination.bytes->size() - destination.base.free_in_buffer);
}

// Not copyable, since info, error and destination are linked by pointers into this same object.
struct Compression {
    jpeg_compress_struct info{};
    ErrorManager error{};
    VectorDestination destination{};
    std::vector<uint8_t> bytes;

    Compression() {
        InstallErrorManager(error, reinterpret_cast<j_common_ptr>(&info));
        destination.base.init_destination = StartOutput;
        destination.base.empty_output_buffer = GrowOutput;
        destination.base.term_destination = EndOutput;
        destination.bytes = &bytes;
    }
    ~Compression() { jpeg_destroy_compress(&info); }
    Compression(const Compression&) = delete;
    Compression& operator=(const Compression&) = delete;
};

bool CompressJpeg(Compression& c, const uint8_t* rgb, int32_t width, int32_t height, int quality) {
    if (setjmp(c.error.jump)) {
        return false;
    }
    jpeg_create_compress(&c.info);
    // Assigned after the creation, which would have cleared it. The size and the input colour
    // space must also be known before jpeg_set_defaults, which derives the file's colour space
    // from them.
    c.info.dest = &c.destination.base;
    c.info.image_width = static_cast<JDIMENSION>(width);
    c.info.image_height = static_cast<JDIMENSION>(height);
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    // The defaults are a JFIF file, Huffman-coded baseline, 2 × 2 luma sampling (4:2:0).
    jpeg_set_defaults(&c.info);
    // TRUE keeps the quantization values within 255, which baseline files require and low
    // qualities would exceed.
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    const std::size_t rowLength = static_cast<std::size_t>(width) * 3;
    while (c.info.next_scanline < c.info.image_height) {
        // The library's row type is not const, but the encoder only reads the row.
        JSAMPROW row = const_cast<uint8_t*>(rgb + c.info.next_scanline * rowLength);
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    // Writes out the last buffered data and calls EndOutput; before that, bytes still has its
    // unused tail.
    jpeg_finish_compress(&c.info);
    return true;
}

}  // namespace

std::optional<ImageInfo> JpegCodec::ReadInfo(std::span<const uint8_t> file) {
    Decompression decompression;
    if (file.empty() || !ReadHeaders(decompression, file)) {
        return std::nullopt;
    }
    return ImageInfo{static_cast<int32_t>(decompression.info.image_width),
                     static_cast<int32_t>(decompression.info.image_height), 1};
}

std::optional<DecodedImage> JpegCodec::Decode(std::span<const uint8_t> file,
                                              const JpegDecodeOptions& options) {
    if (file.empty() || options.scaleEighths < 1 || options.scaleEighths > 8) {
        return std::nullopt;
    }
    Decompression d;
    // The order matters: the full size is checked as soon as the headers are read, and the output
    // size exists only after PrepareOutput.
    if (!ReadHeaders(d, file) || !IsDecodableSize(d.info.image_width, d.info.image_height) ||
        !PrepareOutput(d, options) || !IsDecodableSize(d.info.output_width, d.info.output_height)) {
        return std::nullopt;
    }
    const auto components = static_cast<std::size_t>(d.info.out_color_components);
    const std::size_t rowLength = d.info.output_width * components;
    // Allocated here and not in ReadJpegRows, so no jump skips the vector's destructor.
    std::vector<uint8_t> pixels(rowLength * d.info.output_height);
    // A cut-off file still fills all rows and returns true, so the flag has to be tested as well.
    if (!ReadJpegRows(d, pixels.data(), rowLength) || d.error.cutOff) {
        return std::nullopt;
    }
    if (d.info.out_color_space == JCS_CMYK) {
        pixels = CmykToRgb(pixels, d.info.saw_Adobe_marker);
    }
    return MakeStillImage(static_cast<int32_t>(d.info.output_width),
                          static_cast<int32_t>(d.info.output_height), std::move(pixels));
}

std::vector<uint8_t> JpegCodec::Encode(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                                       int quality) {
    if (!IsPictureSizeAllowed(width, height) ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    Compression compression;
    if (!CompressJpeg(compression, rgb.data(), width, height, std::clamp(quality, 0, 100))) {
        return {};
    }
    // A member is not moved implicitly on return; without std::move the file would be copied.
    return std::move(compression.bytes);
}

int64_t JpegCodec::ScaledSide(int64_t side, int scaleEighths) {
    // A side of 1001 at 3/8 gives (3003 + 7) / 8 = 376, where the exact value is 375.375.
    return (side * scaleEighths + 7) / 8;
}

int JpegCodec::ChooseScaleEighths(int32_t width, int32_t height, int32_t targetWidth,
                                  int32_t targetHeight) {
    // For 4000 × 3000 and a target of 600 × 400, 1/8 gives 500 × 375, which is too small, and 2/8
    // gives 1000 × 750, so the result is 2.
    for (int eighths = 1; eighths < 8; ++eighths) {
        if (ScaledSide(width, eighths) >= targetWidth &&
            ScaledSide(height, eighths) >= targetHeight) {
            return eighths;
        }
    }
    return 8;
}

}  // namespace tarveny
