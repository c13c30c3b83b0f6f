#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The program's embedded "BUNDLE" files, found by number (the Qt resources ":/bundle/<id>",
// built from resources/bundle/<id>.hex). 250 is the empty movie that blanks a player.

// Replaces the bytes with the resource's; false (bytes untouched) when there is none.
bool ReadBundleResource(int id, std::vector<uint8_t>& bytes);

// Writes the resource byte for byte into the file, which is created or truncated; false
// when the resource is missing or the file cannot be written.
bool ExtractBundleResource(int id, const std::string& path);

}  // namespace tarveny
