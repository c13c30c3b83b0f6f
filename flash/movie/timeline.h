#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/movie/display_command.h"

namespace tarveny {

// DoInitAction: actions run once before the first frame that uses the sprite.
struct InitActions {
    uint16_t spriteId = 0;
    std::span<const uint8_t> actions;
};

// StartSound: an event sound, with its SOUNDINFO as stored.
struct SoundStart {
    uint16_t soundId = 0;
    std::span<const uint8_t> soundInfo;
};

// What one frame of a timeline does, in the order of its tags. The byte views point into
// the movie's bytes.
struct TimelineFrame {
    std::vector<DisplayCommand> displayCommands;
    std::vector<std::span<const uint8_t>> actions;  // DoAction bodies
    std::vector<InitActions> initActions;
    std::vector<SoundStart> soundStarts;
    std::span<const uint8_t> soundStreamBlock;
    std::string label;  // the first FrameLabel, UTF-8
};

// The frames of the movie or of a sprite, with their labels.
class Timeline {
public:
    std::vector<TimelineFrame>& Frames() { return frames_; }
    const std::vector<TimelineFrame>& Frames() const { return frames_; }
    std::size_t FrameCount() const { return frames_.size(); }

    // Names a 0-based frame; a later label of the same name (compared without case) is
    // ignored.
    void AddLabel(std::string_view label, std::size_t frame);
    // The frame of a label, compared without case.
    std::optional<std::size_t> FindLabel(std::string_view label) const;

    // SoundStreamHead or SoundStreamHead2, as stored.
    std::span<const uint8_t> soundStreamHead;

private:
    std::vector<TimelineFrame> frames_;
    std::map<std::string, std::size_t, std::less<>> labels_;  // lower-case names
};

}  // namespace tarveny
