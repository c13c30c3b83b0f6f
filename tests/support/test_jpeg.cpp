#include "tests/support/test_jpeg.h"

#include <turbojpeg.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarveny::test {
namespace {

struct TurboJpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
struct TurboJpegBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

}  // namespace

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
    std::unique_ptr<void, TurboJpegDeleter> compressor(tjInitCompress());
    if (!compressor) {
        throw std::runtime_error("MakeTestJpeg: TurboJPEG could not start");
    }
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(compressor.get(), rgb.data(), width, 0, height, TJPF_RGB,
                                   &output, &size, TJSAMP_420, quality, 0);
    std::unique_ptr<unsigned char, TurboJpegBufferDeleter> owned(output);
    if (result != 0) {
        throw std::runtime_error(std::string("MakeTestJpeg: ") + tjGetErrorStr2(compressor.get()));
    }
    return std::vector<uint8_t>(output, output + size);
}

}  // namespace tarveny::test
