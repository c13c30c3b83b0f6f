/*
 * Collects tags in play order and counts frames as they are added, then encodes everything with a
 * closing End.
 */
#include "authoring/swf/swf_timeline.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace tarveny {

void SwfTimeline::Add(SwfTag tag) {
    if (tag.code == SwfTagCode::End) {
        throw std::invalid_argument("SwfTimeline: End is added when the timeline is encoded");
    }
    // Routed through ShowFrame so that the frame count and the limit also cover tags passed in
    // directly.
    if (tag.code == SwfTagCode::ShowFrame) {
        ShowFrame();
        return;
    }
    tags_.push_back(std::move(tag));
}

void SwfTimeline::ShowFrame() {
    // Checked before anything changes: a refused frame leaves the timeline as it was, and the
    // 16-bit count never wraps to 0.
    if (frameCount_ == std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument("SwfTimeline: a timeline holds at most 65535 frames");
    }
    tags_.push_back(SwfTag{SwfTagCode::ShowFrame, {}});
    ++frameCount_;
}

std::vector<uint8_t> SwfTimeline::EncodeTags() const {
    SwfBitWriter writer;
    for (const SwfTag& tag : tags_) {
        WriteTag(writer, tag);
    }
    WriteTag(writer, SwfTag{SwfTagCode::End, {}});
    return writer.TakeBytes();
}

}  // namespace tarveny
