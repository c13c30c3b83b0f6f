/*
 * Builds a small SWF movie in memory whose frames tell a test where playback has gone. A script
 * frame first signals through a variable that the movie was started in edit mode, then one stopped
 * frame for each label shows that label's colour. The colour table drives both the frames and the
 * lookup, so a test can compare a rendered pixel with the colour expected for a label.
 */
#include "tests/editing/edit_mode_movie.h"

#include <gtest/gtest.h>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_control_tags.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny::test {

namespace {

constexpr int kEditModeStageWidth = 732;
constexpr int kEditModeStageHeight = 549;

// StringEquals followed by Not leaves true when "movie" is not "5", and If then jumps over the
// assignment to "done". Both paths meet at Stop, so the movie halts here either way.
std::vector<uint8_t> SetFinishWhenInEditMode() {
    SwfActionAssembler code;
    code.Push({SwfPushValue::String("movie")})
        .GetVariable()
        .Push({SwfPushValue::String("5")})
        .Action(SwfActionCode::StringEquals)
        .Action(SwfActionCode::Not)
        .If("done")
        .Push({SwfPushValue::String("finish"), SwfPushValue::String("1")})
        .SetVariable()
        .Label("done")
        .Stop();
    return code.End().Assemble();
}

std::vector<uint8_t> StopHere() {
    SwfActionAssembler code;
    code.Stop();
    return code.End().Assemble();
}

// The casts keep the low eight bits of each shift, so 0xC03020 becomes red 192, green 48, blue 32.
SwfRgba Opaque(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), 255};
}

}  // namespace

const std::vector<EditLabelFill>& EditLabelColours() {
    static const std::vector<EditLabelFill> colours = {
        {"editCustom", 0xC03020}, {"editTrans", 0x20A040}, {"editIntro", 0x2040C0},
        {"editEnd", 0xD0A020}};
    return colours;
}

// An unknown label fails the running test but does not end it; the caller goes on with 0.
uint32_t EditLabelColour(const std::string& label) {
    for (const EditLabelFill& entry : EditLabelColours()) {
        if (entry.label == label) {
            return entry.rgb;
        }
    }
    ADD_FAILURE() << "no colour for the label " << label;
    return 0;
}

std::vector<std::vector<SwfTag>> EditModeFrames(uint16_t firstCharacterId) {
    // With the constant at 2 this makes one empty frame. The movie's own first frame is the other,
    // which puts the script on frame three.
    std::vector<FrameTags> frames(kEditModeFramesBeforeFinish - 1);
    frames.push_back({DoAction(SetFinishWhenInEditMode())});
    // Each label's rectangle stands above the ones before it, so a jump shows its colour
    // whichever frames were passed on the way.
    uint16_t id = firstCharacterId;
    // The id doubles as the depth in Place, which is why it must rise with each label.
    for (const EditLabelFill& entry : EditLabelColours()) {
        frames.push_back({FrameLabel(entry.label),
                          SolidRectangle(id, PixelRect(0, 0, kEditModeStageWidth, kEditModeStageHeight),
                                         Opaque(entry.rgb)),
                          Place(id, id), DoAction(StopHere())});
        ++id;
    }
    return frames;
}

std::vector<uint8_t> EditModeMovie() {
    // The empty first frame stands where a template would have its own characters. The whole movie
    // has seven frames, with the labels on frames four to seven.
    std::vector<FrameTags> frames = {{}};
    for (FrameTags& frame : EditModeFrames(1)) {
        frames.push_back(std::move(frame));
    }
    return MovieOfFrames(frames, {.version = 6,
                                  .widthPixels = kEditModeStageWidth,
                                  .heightPixels = kEditModeStageHeight,
                                  .framesPerSecond = 12});
}

}  // namespace tarveny::test
