#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

// The program's embedded "BUNDLE" files, found by number (the Qt resources ":/bundle/<id>",
// built from resources/bundle/<id>.hex). 250 is the empty movie that blanks a player.

// Replaces the bytes with the resource's; false (bytes untouched) when there is none.
// ExtractBundleResource (core/files/bundle_resource_file.h) writes one into a file.
bool ReadBundleResource(int id, std::vector<uint8_t>& bytes);

}  // namespace tarveny
