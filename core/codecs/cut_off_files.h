#pragma once

#include <optional>

#include "core/archive/archive.h"
#include "core/codecs/decoded_image.h"

namespace tarveny {

// The BMP, PCX and TGA readers parse with Archive, which throws ArchiveError when a field
// runs past the end of the bytes: a cut-off file, which gives nothing.
template <typename Read>
auto NothingWhenCutOff(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

// The size of a still picture from its parsed header; nothing without one.
template <typename Header>
std::optional<ImageInfo> StillImageInfo(const std::optional<Header>& header) {
    if (!header) {
        return std::nullopt;
    }
    return ImageInfo{header->width, header->height, 1};
}

}  // namespace tarveny
