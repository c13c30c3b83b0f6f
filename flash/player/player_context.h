#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "flash/movie/movie_model.h"
#include "flash/player/event_work.h"
#include "flash/player/script_value.h"

namespace tarveny {

class DisplayObject;
class MovieClip;

// Display objects nest at most this deep (a sprite that places itself stops here), and a
// player holds at most this many at once (a sprite that places itself twice would
// otherwise double at every level).
inline constexpr int kMaxDisplayNesting = 64;
inline constexpr int64_t kMaxDisplayObjects = 20000;

// Why a script was queued for a clip.
enum class QueuedScriptKind : uint8_t {
    FrameActions = 1,  // a frame's DoAction
    InitActions,       // a DoInitAction, before the frame's DoAction
    Load,              // the clip's first frame: onClipEvent(load) and onLoad
    EnterFrame,        // onClipEvent(enterFrame) and onEnterFrame
    Unload,            // the clip was removed: onClipEvent(unload) and onUnload
};

// A script waiting for the end of the display changes. The clip is named by its path and
// instance number (0 for the root): it may be gone when its turn comes. An unload runs on
// behalf of the removed clip's parent, with the clip's actions and handler.
struct QueuedScript {
    QueuedScriptKind kind = QueuedScriptKind::FrameActions;
    std::string clipPath;
    uint32_t instanceNumber = 0;
    std::span<const uint8_t> actions;  // FrameActions and InitActions
    std::span<const uint8_t> clipActions;  // Unload: the removed object's clip actions
    ScriptValue unloadHandler;             // Unload: the removed clip's onUnload
};

// A timeline entered a frame, for the sounds: `inOrder` when it came from the frame
// before. The clip is named by its instance number (0 for the root).
struct EnteredFrame {
    uint32_t clipInstance = 0;
    const Timeline* timeline = nullptr;
    std::size_t frame = 0;
    bool inOrder = false;
};

// What the clips of one player share while they change their display lists: the movie,
// the instance numbers and the limits, the work of the event under way, the live objects
// by instance number and the scripts the changes queue.
class PlayerContext {
public:
    // Instance numbers go on from `firstInstanceNumber`, so that a player never gives a
    // number twice, also across movies.
    PlayerContext(std::shared_ptr<const MovieModel> model, uint32_t firstInstanceNumber);

    const MovieModel& Model() const { return *model_; }
    // Movies from version 7 on compare names with case.
    bool CaseSensitive() const;

    // A new instance number for an object that may be made at a nesting level (1 for
    // the root's children); nothing, counted as a limit refusal, past the limits.
    std::optional<uint32_t> ClaimObject(int nestingLevel);
    void ReleaseObject();
    uint32_t NextInstanceNumber() const { return nextInstanceNumber_; }

    int64_t LimitRefusals() const { return limitRefusals_; }

    // The work of the event under way, which the display lists and the scripts spend.
    EventWork& Work() { return work_; }
    const EventWork& Work() const { return work_; }

    // Live display objects by instance number, kept by the objects themselves.
    void RegisterObject(DisplayObject& object);
    void UnregisterObject(const DisplayObject& object);
    DisplayObject* FindObject(uint32_t instanceNumber) const;

    // Scripts queued while frames change; the player runs them in order once the display
    // lists stand. Only clips that may run scripts queue anything.
    void QueueScript(QueuedScript script) {
        work_.Spend(kActionWork + static_cast<int64_t>(script.clipPath.size()));
        queue_.push_back(std::move(script));
    }
    std::vector<QueuedScript> TakeQueuedScripts();
    bool HasQueuedScripts() const { return !queue_.empty(); }
    // Frames entered since the player last took them, in order.
    void NoteEnteredFrame(EnteredFrame entered) { enteredFrames_.push_back(entered); }
    std::vector<EnteredFrame> TakeEnteredFrames() { return std::exchange(enteredFrames_, {}); }
    // Each DoInitAction runs once, the first time its frame is reached.
    bool ClaimInitActions(const uint8_t* actions) { return initActionsRun_.insert(actions).second; }

private:
    std::shared_ptr<const MovieModel> model_;
    uint32_t nextInstanceNumber_;
    int64_t liveObjects_ = 0;
    int64_t limitRefusals_ = 0;
    EventWork work_;
    std::unordered_map<uint32_t, DisplayObject*> objects_;
    std::vector<QueuedScript> queue_;
    std::vector<EnteredFrame> enteredFrames_;
    std::set<const uint8_t*> initActionsRun_;
};

}  // namespace tarveny
