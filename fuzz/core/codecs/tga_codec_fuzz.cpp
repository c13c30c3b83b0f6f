// TgaCodec on any bytes: what decodes is well formed, matches its header and writes back
// losslessly.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/tga_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::TgaCodec;

// A 3 × 2 run-length true-colour file, top origin: a repeat packet and a raw packet.
std::vector<uint8_t> RunLengthSeed() {
    tarveny::test::RecordBytes bytes;
    bytes.U8(0).U8(0).U8(10).U16(0).U16(0).U8(0).U16(0).U16(0).U16(3).U16(2).U8(24).U8(0x20);
    const std::vector<uint8_t> data{0x83, 1, 2, 3, 0x01, 9, 9, 9, 200, 100, 0};
    return bytes.Raw(data).Bytes();
}

tarveny::fuzz::Seeds MakeSeeds() {
    const std::vector<uint8_t> rgb = tarveny::test::DrawPhotoLikePicture(5, 3);
    tarveny::IndexedImage mapped{
        2, 2, 8, {0, 1, 1, 0}, std::vector<tarveny::Rgb>(256, tarveny::Rgb{50, 60, 70})};
    return {TgaCodec::EncodeRgb(rgb, 5, 3), TgaCodec::EncodeIndexed(mapped), RunLengthSeed()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    tarveny::fuzz::CheckStillPictureCodec<tarveny::TgaCodec>(std::span<const uint8_t>(data, size));
    return 0;
}
