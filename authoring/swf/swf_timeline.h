#pragma once

#include <cstdint>
#include <vector>

#include "authoring/swf/swf_tag.h"

namespace tarveny {

// The tags of one timeline, the movie's own or a sprite's, in the order they play. The
// frame count is the number of ShowFrame tags; the closing End tag is added on encoding.
// Definition tags may stand in a sprite too: the rewriter makes such sprites when it
// inserts a component movie.
class SwfTimeline {
public:
    void Add(SwfTag tag);
    // Ends the current frame.
    void ShowFrame();
    uint16_t FrameCount() const { return frameCount_; }

    // The tags followed by End.
    std::vector<uint8_t> EncodeTags() const;

private:
    std::vector<SwfTag> tags_;
    uint16_t frameCount_ = 0;
};

}  // namespace tarveny
