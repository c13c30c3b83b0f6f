#pragma once

#include <functional>
#include <string>

#include "authoring/packing/batch_outcome.h"
#include "platform/progress_callback.h"

namespace tarveny {

class BatchReport;
class QuintaloeTemplate;

// Making templates from designers' movies, for the template creator and the Maker. A
// source root holds category folders of movies ("Templates_Source-Download/Birthday/
// Balloons.swf"); a template is saved below the root's twin, the root's name with
// "_Source-" as "-" ("Templates-Download/Birthday/Balloons.afc"), with the zlib copy the
// template download offers beside it ("Balloons.jpg").

// CreateFromMovie, then the automatic maker's settings (preview, name, card type, path).
// Empty on success, else the reason; a failed creation leaves the template reset.
std::string MakeTemplateFromMovie(QuintaloeTemplate& made, const std::string& moviePath);

// Writes an installed template: the file record, scrambled, in one safe write.
bool SaveInstalledTemplate(QuintaloeTemplate& made, const std::string& path);

// Whether the maker may save the template: not a template with photo slots of which the
// user may replace none. A refusal is shown as an error and recorded.
bool MaySaveTemplate(const QuintaloeTemplate& made, BatchReport& report);

// The creator's save of a template made from the movie at `moviePath`: refused, with an
// error, when MaySaveTemplate refuses it or when its download copy would replace the
// movie's own preview picture; then the installed template and its zlib copy (".jpg"). Each failure is shown as an error and recorded.
// True when both files were written.
bool SaveTemplateForDownload(QuintaloeTemplate& made, const std::string& moviePath, BatchReport& report);

// What runs after each movie was made into the template (the Maker saves it, the creator
// also shows it).
using AfterEachMovie = std::function<void(QuintaloeTemplate& made, const std::string& moviePath)>;

// The automatic template maker over a source root: every movie (".swf" in any letter
// case) directly inside each of its category folders, in name order, one progress step
// each. A movie that cannot be made into a template shows its error and the walk goes on
// without saving it; afterEachMovie runs for the others. Ends with "Done" and the report.
// Refused when the folder does not exist.
BatchOutcome MakeTemplatesFromTree(const std::string& sourceRoot, QuintaloeTemplate& made,
                                   const AfterEachMovie& afterEachMovie, const ProgressCallback& progress,
                                   BatchReport& report);

}  // namespace tarveny
