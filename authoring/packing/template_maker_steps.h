#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class QuintaloeTemplate;

// The card type of a template without photo slots.
inline constexpr int32_t kCardWithoutPhotos = 2;

// The steps with which the automatic template maker turns a designer's movie, once
// CreateFromMovie has made it a template, into a template of the library (template_making,
// which the authoring tools and the content generator both run).

// The maker's settings: the preview from the movie's ".jpg" (kept when there is none),
// the movie's file name without extension as the name, card type 4 for a movie named
// "custom" in any letter case (else 3; a template without photo slots keeps its 2), and the path "<movie's folder>\<name made
// file-safe without blanks>.afc" ("/" inside, "\" in the file).
void ApplyAutomaticMakerSettings(QuintaloeTemplate& made, const std::string& moviePath);

// Writes the template's file record (what SaveToFile writes) scrambled, as installed
// templates are read, in one safe write: a failure keeps an earlier file whole.
bool SaveScrambledTemplate(QuintaloeTemplate& made, const std::string& path);

}  // namespace tarveny
