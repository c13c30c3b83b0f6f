/*
 * Holds the list of transitions by code and finds the display name for a code.
 */
#include "editing/transition_table.h"

#include <utility>

namespace tarveny {

TransitionTable TransitionTable::Standard() {
    TransitionTable table;
    const std::pair<const char*, int32_t> transitions[] = {
        {"None", kNoTransition}, {"Flip", 1},        {"Alpha Fade", 6}, {"Wipe Out", 29},
        {"Press", 75},           {"Paper Tear", 91}, {"Circle In", 159}};
    for (const auto& [name, code] : transitions) {
        table.Add({name, code, {}});
    }
    return table;
}

bool TransitionTable::Add(TransitionEntry entry) {
    // Both limits are checked before anything is stored. The 30th entry is accepted and the 31st
    // refused; 50 sub-entries pass and 51 do not.
    if (entries_.size() >= kMaximumEntries || entry.subEntries.size() > kMaximumSubEntries) {
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

std::string TransitionTable::GetTransitionName(int32_t code) const {
    for (const TransitionEntry& entry : entries_) {
        // An entry with sub-entries is only a heading, so its own code is not matched.
        if (entry.subEntries.empty() && entry.code == code) {
            return entry.name;
        }
        for (const TransitionSubEntry& sub : entry.subEntries) {
            if (sub.code == code) {
                return entry.name + " - " + sub.name;
            }
        }
    }
    return {};
}

}  // namespace tarveny
