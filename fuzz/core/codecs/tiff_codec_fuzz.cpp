// TiffCodec on any bytes, within the picture's limits: what decodes is well formed,
// matches the directories, and its first page writes back losslessly.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/codecs/tiff_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::FrameSelection;
using tarveny::TiffCodec;

// Decodes all pages of the input under the frames memory limit, checks them against the headers
// and sends the first page through the encoder and back. EncodeOnePage and DecodeAll adapt
// TiffCodec to the calls that RequireRoundTrip makes. One seed has a single page, the other two
// unlike pages.
tarveny::fuzz::Seeds MakeSeeds() {
    const std::vector<uint8_t> rgb = tarveny::test::DrawPhotoLikePicture(6, 4);
    std::vector<uint8_t> grey16(3 * 5 * 2);
    for (std::size_t i = 0; i < grey16.size(); ++i) {
        grey16[i] = static_cast<uint8_t>(i * 13);
    }
    // The second page differs from the first in size, channels and depth, while RequireWellFormed
    // wants the same number of bytes from every frame.
    return {TiffCodec::EncodePages(rgb, 6, 4, 1),
            tarveny::test::MakeTestTiff({{6, 4, 3, 8, rgb}, {3, 5, 1, 16, grey16}})};
}

// RequireRoundTrip calls its encoder with pixels, width and height only, so the fourth argument of
// EncodePages is fixed here.
std::vector<uint8_t> EncodeOnePage(std::span<const uint8_t> rgb, int32_t width, int32_t height) {
    return TiffCodec::EncodePages(rgb, width, height, 1);
}

// Supplies the frame selection, as RequireRoundTrip passes the file alone.
std::optional<tarveny::DecodedImage> DecodeAll(std::span<const uint8_t> file) {
    return TiffCodec::Decode(file, FrameSelection::All);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> file(data, size);
    std::optional<tarveny::ImageInfo> info;
    const auto image = tarveny::fuzz::DecodeAllFramesAsThePictureDoes<TiffCodec>(file, info);
    if (!image) {
        return 0;
    }
    tarveny::fuzz::RequireWellFormed(*image);
    tarveny::fuzz::RequireMatchesInfo(*image, info);
    tarveny::fuzz::RequireRoundTrip(*image, EncodeOnePage, DecodeAll);
    return 0;
}
