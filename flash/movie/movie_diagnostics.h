#pragma once

#include <atomic>
#include <cstdint>

namespace tarveny {

// What the player met in a movie and could not show as the movie meant. Nothing of it is
// fatal: the movie plays without what was counted.
struct MovieDiagnostics {
    // Tags of a code the player does not know, or knows but does not build.
    int64_t unknownTags = 0;
    // Tags that end before their fields do, pass their container's end, point at what is
    // not there, or define an id that was defined before.
    int64_t malformedTags = 0;
    // Bitmaps whose data does not decode.
    int64_t undecodableBitmaps = 0;
    // What the limits refused: bitmaps too large, bitmap memory beyond the movie's
    // budget, display objects nested or multiplied past their limits, and the script
    // engine's limits (call depth, stack, texts, arrays, objects, clips made by scripts).
    int64_t limitRefusals = 0;
    // Scripts abandoned at the action budget, which stopped the movie.
    int64_t abandonedScripts = 0;
    // Actions skipped as unknown, of version 7, truncated or with damaged payloads.
    int64_t malformedActions = 0;
    // Sounds and sound streams that stay silent, whole or in part: a format no decoder here
    // reads, data that does not decode (silent for its own length).
    int64_t silentSounds = 0;

    friend bool operator==(const MovieDiagnostics&, const MovieDiagnostics&) = default;
};

enum class DiagnosticKind : uint8_t {
    UnknownTag = 1,
    MalformedTag,
    UndecodableBitmap,
    LimitRefusal,
};

// Counts diagnostics from any thread: bitmaps decode on the thread that first draws them.
class DiagnosticCounter {
public:
    void Count(DiagnosticKind kind);
    MovieDiagnostics Snapshot() const;

private:
    std::atomic<int64_t> unknownTags_{0};
    std::atomic<int64_t> malformedTags_{0};
    std::atomic<int64_t> undecodableBitmaps_{0};
    std::atomic<int64_t> limitRefusals_{0};
};

}  // namespace tarveny
