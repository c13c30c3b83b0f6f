#include "flash/player/swf_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/swf/swf_compression.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"
#include "flash/sound/sound_mixer.h"
#include "flash/sound/sound_output.h"
#include "platform/audio/audio_backend.h"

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
    model_ = MovieModel::Parse(std::move(bytes));
    if (!model_) {
        return false;
    }
    context_ = std::make_unique<PlayerContext>(model_, nextInstanceNumber_);
    root_ = std::make_unique<MovieClip>(&model_->RootTimeline(), nullptr, 0,
                                        context_->CaseSensitive());
    sound_ = std::make_unique<SoundMixer>(model_);
    engine_ = std::make_unique<ScriptEngine>(*this, *root_, *context_, model_->Version());
    engine_->SeedRandom(static_cast<uint32_t>(Milliseconds()));
    if (traceHandler_) {
        engine_->SetTraceHandler(traceHandler_);
    }
    return true;
}

bool SwfPlayer::LoadFile(const std::string& path) {
    auto bytes = ReadFileBytes(path, kMaxSwfMovieBytes);
    if (!bytes) {
        Unload();
        return false;
    }
    return Load(std::move(*bytes));
}

void SwfPlayer::Unload() {
    if (context_) {
        nextInstanceNumber_ = context_->NextInstanceNumber();
    }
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

void SwfPlayer::EnterFirstFrame() {
    if (root_ && !root_->CurrentFrame() && !model_->DeclaresActionScript3()) {
        root_->GoTo(0, *context_);
    }
}

void SwfPlayer::Advance() {
    if (!root_) {
        return;
    }
    ++framesStepped_;
    if (!model_->DeclaresActionScript3() && !engine_->Halted()) {
        if (!root_->CurrentFrame()) {
            EnterFirstFrame();
        } else {
            root_->Step(*context_);
        }
        RunScripts();
        UpdateDrag();
        engine_->RunIntervals();
        RunScripts();
    }
    MixSound();
}

void SwfPlayer::RunScripts() {
    engine_->RunQueuedScripts();
    engine_->CollectGarbageIfDue();
    StartFrameSounds();
}

void SwfPlayer::StartFrameSounds() {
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
    if (!soundOutput_) {
        soundOutput_ = std::make_unique<SoundOutput>(soundBackend_ ? soundBackend_ : DefaultAudioBackend());
    }
    soundOutput_->Queue(sound_->MixFrame());
}

void SwfPlayer::EnableSoundOutput(std::shared_ptr<AudioBackend> backend) {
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
        tarveny::SetVariable(*root_, path, ScriptValue::String(std::string(value)));
    }
}

std::string SwfPlayer::GetVariable(std::string_view path) const {
    if (!root_) {
        return "";
    }
    const ScriptValue* value = FindVariable(*root_, path);
    return value == nullptr || value->IsUndefined() ? "" : value->ToText();
}

void SwfPlayer::GotoFrame(int32_t frame) {
    if (!root_) {
        return;
    }
    engine_->Resume();
    EnterFirstFrame();
    root_->GoTo(static_cast<std::size_t>(std::max(frame, 0)), *context_);
    RunScripts();
}

void SwfPlayer::TGotoLabel(std::string_view target, std::string_view label) {
    if (!root_) {
        return;
    }
    engine_->Resume();
    EnterFirstFrame();
    MovieClip* clip = ResolveTargetClip(*root_, target);
    if (clip == nullptr || clip->GetTimeline() == nullptr) {
        return;
    }
    if (const auto frame = clip->GetTimeline()->FindLabel(label)) {
        clip->GoTo(*frame, *context_);
    }
    RunScripts();
}

void SwfPlayer::Play() {
    if (root_) {
        engine_->Resume();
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
    return root_ && root_->IsPlaying() && !engine_->Halted();
}

int32_t SwfPlayer::CurrentFrame() const {
    return root_ ? static_cast<int32_t>(root_->CurrentFrame().value_or(0)) : 0;
}

int32_t SwfPlayer::TotalFrames() const {
    return root_ ? static_cast<int32_t>(root_->FrameCount()) : 0;
}

double SwfPlayer::FrameRate() const {
    return model_ && model_->FrameRate() > 0 ? model_->FrameRate() : kDefaultFrameRate;
}

int64_t SwfPlayer::Milliseconds() const {
    if (clock_) {
        return clock_->Milliseconds();
    }
    return static_cast<int64_t>(std::llround(framesStepped_ * 1000.0 / FrameRate()));
}

void SwfPlayer::Zoom(int32_t percent) {
    zoom_ = percent <= 0 ? 1.0 : std::clamp(zoom_ * percent / 100.0, kMostZoomedIn, 1.0);
}

void SwfPlayer::SetBackgroundColor(int32_t color) {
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
    if (fsCommandHandler_) {
        fsCommandHandler_(command, arguments);
    }
}

MovieDiagnostics SwfPlayer::Diagnostics() const {
    if (!model_) {
        return {};
    }
    MovieDiagnostics diagnostics = model_->Diagnostics();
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
    const auto* text = model_ ? model_->Find<EditTextCharacter>(editText.CharacterId()) : nullptr;
    if (text == nullptr || text->variableName.empty() || editText.Parent() == nullptr) {
        return editText.Text();
    }
    const ScriptValue* value = FindVariable(*editText.Parent(), text->variableName);
    return value == nullptr || value->IsUndefined() ? "" : value->ToText();
}

}  // namespace tarveny
