/*
 * Keeps a clip's display list in step with its timeline and with scripts. Display commands are
 * first replayed into a plan, one PlacedState per depth; Reconcile then turns the plan into
 * objects, reusing those that may stay. CreateObject starts a new sprite on its own frame 0, so
 * building one object can build a whole subtree through GoTo and Reconcile. Scripts are not run
 * here: loads, unloads, enterFrame and frame actions are handed to the PlayerContext in the order
 * they arise.
 */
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
    // Not owned. Null tells Reconcile to make a new object, even if the character at the depth is
    // the same.
    DisplayObject* existing = nullptr;
};

namespace {

template <typename States>
void ApplyPlace(States& states, const PlaceCommand& place) {
    // A place without the move flag starts from a blank state, so neither properties nor the link
    // to the old object carry over.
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
    // A move that names another character swaps it in place: the new object takes over the matrix,
    // name and clip actions recorded for the depth, but not the old object itself.
    if (place.move && place.characterId && *place.characterId != state.characterId) {
        state.characterId = *place.characterId;
        state.existing = nullptr;
    }
    // Fields the tag leaves out keep their value, so a move that carries only a matrix leaves
    // name, colour and ratio alone.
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
            // Whatever is not a place is taken for a remove; std::get throws on a third kind of
            // command. Only the plan changes here, so the object lives on until Reconcile.
            states.erase(std::get<RemoveCommand>(command).depth);
        }
    }
}

// A jump replays frames: a movie of many frames that jumps back often must pay for it.
void SpendReplayWork(const TimelineFrame& frame, PlayerContext& context) {
    // A frame with 10 commands costs 64 + 10 · 64 = 704 units, as much as 11 actions.
    context.Work().Spend(kFrameWork +
                         static_cast<int64_t>(frame.displayCommands.size()) * kDisplayCommandWork);
}

// What the timeline says of an object that stays. A script's change of where or how it is
// drawn outlasts the place tags.
void ApplyTimelineProperties(DisplayObject& object, const DisplayProperties& placed) {
    if (!object.TransformedByScript()) {
        object.Properties() = placed;
        return;
    }
    // Name, ratio and clip depth still follow the timeline; only the matrix and colour transform
    // are carried over from the object.
    DisplayProperties properties = placed;
    properties.matrix = object.Properties().matrix;
    properties.colorTransform = object.Properties().colorTransform;
    object.Properties() = std::move(properties);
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
    if (model.Find<MorphShapeCharacter>(id)) {
        return DisplayKind::MorphShape;
    }
    // An id that cannot be placed: CreateObject returns null for it and the depth stays empty.
    return std::nullopt;
}

}  // namespace

// The timeline is borrowed and null for a button's clip and for an empty clip made by a script.
// The owner is the display object that holds this clip.
MovieClip::MovieClip(const Timeline* timeline, DisplayObject* owner, int nestingLevel,
                     bool caseSensitive)
    : timeline_(timeline),
      owner_(owner),
      nestingLevel_(nestingLevel),
      caseSensitive_(caseSensitive),
      variables_(caseSensitive) {}

MovieClip::~MovieClip() = default;

MovieClip* MovieClip::ChildClipNamed(std::string_view name) const {
    // Goes from the lowest depth up and passes over objects without a clip, so a shape or text of
    // the same name does not hide a clip.
    for (const auto& [depth, object] : objects_) {
        const std::string& childName = object->Properties().name;
        const bool matches = caseSensitive_ ? childName == name : EqualsNoCase(childName, name);
        if (matches && object->Clip() != nullptr) {
            return object->Clip();
        }
    }
    return nullptr;
}

DisplayObject* MovieClip::ObjectNamed(std::string_view name) const {
    // Goes from the top depth down and takes objects of any kind: of two with the same name at
    // depths 2 and 5, the one at 5 is returned.
    for (auto entry = objects_.rbegin(); entry != objects_.rend(); ++entry) {
        const std::string& childName = entry->second->Properties().name;
        if (caseSensitive_ ? childName == name : EqualsNoCase(childName, name)) {
            return entry->second.get();
        }
    }
    return nullptr;
}

DisplayObject* MovieClip::ObjectAt(uint16_t depth) const {
    const auto found = objects_.find(depth);
    return found == objects_.end() ? nullptr : found->second.get();
}

void MovieClip::GoTo(std::size_t frame, PlayerContext& context) {
    if (FrameCount() == 0) {
        return;
    }
    // A target past the end lands on the last frame: 12 in a clip of 10 frames becomes 9. Going to
    // the frame already shown does nothing, so its scripts are not queued again. A clip that has
    // shown no frame yet has an empty currentFrame_ and passes this test even for frame 0.
    frame = std::min(frame, FrameCount() - 1);
    if (currentFrame_ == frame) {
        return;
    }
    const auto& frames = timeline_->Frames();
    const bool inOrder = currentFrame_ && *currentFrame_ + 1 == frame;
    PlacedStates states;
    // Commands only say what changes, so an earlier frame cannot be reached by undoing them: its
    // list is built again from frame 0. The replay touches only the plan, so if Spend throws here,
    // the clip keeps its frame and objects.
    if (!currentFrame_ || frame < *currentFrame_) {
        for (std::size_t index = 0; index <= frame; ++index) {
            SpendReplayWork(frames[index], context);
            ApplyCommands(states, frames[index]);
        }
        // An object survives the jump back if the target frame has the same character at its
        // depth. A sprite that stands through a loop thus keeps its variables and its own playhead
        // instead of starting anew.
        for (auto& [depth, state] : states) {
            const auto found = objects_.find(depth);
            if (found != objects_.end() && found->second->CharacterId() == state.characterId) {
                state.existing = found->second.get();
            }
        }
    } else {
        // Forwards, the present list is the starting point and only the frames after the current
        // one are replayed. From frame 3 to frame 6 that is 4, 5 and 6, and of these only frame 6
        // has its scripts queued.
        for (const auto& [depth, object] : objects_) {
            states.emplace(depth, PlacedState{object->CharacterId(), object->Properties(),
                                              object->ClipActions(), object.get()});
        }
        for (std::size_t index = *currentFrame_ + 1; index <= frame; ++index) {
            SpendReplayWork(frames[index], context);
            ApplyCommands(states, frames[index]);
        }
    }
    currentFrame_ = frame;
    // Reconcile goes first, so the unloads of old children and the loads and first-frame scripts
    // of new ones are queued ahead of this frame's own actions.
    Reconcile(states, context);
    QueueFrameScripts(frame, context);
    context.NoteEnteredFrame({InstanceNumber(), timeline_, frame, inOrder});
}

void MovieClip::QueueFrameScripts(std::size_t frame, PlayerContext& context) const {
    const TimelineFrame& shown = timeline_->Frames()[frame];
    for (const InitActions& init : shown.initActions) {
        // The address of the action bytes identifies the block, so a block whose claim is refused
        // is not queued when the frame is entered again. Init actions go ahead of the frame's
        // ordinary actions.
        if (context.ClaimInitActions(init.actions.data())) {
            context.QueueScript({QueuedScriptKind::InitActions, DotPathOf(*this), InstanceNumber(),
                                 init.actions, {}, {}});
        }
    }
    for (const auto& actions : shown.actions) {
        context.QueueScript(
            {QueuedScriptKind::FrameActions, DotPathOf(*this), InstanceNumber(), actions, {}, {}});
    }
}

void MovieClip::QueueEvent(QueuedScriptKind kind, PlayerContext& context) const {
    context.QueueScript({kind, DotPathOf(*this), InstanceNumber(), {}, {}, {}});
}

// Must be called while the removed objects still live: the path, the instance number and a copy of
// the onUnload value go into the queued script, which then does not depend on the clip.
void MovieClip::QueueUnloads(const DisplayList& gone, PlayerContext& context) {
    for (const auto& [depth, object] : gone) {
        if (object->Kind() == DisplayKind::Sprite && object->Parent() != nullptr) {
            const ScriptValue* handler = object->Clip()->Variables().Find("onUnload");
            context.QueueScript({QueuedScriptKind::Unload, DotPathOf(*object->Clip()),
                                 object->InstanceNumber(), {}, object->ClipActions(),
                                 handler ? *handler : ScriptValue()});
        }
    }
}

void MovieClip::Step(PlayerContext& context) {
    // Newest first: the children that stood before this step, from the top depth down,
    // then this clip's enterFrame and its next frame.
    std::vector<uint32_t> children;
    // Instance numbers are kept instead of pointers because stepping one child may change what
    // exists. A number is never reused, so the lookup below yields either the same object or null,
    // and the parent test passes over one that no longer belongs here.
    for (auto entry = objects_.rbegin(); entry != objects_.rend(); ++entry) {
        if (entry->second->Clip() != nullptr) {
            children.push_back(entry->second->InstanceNumber());
        }
    }
    for (const uint32_t instance : children) {
        if (DisplayObject* child = context.FindObject(instance); child && child->Parent() == this) {
            child->Clip()->Step(context);
        }
    }
    QueueEvent(QueuedScriptKind::EnterFrame, context);
    // The last frame wraps to the first: (9 + 1) % 10 = 0, which GoTo handles as a jump back. A
    // clip of one frame stays where it is and queues only enterFrame.
    if (playing_ && currentFrame_ && FrameCount() > 1) {
        GoTo((*currentFrame_ + 1) % FrameCount(), context);
    }
}

void MovieClip::PlaceButtonRecords(const ButtonCharacter& button, uint8_t state,
                                   PlayerContext& context) {
    PlacedStates states;
    for (const ButtonRecordEntry& record : button.records) {
        if (record.states & state) {
            // Records for other states are left out. No state gets an existing object, so
            // Reconcile replaces the button's previous children with new ones. If two chosen
            // records share a depth, the later one wins.
            PlacedState& state = states[record.depth];
            state.characterId = record.characterId;
            state.properties.matrix = record.matrix;
            state.properties.colorTransform = record.colorTransform;
        }
    }
    Reconcile(states, context);
}

DisplayObject* MovieClip::PlaceScriptObject(uint16_t characterId, uint16_t depth,
                                            std::string name, PlayerContext& context) {
    // The depth is cleared before anything can fail, so a null result leaves it empty rather than
    // holding the old object.
    RemoveObjectAt(depth, context);
    std::unique_ptr<DisplayObject> object;
    if (characterId == 0) {
        const auto instance = context.ClaimObject(nestingLevel_ + 1);
        if (!instance) {
            return nullptr;
        }
        object = std::make_unique<DisplayObject>(context, *instance, 0, DisplayKind::Sprite, depth,
                                                 this);
        // The name is set before the load event is queued, because QueueEvent takes the clip's
        // path at that moment.
        object->Properties().name = std::move(name);
        object->SetClip(
            std::make_unique<MovieClip>(nullptr, object.get(), nestingLevel_ + 1, caseSensitive_));
        object->Clip()->QueueEvent(QueuedScriptKind::Load, context);
    } else {
        PlacedState state;
        state.characterId = characterId;
        state.properties.name = std::move(name);
        object = CreateObject(state, depth, context);
        if (!object) {
            return nullptr;
        }
    }
    // Without this mark, the next Reconcile would drop the object, as no place command stands for
    // it.
    object->SetScriptPlaced();
    return objects_.emplace(depth, std::move(object)).first->second.get();
}

void MovieClip::RemoveObjectAt(uint16_t depth, PlayerContext& context) {
    const auto found = objects_.find(depth);
    if (found == objects_.end()) {
        return;
    }
    // The object leaves the list first but stays alive in `gone` while its unload is queued. It
    // dies on return, and pointers to it with it.
    DisplayList gone;
    gone.emplace(depth, std::move(found->second));
    objects_.erase(found);
    QueueUnloads(gone, context);
}

void MovieClip::SwapDepths(uint16_t first, uint16_t second) {
    // Both nodes are taken out before either goes back, since inserting at an occupied depth would
    // fail. The objects do not move in memory, so pointers to them stay valid. With an object at 3
    // and nothing at 8, swapping the two simply moves it to 8.
    auto firstObject = objects_.extract(first);
    auto secondObject = objects_.extract(second);
    if (!firstObject.empty()) {
        firstObject.key() = second;
        firstObject.mapped()->SetDepth(second);
        firstObject.mapped()->SetScriptPlaced();
        objects_.insert(std::move(firstObject));
    }
    if (!secondObject.empty()) {
        secondObject.key() = first;
        secondObject.mapped()->SetDepth(first);
        secondObject.mapped()->SetScriptPlaced();
        objects_.insert(std::move(secondObject));
    }
}

void MovieClip::Reconcile(PlacedStates& states, PlayerContext& context) {
    // First the objects that stay, so that the list is whole while new objects are made:
    // an edit text made now may bind to a variable of a clip that stays.
    DisplayList kept;
    for (auto entry = objects_.begin(); entry != objects_.end();) {
        // A script's object claims its depth: the plan's entry is dropped, so the timeline can
        // neither change the object nor put another one there.
        if (entry->second->ScriptPlaced()) {
            states.erase(entry->first);
            kept.emplace(entry->first, std::move(entry->second));
            entry = objects_.erase(entry);
        } else {
            ++entry;
        }
    }
    for (auto& [depth, state] : states) {
        const auto found = objects_.find(depth);
        // The pointer is compared with what the depth holds now, and a mismatch is reset to null
        // so that the last loop makes a new object.
        if (state.existing != nullptr && found != objects_.end() &&
            found->second.get() == state.existing) {
            ApplyTimelineProperties(*found->second, state.properties);
            kept.emplace(depth, std::move(found->second));
            objects_.erase(found);
        } else {
            state.existing = nullptr;
        }
    }
    // The objects left in the old list die when this call ends.
    DisplayList gone;
    // After the two swaps, objects_ holds only what stays and `gone` what was left over. The old
    // objects keep their claims until the call ends, so they still count while their successors
    // are made.
    gone.swap(objects_);
    objects_.swap(kept);
    // Unloads are queued before the loop below creates objects, and so ahead of the loads that
    // creation queues.
    QueueUnloads(gone, context);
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
    // The claim is taken just before the object is built, because from then on the object's
    // destructor gives it back. The level grows with each nested sprite, which lets the context
    // refuse one that lies too deep.
    const auto instance = context.ClaimObject(level);
    if (!instance) {
        return nullptr;
    }
    auto object = std::make_unique<DisplayObject>(context, *instance, state.characterId, *kind,
                                                  depth, this);
    // Properties come before the clip, since the child's load event and first frame already need
    // its name for their paths.
    object->Properties() = state.properties;
    object->SetClipActions(state.clipActions);
    if (*kind == DisplayKind::Sprite) {
        const auto* sprite = model.Find<SpriteCharacter>(state.characterId);
        object->SetClip(
            std::make_unique<MovieClip>(&sprite->timeline, object.get(), level, caseSensitive_));
        // The load is queued ahead of the scripts of the child's frame 0. The new object is not in
        // objects_ yet while its own children are built; they reach this clip through the parent
        // pointer.
        object->Clip()->QueueEvent(QueuedScriptKind::Load, context);
        object->Clip()->GoTo(0, context);
    } else if (*kind == DisplayKind::Button) {
        object->SetClip(std::make_unique<MovieClip>(nullptr, object.get(), level, caseSensitive_));
        object->Clip()->PlaceButtonRecords(*model.Find<ButtonCharacter>(state.characterId),
                                           static_cast<uint8_t>(SwfButtonState::Up), context);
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
    // A bound text keeps its content in the variable, looked up from the clip that holds the text.
    // A defined value wins over the initial text: with "5" in the variable and "0" in the
    // character, "5" stays, also when the timeline makes the text anew.
    const ScriptValue* value = FindVariable(*this, text.variableName);
    if (value == nullptr || value->IsUndefined()) {
        SetVariable(*this, text.variableName, ScriptValue::String(initialText));
    }
}

}  // namespace tarveny
