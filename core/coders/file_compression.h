#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// File compression, used by the template creator and the template download: the whole file
// as one zlib stream at level 9, with no header of its own.

// The capacity the template creator and the template download pass: templates of several
// megabytes must install.
inline constexpr uint64_t kTemplateArchiveCapacity = 64 * 1024 * 1024;

// capacity is the largest output allowed, in bytes. The output is written through a
// SafeFileWriter only when the whole result is ready, so the paths may be the same file.
// False, with nothing written, when the input cannot be read, the result would exceed the
// capacity, the stream is damaged (DecompressFile), memory runs out or the output cannot be
// written.
bool CompressFile(const std::string& inputPath, const std::string& outputPath,
                  uint64_t capacity);
bool DecompressFile(const std::string& inputPath, const std::string& outputPath,
                    uint64_t capacity);

}  // namespace tarveny
