#include "core/coders/file_compression.h"

#include <new>

#include "core/coders/zlib_stream.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
bool CompressFile(const std::string& inputPath, const std::string& outputPath,
                  uint64_t capacity) {
    try {
        const auto input = ReadFileBytes(inputPath);
        if (!input) {
            return false;
        }
        const auto stream = DeflateStream(*input);
        return stream && stream->size() <= capacity && WriteFileSafely(outputPath, *stream);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool DecompressFile(const std::string& inputPath, const std::string& outputPath,
                    uint64_t capacity) {
    try {
        const auto input = ReadFileBytes(inputPath);
        if (!input) {
            return false;
        }
        const auto data = InflateStream(*input, capacity);
        return data && WriteFileSafely(outputPath, *data);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tarveny
