#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "content/movies/photo_rect.h"

namespace tarveny {

// The parameters of the show script that every template carries.
struct ShowScriptSettings {
    // The custom base template takes the show's colours and per-photo transitions; a theme
    // template keeps its own, which a theme show cannot change (the document would only
    // ever hand it white, black and fades).
    bool showChoosesLook = false;
    StagePhotoRect photoRect;  // until a layout component says otherwise
    // Background, caption, frame, buttons, intro text, credits text: 0xRRGGBB.
    std::array<uint32_t, 6> colors{0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF, 0x000000, 0x000000};
    // A theme's transitions, photo after photo, repeated.
    std::vector<int> transitions{6};
};

// The transition codes a template plays; any other code from 0 to 209 (a random
// transition) stands for kTransitionCodes[code % 7].
inline constexpr int kTransitionCodes[] = {220, 1, 6, 29, 75, 91, 159};

// Frame 1's script: the functions of the show. Frame 2 calls kvStart(), the frame labelled
// "play" kvBeginShow(), and each editing label kvEnterEdit(label). What it does:
// - mode: "_root.movie" (or the "movie" placeholder when the host set nothing) of "5" is
//   editing; anything else plays;
// - play: the intro, then each photo up to num_active with its transition, caption and
//   decorations (kvOn = 1), "start" and "finish" FSCommands, auto_jump seconds each (or the
//   buttons with "0"), then the credits; frames are its only clock;
// - editing: photo 1 still and "finish" = "1"; the labels show the look (editCustom), the
//   transition again and again (editTrans), the intro (editIntro), the credits (editEnd),
//   the decorations to drag (SpriteInsert) and the still to print (printing).
std::vector<uint8_t> BuildShowScript(const ShowScriptSettings& settings);
// Frame 2: kvStart().
std::vector<uint8_t> StartCall();
// The labelled frames: stop() and the call that enters the label.
std::vector<uint8_t> LabelCall(const char* label);

// The frame labels of a template, in frame order from frame 3.
inline constexpr const char* kPlayLabel = "play";
inline constexpr const char* kEditLabels[] = {"edit", "editCustom", "editTrans", "editIntro", "editEnd",
                                              "SpriteInsert", "printing"};

}  // namespace tarveny
