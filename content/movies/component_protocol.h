#pragma once

namespace tarveny::protocol {

// How a template and the component movies put into it talk. A component's body becomes the
// template's sprite of that decoration; its scripts reach the template only through the
// names below (on _root), and the template reaches a component only through kOn and
// kSetColor on the component's own clip.

// The frame rate every template and component is designed for. Scripts count frames at it,
// never the clock, so a capture at another rate sees the same show.
inline constexpr int kDesignFramesPerSecond = 15;

// On a decoration's or component's clip, set by the template.
inline constexpr char kOn[] = "kvOn";
inline constexpr int kOff = 0;    // hidden or left: reset and wait
inline constexpr int kPlay = 1;   // the photo plays: delays, clicks and animation run
inline constexpr int kStill = 2;  // editing and printing: shown at once, still, silent
// A component's function (rgb as a number): colours its colourable parts.
inline constexpr char kSetColor[] = "kvSetColor";

// On _root, for components.
inline constexpr char kSound[] = "kvSound";                // kvSound(clip): a sound starts
inline constexpr char kNext[] = "kvNext";                  // the buttons
inline constexpr char kPrevious[] = "kvPrev";
inline constexpr char kPhotoRect[] = "kvPhotoRect";        // "x,y,w,h,rotation" (stage pixels)
inline constexpr char kCaption[] = "kvCaption";            // the caption of the photo shown
inline constexpr char kIntroDone[] = "kvIntroDone";        // kvIntroDone(): the intro ended
inline constexpr char kCreditsDone[] = "kvCreditsDone";    // kvCreditsDone(): the credits ended
inline constexpr char kHidePhoto[] = "kvHidePhoto";        // kvHidePhoto(flag): hide the photo
inline constexpr char kTitle[] = "kvTitle";                // the show's texts, for intro and credits
inline constexpr char kDirectedBy[] = "kvDirectBy";
inline constexpr char kStarring[] = "kvStarring";
inline constexpr char kMusicBy[] = "kvMusicBy";
inline constexpr char kSongTitle[] = "kvSongTitle";

}  // namespace tarveny::protocol
