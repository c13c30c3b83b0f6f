#include "flash/player/movie_clip.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/swf/swf_button_flags.h"
#include "core/text/text_checks.h"
#include "flash/player/clip_paths.h"
#include "flash/player/player_context.h"

namespace tarveny {

// What the display commands say of one depth, before objects are made of it. `existing`
// is the object of the current list that may stand for it.
struct MovieClip::PlacedState {
    uint16_t characterId = 0;
    DisplayProperties properties;
    std::span<const uint8_t> clipActions;
    DisplayObject* existing = nullptr;
};

namespace {

template <typename States>
void ApplyPlace(States& states, const PlaceCommand& place) {
    if (!place.move) {
        // A new character at the depth, whatever stood there.
        if (!place.characterId) {
            return;
        }
        states[place.depth] = {};
        states[place.depth].characterId = *place.characterId;
        states[place.depth].clipActions = place.clipActions;
    } else if (!states.contains(place.depth)) {
        return;  // a move of an empty depth does nothing
    }
    auto& state = states[place.depth];
    if (place.move && place.characterId && *place.characterId != state.characterId) {
        state.characterId = *place.characterId;
        state.existing = nullptr;
    }
    DisplayProperties& properties = state.properties;
    if (place.matrix) {
        properties.matrix = *place.matrix;
    }
    if (place.colorTransform) {
        properties.colorTransform = *place.colorTransform;
    }
    if (place.ratio) {
        properties.ratio = *place.ratio;
    }
    if (place.name) {
        properties.name = *place.name;
    }
    if (place.clipDepth) {
        properties.clipDepth = *place.clipDepth;
    }
}

template <typename States>
void ApplyCommands(States& states, const TimelineFrame& frame) {
    for (const DisplayCommand& command : frame.displayCommands) {
        if (const auto* place = std::get_if<PlaceCommand>(&command)) {
            ApplyPlace(states, *place);
        } else {
            states.erase(std::get<RemoveCommand>(command).depth);
        }
    }
}

std::optional<DisplayKind> KindOf(const MovieModel& model, uint16_t id) {
    if (model.Find<ShapeCharacter>(id)) {
        return DisplayKind::Shape;
    }
    if (model.Find<TextCharacter>(id)) {
        return DisplayKind::StaticText;
    }
    if (model.Find<EditTextCharacter>(id)) {
        return DisplayKind::EditText;
    }
    if (model.Find<SpriteCharacter>(id)) {
        return DisplayKind::Sprite;
    }
    if (model.Find<ButtonCharacter>(id)) {
        return DisplayKind::Button;
    }
    return std::nullopt;
}

}  // namespace

MovieClip::MovieClip(const Timeline* timeline, DisplayObject* owner, int nestingLevel,
                     bool caseSensitive)
    : timeline_(timeline),
      owner_(owner),
      nestingLevel_(nestingLevel),
      caseSensitive_(caseSensitive),
      variables_(caseSensitive) {}

MovieClip::~MovieClip() = default;

MovieClip* MovieClip::ChildClipNamed(std::string_view name) const {
    for (const auto& [depth, object] : objects_) {
        const std::string& childName = object->Properties().name;
        const bool matches = caseSensitive_ ? childName == name : EqualsNoCase(childName, name);
        if (matches && object->Clip() != nullptr) {
            return object->Clip();
        }
    }
    return nullptr;
}

void MovieClip::GoTo(std::size_t frame, PlayerContext& context) {
    if (FrameCount() == 0) {
        return;
    }
    frame = std::min(frame, FrameCount() - 1);
    if (currentFrame_ == frame) {
        return;
    }
    const auto& frames = timeline_->Frames();
    PlacedStates states;
    if (!currentFrame_ || frame < *currentFrame_) {
        for (std::size_t index = 0; index <= frame; ++index) {
            ApplyCommands(states, frames[index]);
        }
        for (auto& [depth, state] : states) {
            const auto found = objects_.find(depth);
            if (found != objects_.end() && found->second->CharacterId() == state.characterId) {
                state.existing = found->second.get();
            }
        }
    } else {
        for (const auto& [depth, object] : objects_) {
            states.emplace(depth, PlacedState{object->CharacterId(), object->Properties(),
                                              object->ClipActions(), object.get()});
        }
        for (std::size_t index = *currentFrame_ + 1; index <= frame; ++index) {
            ApplyCommands(states, frames[index]);
        }
    }
    currentFrame_ = frame;
    Reconcile(states, context);
}

void MovieClip::Step(PlayerContext& context) {
    std::vector<uint32_t> clipsBefore;
    for (const auto& [depth, object] : objects_) {
        if (object->Clip() != nullptr) {
            clipsBefore.push_back(object->InstanceNumber());
        }
    }
    if (playing_ && currentFrame_ && FrameCount() > 1) {
        GoTo((*currentFrame_ + 1) % FrameCount(), context);
    }
    for (const auto& [depth, object] : objects_) {
        if (object->Clip() != nullptr &&
            std::ranges::find(clipsBefore, object->InstanceNumber()) != clipsBefore.end()) {
            object->Clip()->Step(context);
        }
    }
}

void MovieClip::PlaceButtonRecords(const ButtonCharacter& button, PlayerContext& context) {
    PlacedStates states;
    for (const ButtonRecordEntry& record : button.records) {
        if (record.states & static_cast<uint8_t>(SwfButtonState::Up)) {
            PlacedState& state = states[record.depth];
            state.characterId = record.characterId;
            state.properties.matrix = record.matrix;
            state.properties.colorTransform = record.colorTransform;
        }
    }
    Reconcile(states, context);
}

void MovieClip::Reconcile(PlacedStates& states, PlayerContext& context) {
    // First the objects that stay, so that the list is whole while new objects are made:
    // an edit text made now may bind to a variable of a clip that stays.
    DisplayList kept;
    for (auto& [depth, state] : states) {
        const auto found = objects_.find(depth);
        if (state.existing != nullptr && found != objects_.end() &&
            found->second.get() == state.existing) {
            found->second->Properties() = state.properties;
            kept.emplace(depth, std::move(found->second));
            objects_.erase(found);
        } else {
            state.existing = nullptr;
        }
    }
    // The objects left in the old list die when this call ends.
    DisplayList gone;
    gone.swap(objects_);
    objects_.swap(kept);
    for (auto& [depth, state] : states) {
        if (state.existing == nullptr) {
            if (auto object = CreateObject(state, depth, context)) {
                objects_.emplace(depth, std::move(object));
            }
        }
    }
}

std::unique_ptr<DisplayObject> MovieClip::CreateObject(const PlacedState& state, uint16_t depth,
                                                       PlayerContext& context) {
    const MovieModel& model = context.Model();
    const auto kind = KindOf(model, state.characterId);
    if (!kind) {
        return nullptr;
    }
    const int level = nestingLevel_ + 1;
    const auto instance = context.ClaimObject(level);
    if (!instance) {
        return nullptr;
    }
    auto object = std::make_unique<DisplayObject>(context, *instance, state.characterId, *kind,
                                                  depth, this);
    object->Properties() = state.properties;
    object->SetClipActions(state.clipActions);
    if (*kind == DisplayKind::Sprite) {
        const auto* sprite = model.Find<SpriteCharacter>(state.characterId);
        object->SetClip(
            std::make_unique<MovieClip>(&sprite->timeline, object.get(), level, caseSensitive_));
        object->Clip()->GoTo(0, context);
    } else if (*kind == DisplayKind::Button) {
        object->SetClip(std::make_unique<MovieClip>(nullptr, object.get(), level, caseSensitive_));
        object->Clip()->PlaceButtonRecords(*model.Find<ButtonCharacter>(state.characterId), context);
    } else if (*kind == DisplayKind::EditText) {
        BindEditText(*object, *model.Find<EditTextCharacter>(state.characterId));
    }
    return object;
}

void MovieClip::BindEditText(DisplayObject& object, const EditTextCharacter& text) {
    const std::string initialText = text.initialText.value_or("");
    if (text.variableName.empty()) {
        object.SetText(initialText);
        return;
    }
    const ScriptValue* value = FindVariable(*this, text.variableName);
    if (value == nullptr || value->IsUndefined()) {
        SetVariable(*this, text.variableName, ScriptValue::String(initialText));
    }
}

}  // namespace tarveny
