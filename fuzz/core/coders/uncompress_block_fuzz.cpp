// UncompressBlock on any block, under its production limit (kMaxBlockRawLength): it must
// never give more than the stated raw length, and what it gives must compress and
// uncompress to itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/bytes/byte_order.h"
#include "core/coders/block_compression.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::fuzz::Require;

// Uncompresses the input and, if that works, checks the size of the result against the length
// stated in the block, then compresses the result and uncompresses it again. The seeds are blocks
// made by CompressBlock from empty, text, all-zero and patterned data, so the fuzzer starts from
// input that reads.
tarveny::fuzz::Seeds MakeSeeds() {
    const std::string text = "Packed pixels: blue, green, red, bottom row first. ";
    std::vector<uint8_t> pattern(300);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The cast keeps the low byte, so the values repeat after 256 steps and the last 44 bytes
        // equal the first 44.
        pattern[i] = static_cast<uint8_t>(i * i + 7 * i);
    }
    tarveny::fuzz::Seeds seeds;
    for (const auto& data : {std::vector<uint8_t>(), std::vector<uint8_t>(text.begin(), text.end()),
                             std::vector<uint8_t>(5000, 0), pattern}) {
        seeds.push_back(*tarveny::CompressBlock(data));
    }
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> block(data, size);
    const auto raw = tarveny::UncompressBlock(block);
    if (!raw) {
        return 0;
    }
    // Has to come before the next check, which reads the stated length from the start of data.
    Require(size >= tarveny::kBlockHeaderLength, "a block shorter than its header is refused");
    Require(raw->size() <= tarveny::ReadLittleEndian32(data), "no more than the stated raw length");
    const auto again = tarveny::CompressBlock(*raw);
    Require(again.has_value(), "the uncompressed data compresses");
    // The data is compared, not the blocks, since the same data can have more than one compressed
    // form. A refused block would fail here too, as raw holds a value.
    Require(tarveny::UncompressBlock(*again) == raw, "and uncompresses to itself");
    return 0;
}
