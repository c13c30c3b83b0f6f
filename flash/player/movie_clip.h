#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "flash/movie/character.h"
#include "flash/movie/timeline.h"
#include "flash/player/display_object.h"
#include "flash/player/player_context.h"
#include "flash/player/variable_table.h"

namespace tarveny {

class PlayerContext;

// A running timeline, the movie's root or a sprite's, with its display list by depth, its
// frame, its play state and its variables. A button's children form a clip without a
// timeline, which never changes frame.
//
// Every change of frame goes through one replay of the timeline's display commands, so
// that a jump gives the same list as stepping there: forward, the commands of the
// frames after the current one up to the target are applied to the list as it stands;
// backward (and when the clip first enters a frame), the list is replayed from the first
// frame, keeping the objects that stand at the same depth with the same character.
class MovieClip {
public:
    using DisplayList = std::map<uint16_t, std::unique_ptr<DisplayObject>>;

    // `owner` is the sprite or button object the clip belongs to, nullptr for the root;
    // the nesting level counts from 0 at the root.
    MovieClip(const Timeline* timeline, DisplayObject* owner, int nestingLevel, bool caseSensitive);
    ~MovieClip();
    MovieClip(const MovieClip&) = delete;
    MovieClip& operator=(const MovieClip&) = delete;

    DisplayObject* Owner() const { return owner_; }
    // The owner's instance number; 0 for the root.
    uint32_t InstanceNumber() const { return owner_ ? owner_->InstanceNumber() : 0; }
    MovieClip* ParentClip() const { return owner_ ? owner_->Parent() : nullptr; }
    int NestingLevel() const { return nestingLevel_; }
    const DisplayList& Objects() const { return objects_; }

    std::size_t FrameCount() const { return timeline_ ? timeline_->FrameCount() : 0; }
    const Timeline* GetTimeline() const { return timeline_; }
    // The 0-based frame shown; nothing before the clip entered its first frame.
    std::optional<std::size_t> CurrentFrame() const { return currentFrame_; }
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }

    VariableTable& Variables() { return variables_; }
    const VariableTable& Variables() const { return variables_; }

    // The sprite or button child with the instance name (compared without case before
    // version 7).
    MovieClip* ChildClipNamed(std::string_view name) const;
    // Any child object with the instance name, the topmost of several.
    DisplayObject* ObjectNamed(std::string_view name) const;
    DisplayObject* ObjectAt(uint16_t depth) const;

    // Shows a frame (past the last: the last). The play state is kept.
    void GoTo(std::size_t frame, PlayerContext& context);
    // One frame: first one step of every child clip (the top depth first), then the next
    // frame while playing (after the last, the first again). Clips placed by this step
    // wait for the next one.
    void Step(PlayerContext& context);
    // Places the records a button shows in a state (SwfButtonState::Up at first).
    void PlaceButtonRecords(const ButtonCharacter& button, uint8_t state, PlayerContext& context);

    // What scripts do to the list. A placed object replaces what stood at the depth and
    // stays until a script removes it; characterId 0 makes an empty clip. Nothing when
    // the character cannot be placed or the limits refuse it.
    DisplayObject* PlaceScriptObject(uint16_t characterId, uint16_t depth, std::string name,
                                     PlayerContext& context);
    // Removes the object at a depth, queueing its unload.
    void RemoveObjectAt(uint16_t depth, PlayerContext& context);
    // Exchanges what stands at two depths (either may be empty).
    void SwapDepths(uint16_t first, uint16_t second);

private:
    struct PlacedState;
    using PlacedStates = std::map<uint16_t, PlacedState>;

    void Reconcile(PlacedStates& states, PlayerContext& context);
    std::unique_ptr<DisplayObject> CreateObject(const PlacedState& state, uint16_t depth,
                                                PlayerContext& context);
    void BindEditText(DisplayObject& object, const EditTextCharacter& text);
    void QueueFrameScripts(std::size_t frame, PlayerContext& context) const;
    void QueueEvent(QueuedScriptKind kind, PlayerContext& context) const;
    static void QueueUnloads(const DisplayList& gone, PlayerContext& context);

    const Timeline* timeline_;
    DisplayObject* owner_;
    int nestingLevel_;
    bool caseSensitive_;
    DisplayList objects_;
    std::optional<std::size_t> currentFrame_;
    bool playing_ = true;
    VariableTable variables_;
};

}  // namespace tarveny
