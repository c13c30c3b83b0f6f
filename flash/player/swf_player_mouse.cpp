// The player's mouse. Each move, press and release: the pointer is mapped onto the stage,
// a dragged clip follows, mouseMove, mouseDown or mouseUp go to every clip, then the
// topmost object that takes the mouse gets the transitions a button makes (rollOver,
// rollOut, press, release, releaseOutside, dragOver, dragOut), and what the scripts
// queued runs before the call returns. Objects are held by instance number, as any
// script may remove them.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/swf/swf_button_flags.h"
#include "core/swf/swf_clip_event.h"
#include "flash/avm1/clip_action_list.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/display_geometry.h"
#include "flash/player/hit_testing.h"
#include "flash/player/swf_player.h"
#include "flash/sound/sound_mixer.h"

namespace tarveny {
namespace {

// A clip with clip actions for one of these events takes the mouse as a button does. MouseMove,
// MouseDown and MouseUp are left out, because BroadcastMouseEvent sends them to clips wherever the
// pointer is.
constexpr uint32_t kButtonEvents = static_cast<uint32_t>(
    SwfClipEvent::Press | SwfClipEvent::Release | SwfClipEvent::ReleaseOutside |
    SwfClipEvent::RollOver | SwfClipEvent::RollOut | SwfClipEvent::DragOver | SwfClipEvent::DragOut);

constexpr std::string_view kButtonHandlers[] = {"onPress",    "onRelease", "onReleaseOutside",
                                                "onRollOver", "onRollOut", "onDragOver",
                                                "onDragOut"};

// One transition in both of its forms: SendMouseEvent uses the event and handler for a clip, the
// condition and state for a button.
struct MouseTransition {
    SwfClipEvent clipEvent;
    std::string_view handler;
    SwfButtonCondition condition;
    SwfButtonState state;  // what a button shows after it
};

constexpr MouseTransition kRollOver{SwfClipEvent::RollOver, "onRollOver",
                                    SwfButtonCondition::IdleToOverUp, SwfButtonState::Over};
constexpr MouseTransition kRollOut{SwfClipEvent::RollOut, "onRollOut",
                                   SwfButtonCondition::OverUpToIdle, SwfButtonState::Up};
constexpr MouseTransition kPress{SwfClipEvent::Press, "onPress",
                                 SwfButtonCondition::OverUpToOverDown, SwfButtonState::Down};
constexpr MouseTransition kRelease{SwfClipEvent::Release, "onRelease",
                                   SwfButtonCondition::OverDownToOverUp, SwfButtonState::Over};
constexpr MouseTransition kReleaseOutside{SwfClipEvent::ReleaseOutside, "onReleaseOutside",
                                          SwfButtonCondition::OutDownToIdle, SwfButtonState::Up};
constexpr MouseTransition kDragOver{SwfClipEvent::DragOver, "onDragOver",
                                    SwfButtonCondition::OutDownToOverDown, SwfButtonState::Down};
// While the press is held outside, the button shows its Over state; only kReleaseOutside takes it
// back to Up.
constexpr MouseTransition kDragOut{SwfClipEvent::DragOut, "onDragOut",
                                   SwfButtonCondition::OverDownToOutDown, SwfButtonState::Over};

// DefineButtonSound's transitions, in its order.
constexpr SwfButtonCondition kSoundTransitions[] = {
    SwfButtonCondition::OverUpToIdle, SwfButtonCondition::IdleToOverUp,
    SwfButtonCondition::OverUpToOverDown, SwfButtonCondition::OverDownToOverUp};

// Adds the sprites below a clip, nested ones before the sprite that holds them. Numbers are kept
// instead of pointers, since a handler may remove a clip that is still waiting in the list.
void CollectClips(const MovieClip& clip, std::vector<uint32_t>& instances) {
    for (const auto& [depth, object] : clip.Objects()) {
        if (object->Kind() == DisplayKind::Sprite) {
            CollectClips(*object->Clip(), instances);
            instances.push_back(object->InstanceNumber());
        }
    }
}

}  // namespace

// Gives nullptr for 0, for a removed object and without a movie, so callers can pass a stored
// number unchecked. Look the object up again after scripts have run.
DisplayObject* SwfPlayer::ObjectOf(uint32_t instanceNumber) const {
    return instanceNumber != 0 && context_ ? context_->FindObject(instanceNumber) : nullptr;
}

const DisplayObject* SwfPlayer::FindObject(uint32_t instanceNumber) const {
    return ObjectOf(instanceNumber);
}

// Asked anew at each hit test, so a handler that a script assigns or deletes counts from the next
// mouse event. For a handler variable it is enough to exist; its value is not looked at.
bool SwfPlayer::TakesMouse(const DisplayObject& object) const {
    if (object.Clip() == nullptr) {
        return false;
    }
    for (const ClipActionRecord& record : ReadClipActions(object.ClipActions(), model_->Version())) {
        if (record.events & kButtonEvents) {
            return true;
        }
    }
    return std::ranges::any_of(kButtonHandlers, [&](std::string_view handler) {
        return object.Clip()->Variables().Find(handler) != nullptr;
    });
}

// Tests at mouse_, so SetMouse must have stored the pointer first. 0 stands for no target, as it
// does in hoveredInstance_ and pressedInstance_.
uint32_t SwfPlayer::MouseTarget() const {
    const DisplayObject* target =
        TopmostMouseTarget(*root_, *model_, mouse_.x, mouse_.y,
                           [this](const DisplayObject& object) { return TakesMouse(object); });
    return target ? target->InstanceNumber() : 0;
}

// A number of 0 or of a removed object is ignored, which lets UpdateHover send without checking
// either side.
void SwfPlayer::SendMouseEvent(uint32_t instanceNumber, uint32_t clipEvent, std::string_view handler,
                               uint16_t buttonCondition, uint8_t buttonState) {
    DisplayObject* target = ObjectOf(instanceNumber);
    if (target == nullptr) {
        return;
    }
    if (target->Kind() != DisplayKind::Button) {
        engine_->RunClipEvent(*target->Clip(), clipEvent, handler);
        return;
    }
    const auto* button = model_->Find<ButtonCharacter>(target->CharacterId());
    MovieClip* parent = target->Parent();
    if (button == nullptr || parent == nullptr) {
        return;
    }
    // The new state's records are placed before the sounds and actions, so the actions find them
    // already on the display list.
    target->Clip()->PlaceButtonRecords(*button, buttonState, *context_);
    // The index in kSoundTransitions selects the button's sound, so the order of that array
    // matters. Releasing outside, dragging out and dragging over match no entry and start no
    // sound.
    for (int transition = 0; transition < std::ssize(kSoundTransitions); ++transition) {
        if (buttonCondition == static_cast<uint16_t>(kSoundTransitions[transition])) {
            sound_->StartButtonSound(button->sounds, transition);
        }
    }
    // A button's actions run on the clip that holds the button. The loop below needs only this
    // value and the model's button, not the display object, which a script may remove.
    const ScriptValue parentValue = engine_->ClipValue(*parent);
    for (const ButtonConditionActions& actions : button->actions) {
        // The conditions are bits, so one block can serve several transitions: a block with the
        // press and release bits runs at both. Every matching block runs, in stored order.
        if (actions.conditions & buttonCondition) {
            engine_->RunButtonActions(parentValue, actions.actions);
        }
    }
}

// The list is made before the first handler is called: a clip removed before its turn is skipped,
// and one created meanwhile does not get this event.
void SwfPlayer::BroadcastMouseEvent(uint32_t clipEvent, std::string_view handler) {
    std::vector<uint32_t> clips;
    CollectClips(*root_, clips);
    for (const uint32_t instance : clips) {
        if (DisplayObject* object = ObjectOf(instance)) {
            engine_->RunClipEvent(*object->Clip(), clipEvent, handler);
        }
    }
}

bool SwfPlayer::SetMouse(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight,
                         bool buttonDown) {
    // Position and button are stored even when the result is false, so a drag started later begins
    // from the right point. Before the first frame is entered, the mouse is recorded but raises no
    // events.
    mouse_ = View(viewWidth, viewHeight).ToStage(viewPoint.x, viewPoint.y);
    mouseDown_ = buttonDown;
    return root_ && root_->CurrentFrame();
}

void SwfPlayer::UpdateHover() {
    const auto send = [this](uint32_t instance, const MouseTransition& transition) {
        SendMouseEvent(instance, static_cast<uint32_t>(transition.clipEvent), transition.handler,
                       static_cast<uint16_t>(transition.condition),
                       static_cast<uint8_t>(transition.state));
    };
    const uint32_t target = MouseTarget();
    // While an object is pressed, only that object gets transitions. With 5 pressed, moving onto 8
    // sends dragOut to 5 and nothing to 8; coming back sends dragOver to 5.
    if (pressedInstance_ != 0) {
        const bool wasOver = hoveredInstance_ == pressedInstance_;
        const bool isOver = target == pressedInstance_;
        if (wasOver && !isOver) {
            send(pressedInstance_, kDragOut);
        } else if (!wasOver && isOver) {
            send(pressedInstance_, kDragOver);
        }
    } else if (target != hoveredInstance_) {
        // The old object is left before the new one is entered. Either number may be 0: moving
        // from the empty stage onto 8 sends only the rollOver.
        send(hoveredInstance_, kRollOut);
        send(target, kRollOver);
    }
    hoveredInstance_ = target;
}

void SwfPlayer::MouseMove(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight) {
    if (!SetMouse(viewPoint, viewWidth, viewHeight, mouseDown_)) {
        return;
    }
    RunHostEvent([&] {
        // The dragged clip moves first, so that UpdateHover tests the display with the clip at its
        // new place.
        UpdateDrag();
        BroadcastMouseEvent(static_cast<uint32_t>(SwfClipEvent::MouseMove), "onMouseMove");
        UpdateHover();
        RunScripts();
    });
}

void SwfPlayer::MouseDown(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight) {
    if (!SetMouse(viewPoint, viewWidth, viewHeight, true)) {
        return;
    }
    RunHostEvent([&] {
        BroadcastMouseEvent(static_cast<uint32_t>(SwfClipEvent::MouseDown), "onMouseDown");
        // A press may come without a move before it. Updating the hover first gives the object its
        // rollOver before its press, and makes hoveredInstance_ the object under the pointer.
        UpdateHover();
        if (hoveredInstance_ != 0) {
            pressedInstance_ = hoveredInstance_;
            SendMouseEvent(pressedInstance_, static_cast<uint32_t>(kPress.clipEvent), kPress.handler,
                           static_cast<uint16_t>(kPress.condition), static_cast<uint8_t>(kPress.state));
        }
        RunScripts();
    });
}

void SwfPlayer::MouseUp(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight) {
    if (!SetMouse(viewPoint, viewWidth, viewHeight, false)) {
        return;
    }
    RunHostEvent([&] {
        BroadcastMouseEvent(static_cast<uint32_t>(SwfClipEvent::MouseUp), "onMouseUp");
        const uint32_t target = MouseTarget();
        // Cleared before any event is sent, so the UpdateHover below treats the pointer as free
        // and sends rollOver and rollOut again.
        const uint32_t pressed = std::exchange(pressedInstance_, 0);
        if (pressed != 0) {
            const MouseTransition& release = target == pressed ? kRelease : kReleaseOutside;
            SendMouseEvent(pressed, static_cast<uint32_t>(release.clipEvent), release.handler,
                           static_cast<uint16_t>(release.condition), static_cast<uint8_t>(release.state));
            // After a release outside, hover restarts from none. With 5 pressed and released over
            // 8, 5 gets releaseOutside and UpdateHover then sends rollOver to 8; were 8 kept as
            // hovered, it would get nothing.
            hoveredInstance_ = target == pressed ? pressed : 0;
        }
        UpdateHover();
        RunScripts();
    });
}

// Drag ----------------------------------------------------------------------------------

void SwfPlayer::StartDrag(DragRequest request) {
    drag_ = std::move(request);
    // The grab of an earlier drag must not shift this clip if the new one does not resolve.
    dragGrab_.reset();
    if (const DisplayObject* object = engine_ ? engine_->Resolve(drag_->clip).object : nullptr) {
        double x = mouse_.x;
        double y = mouse_.y;
        // The pointer is in stage coordinates, but a clip's translation is in its parent's. A
        // parent transform without an inverse leaves the stage coordinates as they are.
        if (const auto toParent = StageTransformOf(*object->Parent()).Inverse()) {
            toParent->Apply(x, y);
        }
        const SwfMatrix& matrix = object->Properties().matrix;
        // With the clip at 1000 and the pointer at 1200, the grab is -200; a pointer at 1500 then
        // puts the clip at 1300, so it does not jump to the pointer.
        dragGrab_ = std::pair{matrix.translateX.value - x, matrix.translateY.value - y};
    }
    // Applies lockCenter and the constraint at once instead of at the next move.
    UpdateDrag();
}

std::optional<ClipReference> SwfPlayer::StopDrag() {
    std::optional<ClipReference> dragged;
    if (drag_) {
        dragged = drag_->clip;
    }
    drag_.reset();
    return dragged;
}

void SwfPlayer::UpdateDrag() {
    if (!drag_ || !engine_) {
        return;
    }
    DisplayObject* object = engine_->Resolve(drag_->clip).object;
    // The clip is resolved at each update, and the drag ends by itself once the clip is gone or
    // has no parent to be moved in.
    if (object == nullptr || object->Parent() == nullptr) {
        drag_.reset();
        return;
    }
    double x = mouse_.x;
    double y = mouse_.y;
    if (const auto toParent = StageTransformOf(*object->Parent()).Inverse()) {
        toParent->Apply(x, y);
    }
    // With lockCenter the grab is ignored and the clip's origin goes to the pointer itself.
    if (!drag_->lockCenter && dragGrab_) {
        x += dragGrab_->first;
        y += dragGrab_->second;
    }
    if (const auto& bounds = drag_->constraint) {
        // std::clamp needs its low bound first, and a script may give the sides in either order:
        // 300 and 100 still limit x to 100 through 300. The limit holds for the clip's origin, in
        // its parent's coordinates, after the grab is added.
        x = std::clamp(x, std::min((*bounds)[0], (*bounds)[2]), std::max((*bounds)[0], (*bounds)[2]));
        y = std::clamp(y, std::min((*bounds)[1], (*bounds)[3]), std::max((*bounds)[1], (*bounds)[3]));
    }
    object->SetTransformedByScript();
    SwfMatrix& matrix = object->Properties().matrix;
    // The limit of 2e9 lies inside the int32_t range, so neither the rounding nor the cast can
    // overflow.
    matrix.translateX.value = static_cast<int32_t>(std::lround(std::clamp(x, -2e9, 2e9)));
    matrix.translateY.value = static_cast<int32_t>(std::lround(std::clamp(y, -2e9, 2e9)));
}

}  // namespace tarveny
