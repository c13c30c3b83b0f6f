#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The transitions a photo can come in with, as the transition editor offers them. A code is
// the transition's number in the template movie. An entry is chosen by its own code, or,
// when it has sub-entries, shown as a sub-menu whose sub-entries are chosen.
struct TransitionSubEntry {
    int32_t code = 0;
    std::string name;
};

struct TransitionEntry {
    std::string name;
    int32_t code = 0;
    std::vector<TransitionSubEntry> subEntries;
};

class TransitionTable {
public:
    static constexpr std::size_t kMaximumEntries = 30;
    static constexpr std::size_t kMaximumSubEntries = 50;
    static constexpr int32_t kNoTransition = 220;

    // The program's table: None, Flip, Alpha Fade, Wipe Out, Press, Paper Tear, Circle In.
    static TransitionTable Standard();

    // False, the table unchanged, when it is full or the entry has too many sub-entries.
    bool Add(TransitionEntry entry);
    const std::vector<TransitionEntry>& Entries() const { return entries_; }

    // The first entry with the code gives its name; a sub-entry gives the entry's name,
    // " - " and its own. Empty for a code the table does not hold.
    std::string GetTransitionName(int32_t code) const;

private:
    std::vector<TransitionEntry> entries_;
};

}  // namespace tarveny
