// DecryptBytes on any buffer: it gives nothing for buffers that are not whole blocks,
// never gives more than the bytes after the length field, and what it gives codes and
// decodes to itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/coders/blowfish_coder.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    const std::string text = "The movie of a version 6 show file.";
    return {
        tarveny::EncryptBytes({}),
        tarveny::EncryptBytes(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}),
        tarveny::EncryptBytes(std::vector<uint8_t>(text.begin(), text.end())),
        tarveny::EncryptBytes(std::vector<uint8_t>(100, 0xA5)),
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const bool wholeBlocks = size > 0 && size % 8 == 0;
    const std::optional<std::vector<uint8_t>> plain =
        tarveny::DecryptBytes(std::span<const uint8_t>(data, size));
    Require(wholeBlocks || !plain, "a buffer of partial blocks gives nothing");
    if (!plain) {
        return 0;
    }
    Require(plain->size() <= size - 4, "no more than the bytes after the length field");
    const auto coded = tarveny::EncryptBytes(*plain);
    Require(coded.size() <= size, "coding again needs no more blocks");
    Require(tarveny::DecryptBytes(coded) == plain, "and decodes to the same data");
    return 0;
}
