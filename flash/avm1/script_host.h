#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/swf/swf_sound_info.h"
#include "flash/player/script_value.h"
#include "flash/player/stage_view.h"

namespace tarveny {

// startDrag: the clip that follows the mouse, centred on it or keeping where it was
// grabbed, within an optional rectangle (left, top, right, bottom, twips of its parent).
struct DragRequest {
    ClipReference clip;
    bool lockCenter = false;
    std::optional<std::array<double, 4>> constraint;
};

// What the script engine asks of whoever runs it: the time, the mouse, the stage, sounds,
// drag and the calls that go out to the program. The player is one; NullScriptHost, which
// does nothing, lets the engine run alone.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // The milliseconds the movie has played (getTimer, intervals).
    virtual int64_t Milliseconds() const = 0;
    // The pointer on the stage, in twips.
    virtual ViewPoint MousePosition() const = 0;
    virtual ScaleMode GetScaleMode() const = 0;

    // The Sound class and stopAllSounds.
    virtual void StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume) = 0;
    virtual void StopSound(uint16_t soundId) = 0;
    virtual void StopSounds() = 0;

    // One clip at a time follows the mouse; StopDrag gives the one that did.
    virtual void StartDrag(DragRequest request) = 0;
    virtual std::optional<ClipReference> StopDrag() = 0;

    // An FSCommand for the program. It must not reach the program while scripts run: the
    // host holds it until they are done.
    virtual void SendFsCommand(std::string command, std::string arguments) = 0;
};

// A host without a clock, a mouse, sounds or a program: time stands at 0, and what goes
// out is dropped.
class NullScriptHost : public ScriptHost {
public:
    int64_t Milliseconds() const override { return 0; }
    ViewPoint MousePosition() const override { return {}; }
    ScaleMode GetScaleMode() const override { return ScaleMode::ShowAll; }
    void StartSound(uint16_t, const SwfSoundInfo&, double) override {}
    void StopSound(uint16_t) override {}
    void StopSounds() override {}
    void StartDrag(DragRequest) override {}
    std::optional<ClipReference> StopDrag() override { return std::nullopt; }
    void SendFsCommand(std::string, std::string) override {}
};

}  // namespace tarveny
