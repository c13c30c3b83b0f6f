/*
 * Estimates, in whole millions of bytes, what frames take at three bytes per pixel, and builds the
 * refusal text for a picture that is too large.
 */
#include "core/picture/picture_memory_limit.h"

#include <limits>

namespace tarveny {

int64_t FramesMemoryMillions(int64_t frameCount, int64_t width, int64_t height) {
    int64_t bytes = 0;
    // The first overflow ends the chain; the maximum returned then lies above the limit, so
    // IsFramesMemoryAllowed refuses it.
    if (__builtin_mul_overflow(frameCount, width, &bytes) ||
        __builtin_mul_overflow(bytes, height, &bytes) || __builtin_mul_overflow(bytes, 3, &bytes)) {
        return std::numeric_limits<int64_t>::max();
    }
    // Truncates: 100,999,998 bytes give 100, still within the limit.
    return bytes / 1'000'000;
}

std::string TooBigForEditingMessage(int64_t millions, MessageLayout layout) {
    // The texts as the program has always shown them, spelling included.
    const char* separator = layout == MessageLayout::Lines ? "\n" : " ";
    return std::string("The picture is too big for editting.") + separator +
           "Memory required to edit this picture is " + std::to_string(millions) + "!" + separator +
           "You can increase the maximum limit of memory for editing picture in "
           "View-Prefference menu";
}

}  // namespace tarveny
