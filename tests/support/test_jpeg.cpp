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
            const bool band = std::abs(x - y) < (width + height) / 20 + 1;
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

}  // namespace tarveny::test
