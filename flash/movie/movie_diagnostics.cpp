/*
 * Tallies playback problems by kind in atomic counters and copies them out on request.
 */
#include "flash/movie/movie_diagnostics.h"

namespace tarveny {

void DiagnosticCounter::Count(DiagnosticKind kind) {
    switch (kind) {
        case DiagnosticKind::UnknownTag:
            ++unknownTags_;
            return;
        case DiagnosticKind::MalformedTag:
            ++malformedTags_;
            return;
        case DiagnosticKind::UndecodableBitmap:
            ++undecodableBitmaps_;
            return;
        case DiagnosticKind::LimitRefusal:
            ++limitRefusals_;
            return;
    }
}

MovieDiagnostics DiagnosticCounter::Snapshot() const {
    // The counters are loaded one after another, so counts made meanwhile may show in part. The
    // fields not listed here stay 0.
    return MovieDiagnostics{unknownTags_.load(), malformedTags_.load(), undecodableBitmaps_.load(),
                            limitRefusals_.load()};
}

}  // namespace tarveny
