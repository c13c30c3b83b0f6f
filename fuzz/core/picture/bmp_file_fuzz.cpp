// BmpFile::Read on any bytes. A file is either refused with a status other than "OK" or
// gives width x height x 3 bytes with "OK"; what reads writes again as a 24-bit file that
// reads back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/files/file_bytes.h"
#include "core/picture/bmp_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::BmpFile;
using tarveny::Rgb;
using tarveny::fuzz::Require;

std::vector<uint8_t> ReadBack(const std::string& path) {
    auto bytes = tarveny::ReadFileBytes(path);
    Require(bytes.has_value(), "a written file can be read");
    return std::move(*bytes);
}

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string path = tarveny::fuzz::ScratchFolder() + "/seed.bmp";
    const std::vector<Rgb> palette{{0, 0, 0}, {255, 255, 255}, {200, 10, 10}, {10, 200, 10}};
    const std::vector<uint8_t> indices{0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2, 3};
    tarveny::fuzz::Seeds seeds;
    BmpFile bmp;
    for (int32_t bits : {1, 4, 8}) {
        const std::size_t colors = bits == 1 ? 2 : palette.size();
        const std::vector<Rgb> used(palette.begin(),
                                    palette.begin() + static_cast<std::ptrdiff_t>(colors));
        Require(bmp.WriteIndexed(path, indices, 13, 1, bits, used), "an indexed seed is written");
        seeds.push_back(ReadBack(path));
    }
    std::vector<uint8_t> rows(5 * 3 * 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<uint8_t>(i * 17);
    }
    Require(bmp.Write24(path, rows, 5, 3), "a 24-bit seed is written");
    seeds.push_back(ReadBack(path));
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    BmpFile bmp;
    const auto read = bmp.Read(std::span<const uint8_t>(data, size));
    if (!read) {
        Require(bmp.GetStatus() != "OK" && !bmp.GetStatus().empty(), "a refusal says why");
        return 0;
    }
    Require(bmp.GetStatus() == "OK", "a read file reports OK");
    Require(read->width >= 1 && read->height >= 1 &&
                read->rgb.size() == static_cast<std::size_t>(read->width) *
                                        static_cast<std::size_t>(read->height) * 3,
            "the pixels hold width x height x 3 bytes");
    // Keep the write-back cheap: pictures from a few bytes can still claim large sizes.
    if (read->rgb.size() > (1u << 20)) {
        return 0;
    }
    const std::string path = tarveny::fuzz::ScratchFolder() + "/round.bmp";
    Require(bmp.Write24FromPicturePixels(path, read->rgb, read->width, read->height),
            "what reads can be written");
    const auto reread = bmp.Read(path);
    Require(reread.has_value() && reread->rgb == read->rgb, "a written file reads back the same");
    return 0;
}
