/*
 * Reads a whole picture file, giving ReadFileBytes a cap of 2^31 bytes computed in 64 bits.
 */
#include "core/picture/picture_file_reading.h"

#include "core/files/file_bytes.h"

namespace tarveny {

std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path) {
    constexpr uint64_t kMaxPictureFileBytes = uint64_t{1} << 31;
    return ReadFileBytes(path, kMaxPictureFileBytes);
}

}  // namespace tarveny
