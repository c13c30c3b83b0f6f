#pragma once

namespace tarveny {

// How a batch run of the authoring tools ended. Problems met on the way are in its
// BatchReport; a refused run wrote nothing.
enum class BatchOutcome {
    Done = 1,
    // The folder does not exist, or the run would have harmed it (its output is, or holds,
    // the source folder; an output that cannot be emptied safely).
    Refused,
    // The progress callback asked to stop; files written so far are whole.
    Cancelled,
};

}  // namespace tarveny
