/*
 * Draws two kinds of RGB pictures in memory, three bytes a pixel with the top row first and no
 * padding, and has JpegCodec compress them. The plain picture goes out as the encoder gives it.
 * The camera picture is built from its upright look: each stored pixel is mapped to its upright
 * place, coloured by the quarter it falls in, and an Exif block is then put in between the
 * encoder's start marker and the rest of its output. Bad arguments and an encoder that gives
 * nothing both end in an exception, so a caller never gets an empty file.
 */
#include "tests/support/test_jpeg.h"

#include <cstdlib>
#include <stdexcept>

#include "core/codecs/jpeg_codec.h"

namespace tarveny::test {

std::vector<uint8_t> MakeTestJpeg(int width, int height, int quality) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("MakeTestJpeg: the size must be positive");
    }
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // The band widens with the picture: at 100 × 100 the limit is 200 / 20 + 1 = 11, so it
            // covers x - y from -10 to 10. The + 1 keeps a one-pixel diagonal when width + height
            // is below 20.
            const bool band = std::abs(x - y) < (width + height) / 20 + 1;
            // x stays below width, so the result stays below 255 and fits the byte: x = 99 of 100
            // gives 252.
            pixel[0] = band ? 20 : static_cast<uint8_t>(255 * x / width);
            pixel[1] = band ? 20 : static_cast<uint8_t>(255 * y / height);
            pixel[2] = band ? 60 : 160;
        }
    }
    std::vector<uint8_t> jpeg = JpegCodec::Encode(rgb, width, height, quality);
    if (jpeg.empty()) {
        throw std::runtime_error("MakeTestJpeg: the JPEG encoder failed");
    }
    return jpeg;
}

namespace {

// Where a pixel of the stored picture (stored width × height) shows in the upright one.
void UprightPointOfStored(int orientation, int storedWidth, int storedHeight, int sx, int sy, int& x, int& y) {
    const int w = storedWidth;
    const int h = storedHeight;
    // Orientations 5 to 8 swap the axes, so the upright picture is h wide and w high. With 6 and a
    // stored 4 × 2 picture, the stored corner (0, 0) lands at x = 1, y = 0, the top right of an
    // upright 2 × 4 one.
    switch (orientation) {
        case 2: x = w - 1 - sx; y = sy; break;
        case 3: x = w - 1 - sx; y = h - 1 - sy; break;
        case 4: x = sx; y = h - 1 - sy; break;
        case 5: x = sy; y = sx; break;
        case 6: x = h - 1 - sy; y = sx; break;
        case 7: x = h - 1 - sy; y = w - 1 - sx; break;
        case 8: x = sy; y = w - 1 - sx; break;
        default: x = sx; y = sy; break;
    }
}

// Takes values up to 0xFFFF; higher bits are lost in the casts. 0x0112 becomes 12 01 in little
// endian and 01 12 in big endian.
void AppendExif16(std::vector<uint8_t>& out, unsigned value, bool littleEndian) {
    if (littleEndian) {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>(value >> 8));
    } else {
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value & 0xFF));
    }
}

// The halves must follow the byte order as well as the bytes within them: 8 becomes 08 00 00 00 or
// 00 00 00 08.
void AppendExif32(std::vector<uint8_t>& out, unsigned value, bool littleEndian) {
    AppendExif16(out, littleEndian ? value & 0xFFFF : value >> 16, littleEndian);
    AppendExif16(out, littleEndian ? value >> 16 : value & 0xFFFF, littleEndian);
}

}  // namespace

std::vector<uint8_t> MakeCameraJpeg(int uprightWidth, int uprightHeight, int orientation, bool littleEndian) {
    if (uprightWidth <= 0 || uprightHeight <= 0 || orientation < 1 || orientation > 8) {
        throw std::invalid_argument("MakeCameraJpeg: a positive size and an orientation of 1 to 8");
    }
    // An upright 40 × 20 picture with orientation 6 is therefore stored as 20 × 40.
    const bool swapped = orientation >= 5;
    const int storedWidth = swapped ? uprightHeight : uprightWidth;
    const int storedHeight = swapped ? uprightWidth : uprightHeight;
    std::vector<uint8_t> rgb(static_cast<std::size_t>(storedWidth) * storedHeight * 3);
    for (int sy = 0; sy < storedHeight; ++sy) {
        for (int sx = 0; sx < storedWidth; ++sx) {
            int x = 0;
            int y = 0;
            UprightPointOfStored(orientation, storedWidth, storedHeight, sx, sy, x, y);
            // Integer division gives the odd column or row to the right or bottom: of 5 columns, 0
            // and 1 are left and 2 to 4 are right.
            const bool right = x >= uprightWidth / 2;
            const bool bottom = y >= uprightHeight / 2;
            const uint32_t colour = bottom ? (right ? kCameraBottomRight : kCameraBottomLeft)
                                           : (right ? kCameraTopRight : kCameraTopLeft);
            uint8_t* pixel = &rgb[(static_cast<std::size_t>(sy) * storedWidth + sx) * 3];
            // The colour constants hold red in the lowest byte, so 0x2020E0 is stored as E0 20 20.
            pixel[0] = static_cast<uint8_t>(colour & 0xFF);
            pixel[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
            pixel[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
        }
    }
    std::vector<uint8_t> jpeg = JpegCodec::Encode(rgb, storedWidth, storedHeight, 95);
    // The start marker's two bytes are copied one by one below, so they have to be there.
    if (jpeg.size() < 2) {
        throw std::runtime_error("MakeCameraJpeg: the JPEG encoder failed");
    }
    // "Exif\0\0", then a TIFF header and one directory with the Orientation tag.
    std::vector<uint8_t> tiff;
    tiff.push_back(littleEndian ? 'I' : 'M');
    tiff.push_back(littleEndian ? 'I' : 'M');
    AppendExif16(tiff, 42, littleEndian);
    // Offset of the directory from the start of the TIFF header: right behind the header's own 8
    // bytes.
    AppendExif32(tiff, 8, littleEndian);
    AppendExif16(tiff, 1, littleEndian);
    AppendExif16(tiff, 0x0112, littleEndian);
    AppendExif16(tiff, 3, littleEndian);
    AppendExif32(tiff, 1, littleEndian);
    // A 16-bit value sits at the front of the entry's four-byte value field in both byte orders,
    // so the two zero bytes come after it. The last 32-bit zero says that no further directory
    // follows.
    AppendExif16(tiff, static_cast<unsigned>(orientation), littleEndian);
    AppendExif16(tiff, 0, littleEndian);
    AppendExif32(tiff, 0, littleEndian);
    std::vector<uint8_t> block{'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), tiff.begin(), tiff.end());
    // The length counts its own two bytes but not the marker: 6 + 26 + 2 = 34. JPEG lengths are
    // big endian whatever order the TIFF part uses.
    const std::size_t length = block.size() + 2;
    std::vector<uint8_t> file{jpeg[0], jpeg[1], 0xFF, 0xE1, static_cast<uint8_t>(length >> 8),
                              static_cast<uint8_t>(length & 0xFF)};
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
    return file;
}

}  // namespace tarveny::test
