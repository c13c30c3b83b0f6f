#pragma once

#include <string_view>

#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {

// The settings of a clip entry as the packing makes them, before its thumbnail and movie
// are added: the defaults for the bundle's kind, and the reading of the clip's settings
// file (the movie's path with ".txt"). The settings file is a sequence of words separated
// by white space, each read as at most kWordLength characters (a longer one as several):
//   "allign", "text", "settings"  switch off alignment, the text field, "More settings";
//   "flip"                        lets the clip be flipped;
//   "input" "label" "default"     gives the text field a caption and a first text;
//   any other word                a hexadecimal colour: the first sets colour 1, every
//                                 later one colour 2. A word that is not hexadecimal
//                                 leaves the value but still marks the colour present.
class ClipSettings {
public:
    static constexpr std::size_t kWordLength = 99;

    // No colours, every decorate-page control allowed, entry kind = the bundle's kind,
    // flipping only for plain clip-art, no input texts.
    static ClipEntry Defaults(ClipKind bundleKind);
    // The defaults changed by the words of a settings file's text. A plain clip-art clip
    // of a bundle that is no component becomes a speech-bubble-like clip (entry kind 1),
    // whose settings the decorate page offers.
    static ClipEntry Read(std::string_view text, ClipKind bundleKind, ComponentKind componentKind);
};

}  // namespace tarveny
