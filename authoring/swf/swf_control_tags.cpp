/*
 * Builds the tags for background colour, frame labels, action lists and exported names. Except for
 * DoAction, which takes its bytes over as they are, the functions write the body with a fresh
 * SwfBitWriter, and all leave the header form at its default.
 */
#include "authoring/swf/swf_control_tags.h"

#include <limits>
#include <stdexcept>

namespace tarveny {

SwfTag SetBackgroundColor(SwfRgb color) {
    SwfBitWriter writer;
    WriteRgb(writer, color);
    return SwfTag{SwfTagCode::SetBackgroundColor, writer.TakeBytes()};
}

SwfTag FrameLabel(std::string_view label) {
    if (label.empty()) {
        throw std::invalid_argument("FrameLabel: a label needs a name");
    }
    SwfBitWriter writer;
    writer.WriteString(label);
    return SwfTag{SwfTagCode::FrameLabel, writer.TakeBytes()};
}

SwfTag DoAction(const std::vector<uint8_t>& actions) {
    RequireEndedActions(actions, "DoAction");
    return SwfTag{SwfTagCode::DoAction, actions};
}

SwfTag DoInitAction(uint16_t spriteId, const std::vector<uint8_t>& actions) {
    RequireEndedActions(actions, "DoInitAction");
    SwfBitWriter writer;
    writer.WriteU16(spriteId);
    writer.WriteBytes(actions);
    return SwfTag{SwfTagCode::DoInitAction, writer.TakeBytes()};
}

SwfTag ExportAssets(const std::vector<std::pair<uint16_t, std::string>>& assets) {
    // The count field has 16 bits: 65536 assets would be cast to 0 and the pairs after it would go
    // unread.
    if (assets.size() > std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument("ExportAssets: too many assets");
    }
    SwfBitWriter writer;
    writer.WriteU16(static_cast<uint16_t>(assets.size()));
    for (const auto& [id, name] : assets) {
        writer.WriteU16(RequireCharacterId(id, "ExportAssets"));
        writer.WriteString(name);
    }
    return SwfTag{SwfTagCode::ExportAssets, writer.TakeBytes()};
}

}  // namespace tarveny
