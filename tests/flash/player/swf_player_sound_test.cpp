// The player's sound on a file device: event sounds, streams and the Sound object, placed
// where the frames put them. Sounds are encoded by the SWF writer at test time; expected
// positions come from the frame rate (12 a second: 3675 samples a frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_sound_stream.h"
#include "authoring/swf/swf_sound_tags.h"
#include "core/swf/swf_button_flags.h"
#include "flash/player/swf_player.h"
#include "platform/audio/file_audio_backend.h"
#include "tests/flash/flash_sound_run.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/sine_signal.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::FirstLoud;
using test::LastLoud;
using test::Peak;
using test::SoundRun;

// The frame rate divides 44100 evenly, so frame n begins exactly at sample n times this and tests
// need no rounding.
constexpr int64_t kFrameSamples = 3675;
// How far an MP3's sound may start or end from its place at 44100 Hz, once the encoder's
// and the decoder's delays are taken off: the tone's rise, the codec's smearing.
constexpr int64_t kCodecSlack = 150;

// The tone is coded at half the device's rate by default, so playing it also takes a resampling to
// 44100 Hz. Its amplitude of 12000 leaves room above the loudness limits the tests use, the
// highest being 10000.
Mp3Audio ToneMp3(double seconds, int32_t rate = 22050) {
    const auto frames = static_cast<int64_t>(seconds * rate);
    return SwfMp3Encoder({.sampleRate = rate, .channels = Mp3Channels::Mono, .bitrateKbps = 64})
        .Encode(test::MakeSine(440, rate, 1, frames, 12000));
}

std::vector<uint8_t> SoundScript(const ActionBody& body) {
    ActionBuilder code;
    body(code);
    return code.Finish();
}

// The count is also the length of the timeline: a movie advanced further than this loops and runs
// its first frame's tags again, sound starts included.
std::vector<test::FrameTags> EmptyFrames(int count) {
    return std::vector<test::FrameTags>(static_cast<std::size_t>(count));
}

// The movie has as many frames as the run has advances, so it does not loop and start the sound
// twice. For frame 7 the tone is expected at sample 25725 and lasts 11025 samples.
TEST(SwfPlayerSoundTest, AnEventSoundBeginsAtTheSampleOfItsFrame) {
    const Mp3Audio tone = ToneMp3(0.25);
    for (const int startFrame : {0, 3, 7}) {
        SCOPED_TRACE(startFrame);
        auto frames = EmptyFrames(14);
        // The sound is defined in frame 0 even when it starts later, as a start tag refers to it
        // by id.
        frames[0].push_back(DefineSound(1, tone));
        frames[static_cast<std::size_t>(startFrame)].push_back(StartSound(1));
        SoundRun run(test::MovieOfFrames(frames));
        run.Advance(14);
        const std::vector<int16_t> left = run.Channel();
        ASSERT_EQ(std::ssize(left), 14 * kFrameSamples);
        EXPECT_NEAR(FirstLoud(left), startFrame * kFrameSamples, kCodecSlack);
        EXPECT_NEAR(LastLoud(left) - FirstLoud(left), 0.25 * 44100, kCodecSlack);
        // A mono sound must reach both output channels sample for sample alike.
        EXPECT_EQ(run.Channel(1), left);
    }
}

// The loop count is the total number of plays: 2 gives 17640 samples of a 0.2 s tone. The slack is
// allowed once for the whole length, so codec padding left at the seam between two plays would
// show as extra length.
TEST(SwfPlayerSoundTest, LoopsPlayTheSoundAgainAndSyncStopEndsIt) {
    const Mp3Audio tone = ToneMp3(0.2);
    auto frames = EmptyFrames(16);
    frames[0] = {DefineSound(1, tone), StartSound(1, {.loopCount = 2})};
    SoundRun looped(test::MovieOfFrames(frames));
    looped.Advance(16);
    const std::vector<int16_t> twice = looped.Channel();
    EXPECT_NEAR(LastLoud(twice) - FirstLoud(twice), 2 * 0.2 * 44100, kCodecSlack);

    // Ten plays last two seconds, or 24 frames, so without the stop the sound would still be heard
    // at the end of the run. The silence from frame 3 can therefore only come from the sync stop.
    frames[0] = {DefineSound(1, tone), StartSound(1, {.loopCount = 10})};
    frames[3] = {StartSound(1, {.syncStop = true})};
    SoundRun stopped(test::MovieOfFrames(frames));
    stopped.Advance(16);
    const std::vector<int16_t> cut = stopped.Channel();
    EXPECT_GT(Peak(cut, 2 * kFrameSamples, kFrameSamples), 10000);
    // The limit is exactly 0 and not a low level: the stop takes effect at the first sample of its
    // frame and leaves no tail.
    EXPECT_EQ(Peak(cut, 3 * kFrameSamples, 13 * kFrameSamples), 0);
}

TEST(SwfPlayerSoundTest, UncompressedSoundsPlayFromTheirFramesFirstSample) {
    // A constant level shows the exact start and length: no codec delay, 8-bit or 16-bit,
    // at any of the format's rates.
    for (const SwfSoundFormat format : {SwfSoundFormat{11025, false, true}, SwfSoundFormat{5512, true, false},
                                        SwfSoundFormat{44100, false, true}}) {
        SCOPED_TRACE(format.sampleRate);
        // This is a tenth of a second, with the samples doubled for stereo because the two
        // channels are interleaved. The division cuts: 11025 gives 1102 and 5512 gives 551 per
        // channel.
        const auto frames = static_cast<std::size_t>(format.sampleRate / 10) * (format.stereo ? 2 : 1);
        const std::vector<int16_t> pcm(frames, 8192);
        auto movie = EmptyFrames(6);
        movie[0].push_back(DefineSoundPcm(1, format, pcm));
        movie[2].push_back(StartSound(1));
        SoundRun run(test::MovieOfFrames(movie));
        run.Advance(6);
        const std::vector<int16_t> left = run.Channel();
        EXPECT_EQ(FirstLoud(left), 2 * kFrameSamples);
        // The cut lengths come to about 4408 samples at 44100 Hz instead of 4410, which the
        // tolerance of 12 absorbs.
        EXPECT_NEAR(LastLoud(left) - FirstLoud(left), 4410, 12);
        EXPECT_NEAR(left[static_cast<std::size_t>(2 * kFrameSamples + 2000)], 8192, 64);
    }
}

// A stream that is loud in the even frames of its timeline and quiet in the odd ones.
std::vector<uint8_t> GatedStreamMovie(int frameCount, const std::vector<test::FrameTags>& extra = {}) {
    constexpr int32_t kRate = 22050;
    // 22050 / 12 is 1837.5 and is cut to 1837, so the gates run ahead of the frames by half a
    // sample a frame. Over the dozen frames used here that is far less than the margins of the
    // check.
    const int64_t perFrame = kRate / 12;
    std::vector<int16_t> pcm = test::MakeSine(440, kRate, 1, perFrame * frameCount, 12000);
    for (int64_t index = 0; index < std::ssize(pcm); ++index) {
        if ((index / perFrame) % 2 == 1) {
            pcm[static_cast<std::size_t>(index)] = 0;
        }
    }
    const Mp3Audio audio =
        SwfMp3Encoder({.sampleRate = kRate, .channels = Mp3Channels::Mono, .bitrateKbps = 64}).Encode(pcm);
    const SwfSoundStream stream(audio, 12);
    std::vector<test::FrameTags> frames(static_cast<std::size_t>(frameCount));
    // The head describes the stream and must come before the first block, so it opens frame 0.
    frames[0].push_back(stream.Head());
    for (int frame = 0; frame < frameCount; ++frame) {
        // A frame for which the stream has no data gets no tag instead of an empty block.
        if (SwfTag block = stream.Block(static_cast<std::size_t>(frame)); !block.body.empty()) {
            frames[static_cast<std::size_t>(frame)].push_back(std::move(block));
        }
        // The extra tags follow the stream block of their frame. The list may be shorter than the
        // timeline; frames beyond its end get nothing more.
        if (static_cast<std::size_t>(frame) < extra.size()) {
            for (const SwfTag& tag : extra[static_cast<std::size_t>(frame)]) {
                frames[static_cast<std::size_t>(frame)].push_back(tag);
            }
        }
    }
    return test::MovieOfFrames(frames);
}

// Checks each output frame against the timeline frame the player showed in it: the
// middle of an even frame loud, of an odd one quiet.
void ExpectStreamFollowsFrames(const std::vector<int16_t>& left, const std::vector<int32_t>& shown) {
    // The window covers samples 1500 to 2999 of the 3675 in a frame. This keeps the edges out,
    // where the codec smears a loud frame into a quiet neighbour.
    constexpr int64_t kMiddle = 1500;
    // The list has one entry per output frame, holding the 0-based timeline frame shown after that
    // advance. It is the parity of this frame that counts, not the place in the output.
    for (std::size_t output = 0; output < shown.size(); ++output) {
        const int peak = Peak(left, static_cast<int64_t>(output) * kFrameSamples + kMiddle, 1500);
        if (shown[output] % 2 == 0) {
            EXPECT_GT(peak, 8000) << "output frame " << output << " showing " << shown[output];
        } else {
            EXPECT_LT(peak, 1500) << "output frame " << output << " showing " << shown[output];
        }
    }
}

// The output shows frames 0, 1, 2, 3, 7, 8, 9 and then 0 again. Output frame 4 would be loud on an
// unbroken stream but must be quiet, as frame 7 is odd; this is what proves that the stream
// followed the jump.
TEST(SwfPlayerSoundTest, AStreamFollowsItsFramesAcrossLoopsAndGotos) {
    // Frame 4 (0-based) jumps to frame 7 the first time; the root then loops three times.
    const std::vector<uint8_t> jump = [] {
        ActionBuilder code;
        code.If(as::Not(as::Var("jumped")), [](ActionBuilder& then) {
            // The flag is set before the jump, so later passes through the frame play straight on
            // and the loops run their full length.
            then.Set("jumped", true);
            // Scripts count frames from 1, so 8 is the frame that CurrentFrame reports as 7.
            then.GotoAndPlay(8);
        });
        return code.Finish();
    }();
    std::vector<test::FrameTags> extra(5);
    extra[4].push_back(DoAction(jump));
    SoundRun run(GatedStreamMovie(10, extra));
    std::vector<int32_t> shown;
    for (int frame = 0; frame < 34; ++frame) {
        run.Advance();
        shown.push_back(run.Player().CurrentFrame());
    }
    // These two checks pin the jump and the first loop. Without them a movie that did neither
    // could still agree with its own sound.
    ASSERT_EQ(shown[4], 7);
    ASSERT_EQ(shown[7], 0);
    ExpectStreamFollowsFrames(run.Channel(), shown);
}

// The outputs show frames 0 to 2, then frame 2 held for three advances, then frames 3 to 5. The
// check after the pause looks at output 7, which shows frame 4, because frame 3 is odd and quiet
// in any case.
TEST(SwfPlayerSoundTest, AStoppedTimelineSilencesItsStream) {
    SoundRun run(GatedStreamMovie(12));
    run.Advance(3);
    run.Player().StopPlay();
    run.Advance(3);
    run.Player().Play();
    run.Advance(3);
    const std::vector<int16_t> left = run.Channel();
    EXPECT_GT(Peak(left, 2 * kFrameSamples + 1500, 1500), 8000);
    EXPECT_EQ(Peak(left, 3 * kFrameSamples, 3 * kFrameSamples), 0);
    // Playing again goes on at the frame after the one shown, its stream restarted there.
    EXPECT_GT(Peak(left, 7 * kFrameSamples + 1500, 1500), 8000);  // frame 4
}

// Stopping the timeline ends streams but not event sounds. The sound lasts 12 frames and the run
// only 4, so all 14700 samples must hold the level, unaltered since the sound is already at the
// device's rate.
TEST(SwfPlayerSoundTest, StopPlayLetsEventSoundsPlayOut) {
    auto frames = EmptyFrames(4);
    frames[0] = {DefineSoundPcm(1, {44100, false, true}, std::vector<int16_t>(44100, 8192)), StartSound(1)};
    SoundRun run(test::MovieOfFrames(frames));
    run.Advance();
    run.Player().StopPlay();
    run.Advance(3);
    const std::vector<int16_t> left = run.Channel();
    EXPECT_EQ(run.Player().CurrentFrame(), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), 8192), 4 * kFrameSamples);
}

// The tone lasts 24 frames, and the fourth advance loops the movie to frame 0 and reaches its
// start tag again. Loading another movie must silence whatever is sounding by then.
TEST(SwfPlayerSoundTest, LoadingAnotherMovieStopsEverySoundAtOnce) {
    auto frames = EmptyFrames(3);
    frames[0] = {DefineSound(1, ToneMp3(2.0)), StartSound(1)};
    SoundRun run(test::MovieOfFrames(frames));
    run.Advance(4);
    ASSERT_TRUE(run.Player().Load(test::MovieOfFrames(EmptyFrames(1))));
    run.Advance(3);
    const std::vector<int16_t> left = run.Channel();
    // The output runs on through the load: 4 frames before it and 3 after it make 7, with nothing
    // dropped or begun anew.
    ASSERT_EQ(std::ssize(left), 7 * kFrameSamples);
    EXPECT_GT(Peak(left, 3 * kFrameSamples, kFrameSamples), 10000);
    EXPECT_EQ(Peak(left, 4 * kFrameSamples, 3 * kFrameSamples), 0);
}

TEST(SwfPlayerSoundTest, ASoundOfAnUnknownFormatIsSilentAndCounted) {
    // DefineSound of format 15, which no movie format names, 22050 Hz, 16-bit, mono.
    SwfTag unknown{SwfTagCode::DefineSound, {0x01, 0x00, 0xFA, 0x00, 0x10, 0x00, 0x00}};
    // The filler gives the tag some sound data, so it is the format and not an empty body that
    // makes it silent.
    unknown.body.resize(unknown.body.size() + 400, 0x5A);
    auto frames = EmptyFrames(3);
    frames[0] = {unknown, StartSound(1), StartSound(1)};
    SoundRun run(test::MovieOfFrames(frames));
    run.Advance(3);
    EXPECT_EQ(Peak(run.Channel(), 0, 3 * kFrameSamples), 0);
    // The sound is started twice but counted once, so the counter tells how many sounds are silent
    // and not how often one was asked for.
    EXPECT_EQ(run.Player().Diagnostics().silentSounds, 1);
}

// A device that cannot be opened must not hold up the timeline: the script in the last frame still
// runs and the playhead gets there on time.
TEST(SwfPlayerSoundTest, ARefusingDeviceLeavesTheMoviePlaying) {
    auto frames = EmptyFrames(4);
    frames[0] = {DefineSound(1, ToneMp3(0.5)), StartSound(1)};
    frames[3] = {DoAction([] {
        ActionBuilder code;
        code.Set("reached", "yes");
        return code.Finish();
    }())};
    // The folder is declared before the backend and the player, so it is destroyed after them and
    // outlives the files they may hold.
    test::TempFolder folder;
    auto backend = std::make_shared<FileAudioBackend>(folder.File("playback.raw"), folder.File("capture.raw"));
    // The refusal is set before the player is given the backend, so that the first attempt to open
    // already fails.
    backend->SetRefuseToOpen(true);
    auto player = test::PlayerOf(test::MovieOfFrames(frames));
    player->EnableSoundOutput(backend);
    for (int frame = 0; frame < 4; ++frame) {
        player->Advance();
    }
    // The wait reports failure by its return value, and the ten seconds bound how long the test
    // can hang here.
    EXPECT_FALSE(player->WaitForSoundOutput(std::chrono::seconds(10)));
    EXPECT_EQ(player->GetVariable("reached"), "yes");
    EXPECT_EQ(player->CurrentFrame(), 3);
}

std::vector<uint8_t> SoundObjectMovie(const ActionBody& atFrame2, const ActionBody& atFrame6) {
    // This is 0.3 s at 44100 Hz, or 13230 samples, of a constant level, so a gap or a wrong volume
    // shows in any single sample.
    std::vector<int16_t> pcm(4410 * 3, 8192);
    auto frames = EmptyFrames(8);
    frames[0] = {DefineSoundPcm(1, {44100, false, true}, pcm), ExportAssets({{1, "beep"}}),
                 DoAction(SoundScript([](ActionBuilder& code) {
                     // The object is kept in a root variable, which is how the scripts of frames 2
                     // and 6 reach it. The volume of 50 halves the level from 8192 to 4096 before
                     // anything is started.
                     code.Set("s", as::New("Sound"));
                     code.Do(as::Var("s").Call("attachSound", {"beep"}));
                     code.Do(as::Var("s").Call("setVolume", {50}));
                 }))};
    frames[2] = {DoAction(SoundScript(atFrame2))};
    frames[6] = {DoAction(SoundScript(atFrame6))};
    return test::MovieOfFrames(frames);
}

TEST(SwfPlayerSoundTest, TheSoundObjectStartsAtAnOffsetWithLoopsAndVolume) {
    // The offset is in seconds and applies to each loop, not just the first. It skips 4410 of the
    // 13230 samples and leaves 8820 a loop.
    SoundRun run(SoundObjectMovie([](ActionBuilder& code) { code.Do(as::Var("s").Call("start", {0.1, 2})); },
                                  [](ActionBuilder&) {}));
    run.Advance(8);
    const std::vector<int16_t> left = run.Channel();
    // Each of the two loops plays the 0.3 s sound from 0.1 s on, at half volume.
    constexpr int64_t kStart = 2 * kFrameSamples;
    EXPECT_EQ(FirstLoud(left), kStart);
    EXPECT_EQ(left[static_cast<std::size_t>(kStart)], 4096);
    // The last loud sample is 7350 + 17640 - 1 = 24989, in frame 6. A second loop played from the
    // very start would end 4410 samples later.
    EXPECT_EQ(LastLoud(left), kStart + 2 * 8820 - 1);
}

// Nine loops last more than 32 frames, far beyond the 8 that are played, so the silence is due to
// the stop. Each of the three ways of stopping gets its own movie and run.
TEST(SwfPlayerSoundTest, StoppingTheSoundObjectOrEverySoundSilencesTheRest) {
    const std::vector<std::pair<const char*, ActionBody>> stops = {
        {"stop(name)", [](ActionBuilder& code) { code.Do(as::Var("s").Call("stop", {"beep"})); }},
        {"stop()", [](ActionBuilder& code) { code.Do(as::Var("s").Call("stop")); }},
        {"stopAllSounds", [](ActionBuilder& code) { code.StopSounds(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        SoundRun run(SoundObjectMovie([](ActionBuilder& code) { code.Do(as::Var("s").Call("start", {0, 9})); },
                                      stop));
        run.Advance(8);
        const std::vector<int16_t> left = run.Channel();
        // The very last sample before frame 6 still has the full level, so the stop may not take
        // effect early any more than late.
        EXPECT_EQ(left[static_cast<std::size_t>(6 * kFrameSamples - 1)], 4096);
        EXPECT_EQ(Peak(left, 6 * kFrameSamples, 2 * kFrameSamples), 0);
    }
}

TEST(SwfPlayerSoundTest, AButtonPlaysItsSoundWhenPressed) {
    std::vector<int16_t> pcm(4410, 8192);
    std::array<std::optional<SwfButtonSound>, 4> sounds;
    // Slot 2 is the change from hovering to pressed. The other slots stay empty, so moving onto
    // the button makes no sound.
    sounds[2] = SwfButtonSound{5, {}};
    // One shape serves for all four states. The hit test state must be among them, since it gives
    // the button its active area.
    const uint8_t allStates = static_cast<uint8_t>(SwfButtonState::Up | SwfButtonState::Over |
                                                   SwfButtonState::Down | SwfButtonState::HitTest);
    auto frames = EmptyFrames(1);
    frames[0] = {test::SolidRectangle(1, test::PixelRect(0, 0, 100, 50), {0, 0, 255, 255}),
                 DefineSoundPcm(5, {44100, false, true}, pcm),
                 DefineButton2(3, {{allStates, 1, 1, {}, {}}}, {}), DefineButtonSound(3, sounds),
                 test::Place(3, 1)};
    SoundRun run(test::MovieOfFrames(frames));
    run.Advance(2);
    // Stage coordinates are in twips, so this is the pixel (50, 20), inside the button of 100 by
    // 50. The view size must be the same here and in the mouse calls for the point to land there.
    const ViewPoint over = run.Player().View(200, 100).FromStage(50 * 20, 20 * 20);
    run.Player().MouseMove(over, 200, 100);
    run.Advance();
    run.Player().MouseDown(over, 200, 100);
    run.Advance();
    const std::vector<int16_t> left = run.Channel();
    // Two frames pass first and a third while hovering, so the press is heard from the fourth, at
    // sample 11025. A sound set off by hovering would already begin at 7350.
    EXPECT_EQ(FirstLoud(left), 3 * kFrameSamples);
}

}  // namespace
}  // namespace tarveny
