#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

// The exported-animation file (".eam") that self-running programs and discs carry: the tag
// "QUINTALOE_EXPORTED_ANIM", version 3, the show's title, a JPEG thumbnail and the coded
// movie. Kept here, below the show model, so that the viewer reads what the show writes.
struct ExportedAnimation {
    std::string title;
    std::vector<uint8_t> thumbnailJpeg;
    // The plain SWF bytes; coded in the file.
    std::vector<uint8_t> movie;
};

// Writes the file through a temporary file; false when it could not be written.
bool WriteExportedAnimation(const std::string& path, const std::string& title,
                            std::span<const uint8_t> thumbnailJpeg,
                            std::span<const uint8_t> movie);

// Reads the file; nothing when it cannot be read, is larger than maxBytes, has another tag or
// version, or is short or damaged.
std::optional<ExportedAnimation> ReadExportedAnimation(const std::string& path,
                                                       uint64_t maxBytes);

}  // namespace tarveny
