// PngCodec on any bytes: what decodes is well formed, matches its header and writes back
// losslessly.
#include <cstddef>
#include <cstdint>
#include <span>

#include <png.h>

#include "core/codecs/png_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::PngCodec;

// Passes each input to CheckStillPictureCodec, which compares a decoded picture with its header
// and, if it is small enough, with its own encoded and decoded copy. Two seeds come from the
// codec's writers and one from a test helper.
tarveny::fuzz::Seeds MakeSeeds() {
    const std::vector<uint8_t> rgb = tarveny::test::DrawPhotoLikePicture(7, 5);
    // Five pixels of 2 bits take 10 bits, so each row ends inside its second byte.
    tarveny::IndexedImage indexed{5,
                                  2,
                                  2,
                                  {0, 1, 2, 3, 0, 3, 2, 1, 0, 0},
                                  {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
    // The helper adds an interlaced file with 16-bit samples. Its 3 × 2 grey pixels of two bytes
    // each make the 12 bytes of rows.
    return {PngCodec::EncodeRgb(rgb, 7, 5), PngCodec::EncodeIndexed(indexed),
            tarveny::test::MakeTestPng({.width = 3,
                                        .height = 2,
                                        .colorType = PNG_COLOR_TYPE_GRAY,
                                        .bitDepth = 16,
                                        .interlaced = true,
                                        .rows = std::vector<uint8_t>(12, 0x80)})};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    tarveny::fuzz::CheckStillPictureCodec<tarveny::PngCodec>(std::span<const uint8_t>(data, size));
    return 0;
}
