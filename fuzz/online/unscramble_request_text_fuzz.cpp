// UnscrambleRequestText on any text: what it accepts scrambles back to the same text (in
// lower case), so no two texts decode alike and nothing is read past the input.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "online/request_scrambler.h"

namespace {

using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string scrambled = tarveny::ScrambleRequestText("TARVENY!alice!secret");
    return {std::vector<uint8_t>(scrambled.begin(), scrambled.end()), {'0', '0'}, {'z', 'z'}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto plain = tarveny::UnscrambleRequestText(text);
    if (!plain) {
        return 0;
    }
    std::string lower = text;
    for (char& character : lower) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    Require(tarveny::ScrambleRequestText(*plain) == lower, "an accepted text scrambles back");
    return 0;
}
