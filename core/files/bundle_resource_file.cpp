/*
 * Reads one embedded resource wholly into memory and passes it to the safe writer only if that
 * read succeeded.
 */
#include "core/files/bundle_resource_file.h"

#include <cstdint>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "platform/bundle_resources.h"

namespace tarveny {

bool ExtractBundleResource(int id, const std::string& path) {
    std::vector<uint8_t> bytes;
    return ReadBundleResource(id, bytes) && WriteFileSafely(path, bytes);
}

}  // namespace tarveny
