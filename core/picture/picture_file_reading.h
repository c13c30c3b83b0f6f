#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarveny {

// The whole picture file, or nothing when it cannot be read or is larger than any picture
// the decoders accept could need (2 GiB).
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path);

}  // namespace tarveny
