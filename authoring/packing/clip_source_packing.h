#pragma once

#include <string>

#include "authoring/packing/batch_outcome.h"
#include "platform/progress_callback.h"

namespace tarveny {

class BatchReport;

// The automatic packing of a clip source tree. The source folder's name says what it
// holds and where its bundles go: "<kind word>_<anything>-<suffix>" packs into the folder
// "<kind word>-<suffix>" beside it ("Accessories_Source-Download" into
// "Accessories-Download"). The kind words are "Accessories" (component folders:
// Backgrounds, Intros, Credits, Layouts, Frames, Buttons, Fonts) and "Clipart" (a folder
// per clip-art group). Each clip folder becomes one bundle of its movies and each movie
// one bundle of its own, written plain (".qvc", version 7, titled `title`), with the
// source folder's parent's "blank.jpg" for clips without a picture.

// The folder the source tree packs into (an existing one found without letter case).
std::string ClipPackingOutputRoot(const std::string& sourceFolder);

// Empties the output root (only for the two kind words: another one touches nothing and
// is reported) and packs the tree into it, one progress step per bundle, then shows
// "Done" with the report. Refused when the source folder does not exist or the output root
// cannot be emptied safely.
BatchOutcome PackClipSourceTree(const std::string& sourceFolder, const std::string& title,
                                const ProgressCallback& progress, BatchReport& report);

}  // namespace tarveny
