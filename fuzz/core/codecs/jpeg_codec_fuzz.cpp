// JpegCodec on any bytes, at full size and at an N/8 scale chosen from the input: what
// decodes is well formed and has the size libjpeg's scaling gives to the headers' size.
// The EXIF orientation reader reads the same bytes and always answers one of the eight.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/exif_orientation.h"
#include "core/codecs/jpeg_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::JpegCodec;
using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    tarveny::fuzz::Seeds seeds;
    for (int size : {1, 9, 33}) {
        const std::vector<uint8_t> rgb = tarveny::test::DrawPhotoLikePicture(size, size + 3);
        seeds.push_back(JpegCodec::Encode(rgb, size, size + 3, 20 + size));
    }
    seeds.push_back(tarveny::test::MakeCameraJpeg(24, 16, 6));
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto orientation = static_cast<int32_t>(tarveny::ReadJpegExifOrientation(file));
    Require(orientation >= 1 && orientation <= 8, "an orientation of the eight");
    const auto info = JpegCodec::ReadInfo(file);
    const int eighths = static_cast<int>(size % 8) + 1;
    for (int scale : {8, eighths}) {
        const auto image = JpegCodec::Decode(file, {scale});
        if (!image) {
            continue;
        }
        tarveny::fuzz::RequireWellFormed(*image);
        Require(info.has_value(), "a file that decodes has readable headers");
        Require(image->width == JpegCodec::ScaledSide(info->width, scale) &&
                    image->height == JpegCodec::ScaledSide(info->height, scale),
                "the decoded size is the scaled size of the headers' size");
    }
    return 0;
}
