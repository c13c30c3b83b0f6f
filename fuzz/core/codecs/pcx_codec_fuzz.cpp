// PcxCodec on any bytes: what decodes is well formed, matches its header and writes back
// losslessly.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/pcx_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::PcxCodec;

// Passes each input to CheckStillPictureCodec, which also encodes a small decoded picture with
// EncodeRgb and decodes it again. The seeds come from the codec's own writers: one true-colour
// picture and two indexed ones.
tarveny::fuzz::Seeds MakeSeeds() {
    const std::vector<uint8_t> rgb = tarveny::test::DrawPhotoLikePicture(9, 4);
    // Nine pixels at one bit each need two bytes a row, so the second byte is only partly used.
    tarveny::IndexedImage oneBit{
        9, 2, 1, std::vector<uint8_t>(18, 1), {{0, 0, 0}, {255, 255, 255}}};
    // Index 200 needs the full palette of 256 colours, although only nine pixels are stored.
    tarveny::IndexedImage eightBits{3,
                                    3,
                                    8,
                                    {0, 1, 2, 3, 4, 5, 6, 7, 200},
                                    std::vector<tarveny::Rgb>(256, tarveny::Rgb{1, 2, 3})};
    return {PcxCodec::EncodeRgb(rgb, 9, 4), PcxCodec::EncodeIndexed(oneBit),
            PcxCodec::EncodeIndexed(eightBits)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    tarveny::fuzz::CheckStillPictureCodec<tarveny::PcxCodec>(std::span<const uint8_t>(data, size));
    return 0;
}
