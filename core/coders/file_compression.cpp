/*
 * Compresses or expands a whole file in memory and hands the result to the file writer. Both
 * directions share one routine and differ only in the transform passed to it, whose empty result
 * means that no output is written.
 */
#include "core/coders/file_compression.h"

#include <new>
#include <optional>
#include <vector>

#include "core/coders/zlib_stream.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
namespace {

// Reads the whole input, transforms it and writes the result only when there is one.
template <typename Transform>
bool RewriteFile(const std::string& inputPath, const std::string& outputPath,
                 Transform transform) {
    try {
        const auto input = ReadFileBytes(inputPath);
        if (!input) {
            return false;
        }
        const std::optional<std::vector<uint8_t>> output = transform(*input);
        return output && WriteFileSafely(outputPath, *output);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool CompressFile(const std::string& inputPath, const std::string& outputPath,
                  uint64_t capacity) {
    return RewriteFile(inputPath, outputPath, [capacity](std::span<const uint8_t> input) {
        auto stream = DeflateStream(input);
        // The size is known only after deflating, so the limit is applied to the finished stream;
        // a stream of exactly the capacity passes.
        return stream && stream->size() <= capacity ? stream : std::nullopt;
    });
}

bool DecompressFile(const std::string& inputPath, const std::string& outputPath,
                    uint64_t capacity) {
    return RewriteFile(inputPath, outputPath, [capacity](std::span<const uint8_t> input) {
        return InflateStream(input, capacity);
    });
}

}  // namespace tarveny
