#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flash/avm1/script_host.h"
#include "flash/movie/movie_model.h"
#include "flash/player/movie_clip.h"
#include "flash/player/player_clock.h"
#include "flash/player/player_context.h"
#include "flash/player/stage_view.h"

namespace tarveny {

class AudioBackend;
class ScriptEngine;
class SoundMixer;
class SoundOutput;

// Plays one movie without a window: the display lists of the root and of every sprite
// instance, frame by frame, the variables, and the operations the program calls on the
// Flash control. Stepping (Advance) and drawing (flash/render) are separate calls, and the
// given clock is the only time, so equal movies, steps and clocks give equal pictures.
//
// Frame 1 is entered at the first Advance(), not at Load: the program sets variables
// right after loading, and the first frame must see them. A host goto before that enters
// frame 1 first. Host calls are synchronous: a goto's display changes are done when it
// returns.
//
// A movie from outside costs bounded work. Each Advance(), goto and mouse event is one
// event with a budget of work (EventWork), spent by the display changes and the scripts;
// the movie, what parsing builds of it and what its scripts keep share kMovieByteBudget.
// A movie over either is refused by Load or stopped: it is unloaded, so nothing more of it
// is drawn, and Failure() says why. No exception leaves the player's calls.
//
// One player is used from one thread at a time; the movie model it shares may be drawn
// from another.
class SwfPlayer : private ScriptHost {
public:
    using FsCommandHandler =
        std::function<void(const std::string& command, const std::string& arguments)>;

    // Without a clock, the player's time is the frames stepped times the frame length.
    explicit SwfPlayer(std::shared_ptr<const PlayerClock> clock = nullptr);
    ~SwfPlayer() override;
    SwfPlayer(const SwfPlayer&) = delete;
    SwfPlayer& operator=(const SwfPlayer&) = delete;

    // Loads a movie (plain or compressed) from its bytes, read at once; the old movie and
    // its variables go either way. False, leaving no movie, for bytes that are not one and
    // for a movie over its byte budget; Failure() says why.
    bool Load(std::vector<uint8_t> bytes);
    // The same from a file, read in full before the call returns (up to
    // kMaxSwfMovieBytes), so the caller may delete it at once.
    bool LoadFile(const std::string& path);
    void Unload();
    bool HasMovie() const { return root_ != nullptr; }
    // Why the last movie was refused or stopped, for the caller to report ("its scripts
    // hold more than the 250 MB a movie may"); empty while none was. Load and Unload
    // clear it.
    const std::string& Failure() const { return failure_; }

    // One frame of the root and of every sprite instance, then the scripts that frame
    // queued, the drag and the intervals that are due, then the FSCommands they raised.
    void Advance();

    // Variables by path ("finish", "_root.finish", "/:finish", "mc.v", "/mc:v"), from the
    // root. GetVariable gives "" for a variable never set and other values as text;
    // SetVariable stores text.
    void SetVariable(std::string_view path, std::string_view value);
    std::string GetVariable(std::string_view path) const;

    // The root's frame, 0-based; past the last frame, the last.
    void GotoFrame(int32_t frame);
    // The frame of a label (compared without case) in the timeline of a target path
    // ("_root", "/", "/mc"); nothing happens for an unknown target or label.
    void TGotoLabel(std::string_view target, std::string_view label);
    void Play();
    void StopPlay();
    bool IsPlaying() const;
    // 0-based; 0 before the first frame.
    int32_t CurrentFrame() const;
    int32_t TotalFrames() const;
    // Frames a second; a movie that says 0 plays at 12.
    double FrameRate() const;
    int64_t Milliseconds() const override;

    // 50 narrows the view to half of what it shows, about its centre; 200 widens it
    // twice, never beyond the whole stage; 10000 and 0 show the whole stage again. At most
    // 20 times in.
    void Zoom(int32_t percent);
    // 0xRRGGBB for the stage and the letterbox; -1 (the initial value) for the movie's
    // own background, white when it sets none.
    void SetBackgroundColor(int32_t color);
    uint32_t BackgroundColor() const;
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    ScaleMode GetScaleMode() const override { return scaleMode_; }
    // How the stage maps onto a view of that size, with the scale mode and zoom.
    StageView View(int32_t width, int32_t height) const;

    // FSCommands of the movie are held while its scripts run and go to the handler, in
    // order, at the end of the Advance() or host call that ran them, when no script runs:
    // the handler may call the player, and load another movie (what the old one raised
    // then goes nowhere). What calls from the handler raise waits for the next call.
    void SetFsCommandHandler(FsCommandHandler handler) { fsCommandHandler_ = std::move(handler); }
    // Gives an FSCommand to the handler at once, as the movie's would reach it.
    void RaiseFsCommand(const std::string& command, const std::string& arguments) const;
    // trace() and the engine's messages; platform's Trace until set. Kept across movies.
    // It is called while scripts run and must not call the player.
    void SetTraceHandler(std::function<void(std::string_view)> handler);
    // The script engine's random numbers (seeded at load with the clock's time).
    void SeedRandom(uint32_t seed);

    // The mouse in view coordinates of a view of that size, mapped onto the stage with
    // the scale mode and zoom. Buttons and clips with mouse handlers get their events,
    // whose scripts run before the call returns; a dragged clip follows.
    void MouseMove(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight);
    void MouseDown(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight);
    void MouseUp(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight);
    // The pointer in stage twips and its button.
    ViewPoint MousePosition() const override { return mouse_; }
    bool IsMouseDown() const { return mouseDown_; }

    // Drag, for the script engine: one clip at a time. StopDrag gives the clip that was
    // dragged.
    void StartDrag(DragRequest request) override;
    std::optional<ClipReference> StopDrag() override;

    // The script engine of the loaded movie; nullptr without one.
    ScriptEngine* Engine() { return engine_.get(); }

    // Sound. Every Advance() mixes exactly that frame's share of 44100 samples a second.
    // With the output on, the mix goes to a device of the backend (nullptr: platform's
    // DefaultAudioBackend()), opened at the next Advance(), which feeds it every frame;
    // while nothing advances nothing is fed, and the sound resumes where it was. Off (the
    // default) the player still mixes, and plays nothing. Loading another movie, or none, stops every sound.
    void EnableSoundOutput(std::shared_ptr<AudioBackend> backend = nullptr);
    // The loaded movie's mixer; nullptr without a movie.
    SoundMixer* Sound() { return sound_.get(); }
    // StopSounds and stopAllSounds: every event sound and stream stops.
    void StopSounds() override;
    // Waits until the device took every mixed frame, up to the timeout; true when it did
    // (false too without an output, or with a device that failed).
    bool WaitForSoundOutput(std::chrono::milliseconds timeout) const;

    MovieDiagnostics Diagnostics() const;

    // How much of its budgets the loaded movie used: the bytes its parse counted, the most
    // work of one event so far, and what its scripts hold now (all 0 without a movie).
    struct BudgetUse {
        int64_t parsedBytes = 0;
        int64_t mostEventWork = 0;
        int64_t heapBytes = 0;
    };
    BudgetUse BudgetsUsed() const;

    // What the renderer draws: the movie, the root clip (nullptr without a movie), and
    // the text an edit text shows, its variable's when it is bound.
    const MovieModel* Model() const { return model_.get(); }
    std::shared_ptr<const MovieModel> SharedModel() const { return model_; }
    const MovieClip* Root() const { return root_.get(); }
    // A live display object by instance number; nullptr for none (or 0).
    const DisplayObject* FindObject(uint32_t instanceNumber) const;
    std::string TextOf(const DisplayObject& editText) const;

private:
    // Runs one event of the host on the loaded movie under its budgets, then delivers the
    // FSCommands it raised. A budget passed or an error stops the movie.
    void RunHostEvent(const std::function<void()>& work);
    void StopMovie(std::string reason);
    void UnloadMovie();
    void DeliverFsCommands();
    // The script engine's host calls that only it makes.
    void StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume) override;
    void StopSound(uint16_t soundId) override;
    void SendFsCommand(std::string command, std::string arguments) override;
    void EnterFirstFrame();
    void RunScripts();
    // Starts the sounds of the frames entered since the last call.
    void StartFrameSounds();
    void MixSound();
    void UpdateDrag();
    // False when there is no running movie to take the mouse.
    bool SetMouse(ViewPoint viewPoint, int32_t viewWidth, int32_t viewHeight, bool buttonDown);
    bool TakesMouse(const DisplayObject& object) const;
    uint32_t MouseTarget() const;
    void UpdateHover();
    // A mouse transition of an object (see swf_player_mouse.cpp): a clip's event and
    // handler, or a button's condition actions and state.
    void SendMouseEvent(uint32_t instanceNumber, uint32_t clipEvent, std::string_view handler,
                        uint16_t buttonCondition, uint8_t buttonState);
    void BroadcastMouseEvent(uint32_t clipEvent, std::string_view handler);
    DisplayObject* ObjectOf(uint32_t instanceNumber) const;

    std::shared_ptr<const PlayerClock> clock_;
    std::shared_ptr<const MovieModel> model_;
    // The context outlives the clips, whose objects give their claims back to it.
    std::unique_ptr<PlayerContext> context_;
    std::unique_ptr<MovieClip> root_;
    std::unique_ptr<SoundMixer> sound_;
    // The engine refers to the root and the context; it goes first.
    std::unique_ptr<ScriptEngine> engine_;
    bool soundOutputEnabled_ = false;
    std::shared_ptr<AudioBackend> soundBackend_;
    std::unique_ptr<SoundOutput> soundOutput_;
    int64_t framesStepped_ = 0;
    uint32_t nextInstanceNumber_ = 1;
    double zoom_ = 1;
    int32_t backgroundOverride_ = -1;
    ScaleMode scaleMode_ = ScaleMode::ShowAll;
    FsCommandHandler fsCommandHandler_;
    std::vector<std::pair<std::string, std::string>> outgoing_;  // FSCommands not yet delivered
    uint64_t movieGeneration_ = 0;  // counts loads and unloads, for the delivery
    bool inHostEvent_ = false;
    bool delivering_ = false;
    std::string failure_;
    ViewPoint mouse_;
    bool mouseDown_ = false;
    uint32_t hoveredInstance_ = 0;  // the object under the mouse that takes it; 0: none
    uint32_t pressedInstance_ = 0;  // the object pressed while the button is down
    std::optional<DragRequest> drag_;
    std::optional<std::pair<double, double>> dragGrab_;  // the clip's offset from the mouse
    std::function<void(std::string_view)> traceHandler_;
};

}  // namespace tarveny
