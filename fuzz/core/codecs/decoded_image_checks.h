#pragma once

// The promises every picture decoder keeps about what it accepts, checked by the codec
// fuzz targets.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/codecs/decode_limits.h"
#include "core/codecs/decoded_image.h"
#include "fuzz/support/fuzz_support.h"

namespace tarveny::fuzz {

// Frames of the stated size within the limits, one delay each.
inline void RequireWellFormed(const DecodedImage& image) {
    Require(IsDecodableSize(image.width, image.height), "a decoded size is within the limits");
    Require(!image.frames.empty(), "a decoded image has a frame");
    Require(image.delays.size() == image.frames.size(), "one delay a frame");
    const std::size_t frameBytes = static_cast<std::size_t>(image.width) * image.height * 3;
    for (const std::vector<uint8_t>& frame : image.frames) {
        Require(frame.size() == frameBytes, "every frame holds width x height x 3 bytes");
    }
}

// What the headers told is what was decoded (all frames decoded).
inline void RequireMatchesInfo(const DecodedImage& image, const std::optional<ImageInfo>& info) {
    Require(info.has_value(), "a file that decodes has readable headers");
    Require(info->width == image.width && info->height == image.height,
            "the headers' size is the decoded size");
    Require(static_cast<std::size_t>(info->frameCount) == image.frames.size(),
            "the headers' frame count is the decoded one");
}

// A lossless writer's file of a decoded frame decodes to the same pixels.
template <typename Encode, typename Decode>
void RequireRoundTrip(const DecodedImage& image, Encode encode, Decode decode) {
    // Small pictures only, so that the fuzzer stays fast.
    if (int64_t{image.width} * image.height > 256 * 256) {
        return;
    }
    const std::vector<uint8_t> file = encode(image.frames.front(), image.width, image.height);
    Require(!file.empty(), "a decoded frame can be written");
    const std::optional<DecodedImage> again = decode(file);
    Require(again.has_value() && again->frames.front() == image.frames.front(),
            "a written frame reads back the same");
}

}  // namespace tarveny::fuzz
