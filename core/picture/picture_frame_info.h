#pragma once

#include <cstdint>

namespace tarveny {

class Archive;

// What a picture keeps of each frame of an animation: its delay.
struct PictureFrameInfo {
    static constexpr int32_t kDefaultDelay = 20;

    // Hundredths of a second the frame is shown.
    int32_t delay = kDefaultDelay;

    void CopyFrom(const PictureFrameInfo& other) { *this = other; }
    bool Equals(const PictureFrameInfo& other) const { return delay == other.delay; }
    // One int32.
    void Serialize(Archive& archive);
};

}  // namespace tarveny
