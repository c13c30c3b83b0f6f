#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// Animated pictures are held whole in memory: all frames (frames × width × height × 3
// bytes) may take at most 100 million bytes, counted in whole millions.
inline constexpr int64_t kMaxFramesMemoryMillions = 100;

// frames × width × height × 3 / 1,000,000 (integer division); INT64_MAX when the product
// does not fit in 64 bits.
int64_t FramesMemoryMillions(int64_t frameCount, int64_t width, int64_t height);

inline bool IsFramesMemoryAllowed(int64_t millions) {
    return millions <= kMaxFramesMemoryMillions;
}

// The refusal shown for a picture over the limit: with line breaks when the file's own
// size is too big, on one line when the size it would be fitted to is.
enum class MessageLayout { Lines = 1, OneLine };
std::string TooBigForEditingMessage(int64_t millions, MessageLayout layout);

}  // namespace tarveny
