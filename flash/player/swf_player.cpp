/*
 * Owns one loaded movie with its clips, script engine and sound mixer, and drives them for the
 * host. Load builds these parts together and UnloadMovie drops them together, so the other methods
 * test one pointer to learn whether a movie is there. Advancing and jumping go through
 * RunHostEvent, which starts the work budget, turns exceptions into a stopped movie, and delivers
 * script commands to the host only afterwards. Within an event, display changes come first, then
 * the scripts they queued, then the sounds of the frames entered.
 */
#include "flash/player/swf_player.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/swf/swf_compression.h"
#include "flash/avm1/script_engine.h"
#include "flash/movie/movie_budget.h"
#include "flash/player/clip_paths.h"
#include "flash/sound/sound_mixer.h"
#include "flash/sound/sound_output.h"
#include "platform/audio/audio_backend.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

constexpr double kDefaultFrameRate = 12;
constexpr double kMostZoomedIn = 1.0 / 20;
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

SwfPlayer::SwfPlayer(std::shared_ptr<const PlayerClock> clock) : clock_(std::move(clock)) {}

SwfPlayer::~SwfPlayer() = default;

bool SwfPlayer::Load(std::vector<uint8_t> bytes) {
    Unload();
    try {
        std::string refusal;
        model_ = MovieModel::Parse(std::move(bytes), &refusal);
        if (!model_) {
            failure_ = std::move(refusal);
            return false;
        }
        // The parts are built in order of need: the engine is given references to the root clip
        // and the context, so both must exist first and outlive it.
        context_ = std::make_unique<PlayerContext>(model_, nextInstanceNumber_);
        root_ = std::make_unique<MovieClip>(&model_->RootTimeline(), nullptr, 0,
                                            context_->CaseSensitive());
        sound_ = std::make_unique<SoundMixer>(model_);
        ScriptHost& host = *this;
        // The engine's memory limit is what parsing left of the movie's byte budget.
        engine_ = std::make_unique<ScriptEngine>(host, *root_, *context_, model_->Version(),
                                                 kMovieByteBudget - model_->ParsedBytes());
        // Without a clock this is 0, because Unload has reset framesStepped_, so each load starts
        // from the same seed.
        engine_->SeedRandom(static_cast<uint32_t>(Milliseconds()));
        if (traceHandler_) {
            engine_->SetTraceHandler(traceHandler_);
        }
    } catch (const std::bad_alloc&) {
        // Some parts may already be built when memory runs out; StopMovie drops them all.
        StopMovie("there is not enough memory to load it");
        return false;
    }
    return true;
}

bool SwfPlayer::LoadFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = ReadFileBytes(path, kMaxSwfMovieBytes);
    } catch (const std::bad_alloc&) {
        bytes.reset();
    }
    if (!bytes) {
        Unload();
        // Set after Unload, which clears the failure text.
        failure_ = "its file cannot be read, or is larger than " + MegabytesText(kMaxSwfMovieBytes);
        return false;
    }
    return Load(std::move(*bytes));
}

void SwfPlayer::Unload() {
    failure_.clear();
    UnloadMovie();
}

void SwfPlayer::UnloadMovie() {
    if (context_) {
        // Saved before the context goes, so that the next movie's instance numbers continue from
        // here.
        nextInstanceNumber_ = context_->NextInstanceNumber();
    }
    // Tells a DeliverFsCommands loop still under way that the movie whose commands it holds is
    // gone.
    ++movieGeneration_;
    outgoing_.clear();
    // The engine goes before the clips and context it refers to, and the model after the clips,
    // whose root points at its timeline.
    engine_.reset();
    sound_.reset();
    if (soundOutput_) {
        soundOutput_->Discard();
    }
    root_.reset();
    context_.reset();
    model_.reset();
    framesStepped_ = 0;
    hoveredInstance_ = 0;
    pressedInstance_ = 0;
    drag_.reset();
    dragGrab_.reset();
}

void SwfPlayer::StopMovie(std::string reason) {
    UnloadMovie();
    failure_ = std::move(reason);
    const std::string message = "The movie is stopped: " + failure_ + ".";
    if (traceHandler_) {
        traceHandler_(message);
    } else {
        Trace(message);
    }
}

void SwfPlayer::RunHostEvent(const std::function<void()>& work) {
    if (!root_) {
        return;
    }
    if (inHostEvent_) {
        // A nested event joins the outer one: it spends the same work budget, and its exceptions
        // reach the outer handlers, so the movie is not torn down while the outer work still uses
        // it.
        work();
        return;
    }
    inHostEvent_ = true;
    context_->Work().Start();
    try {
        work();
        // Inside the try, so that an exception from this check stops the movie like one from the
        // work.
        engine_->CheckMemory();
    } catch (const MovieBudgetExceeded& exceeded) {
        StopMovie(exceeded.reason);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to stand before the
        // general one.
        StopMovie("there is not enough memory to play it");
    } catch (const std::exception& error) {
        StopMovie(std::string("playing it failed (") + error.what() + ")");
    }
    // Cleared before delivery, so that a handler calling back into the player starts an event with
    // a budget of its own.
    inHostEvent_ = false;
    DeliverFsCommands();
}

void SwfPlayer::DeliverFsCommands() {
    // A handler that starts an event gets here again; commands queued by that event stay in
    // outgoing_ until a later delivery.
    if (delivering_ || outgoing_.empty()) {
        return;
    }
    delivering_ = true;
    // Resets the flag on every way out, also when a handler throws.
    struct Delivery {
        bool& delivering;
        ~Delivery() { delivering = false; }
    } delivery{delivering_};
    const uint64_t generation = movieGeneration_;
    const auto commands = std::exchange(outgoing_, {});
    for (const auto& [command, arguments] : commands) {
        // The handler may load another movie, or set another handler.
        if (movieGeneration_ != generation) {
            break;
        }
        // Calls a copy, so that a handler that replaces fsCommandHandler_ does not destroy itself
        // while running.
        if (const FsCommandHandler handler = fsCommandHandler_) {
            handler(command, arguments);
        }
    }
}

void SwfPlayer::SendFsCommand(std::string command, std::string arguments) {
    // Only stored here, as a script may be running; the host's handler could otherwise unload the
    // engine under it.
    outgoing_.emplace_back(std::move(command), std::move(arguments));
}

void SwfPlayer::StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume) {
    if (sound_) {
        sound_->StartSound(soundId, info, volume);
    }
}

void SwfPlayer::StopSound(uint16_t soundId) {
    if (sound_) {
        sound_->StopSound(soundId);
    }
}

void SwfPlayer::EnterFirstFrame() {
    // Does nothing once a frame is shown, so callers need not check first.
    if (root_ && !root_->CurrentFrame() && !model_->DeclaresActionScript3()) {
        root_->GoTo(0, *context_);
    }
}

void SwfPlayer::Advance() {
    if (!root_) {
        return;
    }
    // Counted before the work, so without a clock, at 12 frames a second, the first frame already
    // runs at 83 ms.
    ++framesStepped_;
    RunHostEvent([&] {
        if (!model_->DeclaresActionScript3()) {
            if (!root_->CurrentFrame()) {
                EnterFirstFrame();
            } else {
                root_->Step(*context_);
            }
            RunScripts();
            UpdateDrag();
            engine_->RunIntervals();
            // Runs what the interval functions queued and starts the sounds of frames they
            // entered, before this frame's sound is mixed.
            RunScripts();
        }
        MixSound();
    });
}

void SwfPlayer::RunScripts() {
    engine_->RunQueuedScripts();
    engine_->CollectGarbageIfDue();
    // Comes last because the scripts may themselves enter frames, whose sounds belong to this
    // round too.
    StartFrameSounds();
}

void SwfPlayer::StartFrameSounds() {
    // Taking the list empties it, so an entered frame starts its sounds once.
    for (const EnteredFrame& entered : context_->TakeEnteredFrames()) {
        for (const SoundStart& start : entered.timeline->Frames()[entered.frame].soundStarts) {
            sound_->StartSound(start.soundId, start.soundInfo);
        }
        sound_->EnterFrame(entered.clipInstance, *entered.timeline, entered.frame, entered.inOrder);
    }
}

void SwfPlayer::MixSound() {
    if (!soundOutputEnabled_) {
        sound_->SkipFrame();
        return;
    }
    // The output is made at the first mixed frame, so a player that never advances opens none.
    if (!soundOutput_) {
        soundOutput_ = std::make_unique<SoundOutput>(soundBackend_ ? soundBackend_ : DefaultAudioBackend());
    }
    soundOutput_->Queue(sound_->MixFrame());
}

void SwfPlayer::EnableSoundOutput(std::shared_ptr<AudioBackend> backend) {
    // Dropping the old output makes the next MixSound open one on the new backend, or on the
    // default for nullptr.
    soundOutput_.reset();
    soundOutputEnabled_ = true;
    soundBackend_ = std::move(backend);
}

void SwfPlayer::StopSounds() {
    if (sound_) {
        sound_->StopAll();
    }
}

bool SwfPlayer::WaitForSoundOutput(std::chrono::milliseconds timeout) const {
    return soundOutput_ && soundOutput_->WaitUntilWritten(timeout);
}

void SwfPlayer::SetTraceHandler(std::function<void(std::string_view)> handler) {
    // Kept here as well as in the engine, so that Load can pass it to the next movie's engine.
    traceHandler_ = std::move(handler);
    if (engine_) {
        engine_->SetTraceHandler(traceHandler_);
    }
}

void SwfPlayer::SeedRandom(uint32_t seed) {
    if (engine_) {
        engine_->SeedRandom(seed);
    }
}

void SwfPlayer::SetVariable(std::string_view path, std::string_view value) {
    if (root_) {
        // Qualified because the member of the same name would hide the free function. The value is
        // stored as a string, even "5".
        tarveny::SetVariable(*root_, path, ScriptValue::String(std::string(value)));
    }
}

std::string SwfPlayer::GetVariable(std::string_view path) const {
    if (!root_) {
        return "";
    }
    const ScriptValue* value = FindVariable(*root_, path);
    // A missing variable and an undefined one both read as empty, not as the "undefined" that
    // ToText gives.
    return value == nullptr || value->IsUndefined() ? "" : value->ToText();
}

void SwfPlayer::GotoFrame(int32_t frame) {
    RunHostEvent([&] {
        EnterFirstFrame();
        // Negative frames become 0 before the cast, which would turn -1 into a huge number and so
        // into the last frame.
        root_->GoTo(static_cast<std::size_t>(std::max(frame, 0)), *context_);
        RunScripts();
    });
}

void SwfPlayer::TGotoLabel(std::string_view target, std::string_view label) {
    RunHostEvent([&] {
        EnterFirstFrame();
        MovieClip* clip = ResolveTargetClip(*root_, target, &context_->Work());
        if (clip == nullptr || clip->GetTimeline() == nullptr) {
            return;
        }
        if (const auto frame = clip->GetTimeline()->FindLabel(label)) {
            clip->GoTo(*frame, *context_);
        }
        RunScripts();
    });
}

void SwfPlayer::Play() {
    if (root_) {
        root_->SetPlaying(true);
    }
}

void SwfPlayer::StopPlay() {
    if (root_) {
        root_->SetPlaying(false);
        sound_->StopStreams();
    }
}

bool SwfPlayer::IsPlaying() const {
    return root_ && root_->IsPlaying();
}

int32_t SwfPlayer::CurrentFrame() const {
    // Gives 0 both before the first frame is entered and while it is shown.
    return root_ ? static_cast<int32_t>(root_->CurrentFrame().value_or(0)) : 0;
}

int32_t SwfPlayer::TotalFrames() const {
    return root_ ? static_cast<int32_t>(root_->FrameCount()) : 0;
}

double SwfPlayer::FrameRate() const {
    // The default replaces a rate of 0, which also keeps Milliseconds from dividing by zero.
    return model_ && model_->FrameRate() > 0 ? model_->FrameRate() : kDefaultFrameRate;
}

int64_t SwfPlayer::Milliseconds() const {
    if (clock_) {
        return clock_->Milliseconds();
    }
    // Rounded from the total, so errors do not add up: at 12 frames a second, 1, 2 and 12 frames
    // give 83, 167 and 1000.
    return static_cast<int64_t>(std::llround(framesStepped_ * 1000.0 / FrameRate()));
}

void SwfPlayer::Zoom(int32_t percent) {
    // Relative to the present zoom: 50 twice gives 0.25, then 200 gives 0.5. Zero or less shows
    // the whole stage again.
    zoom_ = percent <= 0 ? 1.0 : std::clamp(zoom_ * percent / 100.0, kMostZoomedIn, 1.0);
}

void SwfPlayer::SetBackgroundColor(int32_t color) {
    // The mask keeps 24 bits, so a chosen colour is never negative and cannot be mistaken for -1,
    // no override.
    backgroundOverride_ = color < 0 ? -1 : (color & 0xFFFFFF);
}

uint32_t SwfPlayer::BackgroundColor() const {
    if (backgroundOverride_ >= 0) {
        return static_cast<uint32_t>(backgroundOverride_);
    }
    if (model_ && model_->BackgroundColor()) {
        const SwfRgb color = *model_->BackgroundColor();
        return uint32_t{color.red} << 16 | uint32_t{color.green} << 8 | color.blue;
    }
    return kWhite;
}

StageView SwfPlayer::View(int32_t width, int32_t height) const {
    const SwfRect stage = model_ ? model_->Stage() : SwfRect{};
    return MakeStageView(stage, width, height, scaleMode_, zoom_);
}

void SwfPlayer::RaiseFsCommand(const std::string& command, const std::string& arguments) const {
    // Calls the handler at once, without the queue that commands from SendFsCommand wait in.
    if (fsCommandHandler_) {
        fsCommandHandler_(command, arguments);
    }
}

SwfPlayer::BudgetUse SwfPlayer::BudgetsUsed() const {
    if (!model_) {
        return {};
    }
    return BudgetUse{model_->ParsedBytes(), context_->Work().MostSpent(), engine_->MeasureHeap()};
}

MovieDiagnostics SwfPlayer::Diagnostics() const {
    if (!model_) {
        return {};
    }
    MovieDiagnostics diagnostics = model_->Diagnostics();
    // Refusals are summed over model, context, engine and mixer; the other counts set here each
    // come from a single part.
    diagnostics.limitRefusals += context_->LimitRefusals();
    const ScriptDiagnostics scripts = engine_->Diagnostics();
    diagnostics.limitRefusals += scripts.limitRefusals;
    diagnostics.abandonedScripts = scripts.abandonedScripts;
    diagnostics.malformedActions = scripts.malformedActions;
    const SoundDiagnostics sounds = sound_->Diagnostics();
    diagnostics.silentSounds = sounds.silentSounds;
    diagnostics.limitRefusals += sounds.limitRefusals;
    return diagnostics;
}

std::string SwfPlayer::TextOf(const DisplayObject& editText) const {
    return model_ ? ShownText(*model_, editText) : editText.Text();
}

}  // namespace tarveny
