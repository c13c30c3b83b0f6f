// UnscrambleFile on any file: it must accept exactly the files that begin with the marker,
// write nothing for the others, and, since scrambling is a bijection on the bodies, give a
// plain file that scrambles back to the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/bytes/byte_order.h"
#include "core/coders/file_scrambler.h"
#include "core/files/file_bytes.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string text = "A template record: title, slots, colours and a movie.";
    std::vector<uint8_t> pattern(100);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<uint8_t>(i * 37);
    }
    return {
        tarveny::ScrambleBytes({}),
        tarveny::ScrambleBytes(std::vector<uint8_t>(text.begin(), text.end())),
        tarveny::ScrambleBytes(pattern),
        {0x8F, 0x26, 0x00},
        {'C', 'W', 'S', 0x08},
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> input(data, size);
    const std::string source = tarveny::fuzz::WriteScratchFile("input.kvc", input);
    const std::string target = tarveny::fuzz::ScratchFolder() + "/output.qvc";
    std::filesystem::remove(target);

    const bool hasMarker =
        size >= 4 && tarveny::ReadLittleEndian32(data) == tarveny::kScrambledFileMarker;
    const bool unscrambled = tarveny::UnscrambleFile(source, target);
    Require(unscrambled == hasMarker, "UnscrambleFile accepts exactly the marked files");
    if (!unscrambled) {
        Require(!std::filesystem::exists(target), "a refused file writes nothing");
        return 0;
    }
    Require(tarveny::ScrambleFile(target, target), "the plain file scrambles again");
    const auto again = tarveny::ReadFileBytes(target);
    Require(again && std::equal(again->begin(), again->end(), input.begin(), input.end()),
            "scrambling the plain file gives the input back");
    return 0;
}
