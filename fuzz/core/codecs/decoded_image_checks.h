#pragma once

// The promises every picture decoder keeps about what it accepts, checked by the codec
// fuzz targets.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decode_limits.h"
#include "core/codecs/decoded_image.h"
#include "core/picture/picture_memory_limit.h"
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

// The promises of a codec of single pictures about what it decodes; with a true-colour
// writer (EncodeRgb, lossless), also that its file of a decoded picture reads back the same.
template <typename Codec>
void CheckStillPictureCodec(std::span<const uint8_t> file) {
    const std::optional<DecodedImage> image = Codec::Decode(file);
    if (!image) {
        return;
    }
    RequireWellFormed(*image);
    RequireMatchesInfo(*image, Codec::ReadInfo(file));
    if constexpr (requires { Codec::EncodeRgb(file, 0, 0); }) {
        RequireRoundTrip(*image, Codec::EncodeRgb, Codec::Decode);
    }
}

// All frames of a GIF or all pages of a TIFF, decoded as the picture loads them: only when
// the headers read and the frames stay within the frames memory limit. The headers go to
// info.
template <typename Codec>
std::optional<DecodedImage> DecodeAllFramesAsThePictureDoes(std::span<const uint8_t> file,
                                                            std::optional<ImageInfo>& info) {
    info = Codec::ReadInfo(file);
    if (!info ||
        !IsFramesMemoryAllowed(FramesMemoryMillions(info->frameCount, info->width, info->height))) {
        return std::nullopt;
    }
    return Codec::Decode(file, FrameSelection::All);
}

}  // namespace tarveny::fuzz
