// BmpCodec on any bytes: what decodes is well formed and matches its headers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/codecs/bmp_codec.h"
#include "core/files/file_bytes.h"
#include "core/picture/bmp_file.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/record_bytes.h"

namespace {

using tarveny::BmpCodec;
using tarveny::fuzz::Require;

// Hands each input to CheckStillPictureCodec, which decodes it and, if that succeeds, compares the
// picture with the headers. The seeds are two files made by BmpFile and one built byte by byte.
// Written turns a file on disk into a seed and fails the run if the writing or the reading back
// went wrong.
std::vector<uint8_t> Written(bool written, const std::string& path) {
    auto bytes = tarveny::ReadFileBytes(path);
    Require(written && bytes.has_value(), "a seed is written");
    return std::move(*bytes);
}

// A 4 × 2 RLE8 file with a run, an end of line, an absolute run and a move.
std::vector<uint8_t> RunLengthSeed() {
    tarveny::test::RecordBytes bytes;
    // The last value is where the pixel data starts: 14 bytes of file header, 40 of info header
    // and two palette entries of 4 bytes, 62 in all.
    bytes.U16(0x4D42).U32(0).U32(0).U32(14 + 40 + 8);
    bytes.U32(40).I32(4).I32(2).U16(1).U16(8).U32(1).U32(0).U32(0).U32(0).U32(2).U32(0);
    bytes.U32(0x00FF0000).U32(0x0000FF00);
    const std::vector<uint8_t> data{4, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 2, 1, 0, 0, 1};
    return bytes.Raw(data).Bytes();
}

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string path = tarveny::fuzz::ScratchFolder() + "/seed.bmp";
    tarveny::BmpFile bmp;
    // Three rows of 15 bytes without padding, although rows in a BMP file are padded to a multiple
    // of four, here 16.
    std::vector<uint8_t> rows(5 * 3 * 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<uint8_t>(i * 17);
    }
    tarveny::fuzz::Seeds seeds{Written(bmp.Write24(path, rows, 5, 3), path)};
    const std::vector<tarveny::Rgb> palette{{0, 0, 0}, {255, 255, 255}};
    const std::vector<uint8_t> indices{0, 1, 1, 0, 1};
    // The path can be used again because Written has already loaded the first file into memory.
    seeds.push_back(Written(bmp.WriteIndexed(path, indices, 5, 1, 1, palette), path));
    seeds.push_back(RunLengthSeed());
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    tarveny::fuzz::CheckStillPictureCodec<tarveny::BmpCodec>(std::span<const uint8_t>(data, size));
    return 0;
}
