/*
 * Finds how a JPEG's pixels are turned and puts them upright. The file's segments are walked up to
 * the first scan; the body of the first Exif segment goes to a small TIFF reader, which searches
 * one directory for the orientation tag. Anything missing or malformed on that path ends in
 * TopLeft, which leaves the pixels as stored. The value then steers OrientPixels, which looks up a
 * stored pixel for each upright one.
 */
#include "core/codecs/exif_orientation.h"

#include <cstring>

namespace tarveny {
namespace {

constexpr uint8_t kExifMarkerSoi = 0xD8;
constexpr uint8_t kExifMarkerSos = 0xDA;
constexpr uint8_t kExifMarkerEoi = 0xD9;
constexpr uint8_t kExifMarkerApp1 = 0xE1;
constexpr uint16_t kExifOrientationTag = 0x0112;
constexpr uint16_t kExifShortType = 3;
constexpr std::size_t kExifIfdEntrySize = 12;

// Does no bounds check: the caller makes sure that at + 1 lies inside the bytes.
uint16_t BigEndian16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// The TIFF structure of the EXIF block, in its own byte order; offsets are from its start.
class ExifTiffReader {
public:
    explicit ExifTiffReader(std::span<const uint8_t> tiff) : tiff_(tiff) {}

    // The byte order has to be settled first, because Read16 and Read32 depend on it.
    ExifOrientation Orientation() {
        if (tiff_.size() < 8) {
            return ExifOrientation::TopLeft;
        }
        if (tiff_[0] == 'I' && tiff_[1] == 'I') {
            littleEndian_ = true;
        } else if (tiff_[0] != 'M' || tiff_[1] != 'M') {
            return ExifOrientation::TopLeft;
        }
        // Read in the order just chosen: the bytes 2A 00 give 42 after "II" but 0x2A00 after "MM".
        if (Read16(2) != 42) {
            return ExifOrientation::TopLeft;
        }
        // Held in 64 bits so that an offset near 0xFFFFFFFF cannot wrap in the sums below and pass
        // the size checks.
        const uint64_t directory = Read32(4);
        if (directory + 2 > tiff_.size()) {
            return ExifOrientation::TopLeft;
        }
        const uint64_t entries = Read16(static_cast<std::size_t>(directory));
        for (uint64_t k = 0; k < entries; ++k) {
            // Entries follow the two-byte count: with the directory at 8, entry 0 starts at 10 and
            // entry 1 at 22.
            const uint64_t entry = directory + 2 + k * kExifIfdEntrySize;
            // The count may promise more entries than there are bytes; those that fit have been
            // looked at by then.
            if (entry + kExifIfdEntrySize > tiff_.size()) {
                break;
            }
            const auto at = static_cast<std::size_t>(entry);
            if (Read16(at) != kExifOrientationTag) {
                continue;
            }
            // A 16-bit value sits in the first two bytes of the four-byte value field in both byte
            // orders, so Read16 fits here and Read32 would not.
            const uint16_t value = Read16(at + 8);
            // The range test is what makes the cast to the enum below valid. The first entry with
            // the tag decides, even when it is malformed.
            if (Read16(at + 2) != kExifShortType || Read32(at + 4) < 1 || value < 1 || value > 8) {
                return ExifOrientation::TopLeft;
            }
            return static_cast<ExifOrientation>(value);
        }
        return ExifOrientation::TopLeft;
    }

private:
    uint16_t Read16(std::size_t at) const {
        return littleEndian_ ? static_cast<uint16_t>(tiff_[at] | tiff_[at + 1] << 8) : BigEndian16(tiff_, at);
    }
    uint32_t Read32(std::size_t at) const {
        const uint32_t first = Read16(at);
        const uint32_t second = Read16(at + 2);
        return littleEndian_ ? (second << 16 | first) : (first << 16 | second);
    }

    std::span<const uint8_t> tiff_;
    bool littleEndian_ = false;
};

}  // namespace

ExifOrientation ReadJpegExifOrientation(std::span<const uint8_t> file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != kExifMarkerSoi) {
        return ExifOrientation::TopLeft;
    }
    std::size_t at = 2;
    // Four bytes cover the marker and the length field read below.
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) {
            break;
        }
        const uint8_t marker = file[at + 1];
        if (marker == 0xFF) {
            ++at;  // a fill byte
            continue;
        }
        if (marker == kExifMarkerSos || marker == kExifMarkerEoi) {
            break;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        const std::size_t length = BigEndian16(file, at + 2);
        // The length counts its own two bytes. A value under 2 would make length - 2 wrap round to
        // a huge body.
        if (length < 2 || at + 2 + length > file.size()) {
            break;
        }
        const std::span<const uint8_t> body = file.subspan(at + 4, length - 2);
        // APP1 also carries other data, such as XMP, so a segment without this prefix is passed
        // over and the walk goes on.
        if (marker == kExifMarkerApp1 && body.size() >= 6 && std::memcmp(body.data(), "Exif\0\0", 6) == 0) {
            return ExifTiffReader(body.subspan(6)).Orientation();
        }
        // Two marker bytes plus the length: from 2, a length of 16 leads to the next marker at 20.
        at += 2 + length;
    }
    return ExifOrientation::TopLeft;
}

// Relies on the numbering of the enum: the values from 5 up are those that exchange rows and
// columns.
bool SwapsSides(ExifOrientation orientation) {
    return static_cast<int32_t>(orientation) >= static_cast<int32_t>(ExifOrientation::LeftTop);
}

std::vector<uint8_t> OrientPixels(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                                  ExifOrientation orientation) {
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return {};
    }
    const bool swapped = SwapsSides(orientation);
    const int32_t outWidth = swapped ? height : width;
    const int32_t outHeight = swapped ? width : height;
    std::vector<uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 3);
    for (int32_t y = 0; y < outHeight; ++y) {
        for (int32_t x = 0; x < outWidth; ++x) {
            // The stored pixel that shows at (x, y) of the upright picture.
            int32_t sx = x;
            int32_t sy = y;
            // Maps backwards, from upright to stored, so each output pixel is filled exactly once.
            // With RightTop, a stored 3 × 2 picture becomes 2 × 3: output (0, 0) takes stored (0,
            // 1), the bottom-left pixel, and output (1, 2) takes stored (2, 0), the top-right one.
            switch (orientation) {
                case ExifOrientation::TopLeft:
                    break;
                case ExifOrientation::TopRight:
                    sx = width - 1 - x;
                    break;
                case ExifOrientation::BottomRight:
                    sx = width - 1 - x;
                    sy = height - 1 - y;
                    break;
                case ExifOrientation::BottomLeft:
                    sy = height - 1 - y;
                    break;
                case ExifOrientation::LeftTop:
                    sx = y;
                    sy = x;
                    break;
                case ExifOrientation::RightTop:
                    sx = y;
                    sy = height - 1 - x;
                    break;
                case ExifOrientation::RightBottom:
                    sx = width - 1 - y;
                    sy = height - 1 - x;
                    break;
                case ExifOrientation::LeftBottom:
                    sx = width - 1 - y;
                    sy = x;
                    break;
            }
            // The source offset uses the stored width and the target offset the upright one;
            // mixing them up would shear the swapped orientations.
            const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(sx)) * 3;
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) +
                                    static_cast<std::size_t>(x)) * 3;
            std::memcpy(out.data() + to, rgb.data() + from, 3);
        }
    }
    return out;
}

}  // namespace tarveny
