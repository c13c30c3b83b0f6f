#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarveny {

// What the loader of a list needs to know of an item to choose what to read next.
struct LoaderItemState {
    bool loaded = false;
    // On screen now.
    bool visible = false;
    // The list wants it before the other visible items (by default: selected).
    bool preferred = false;
    // Unload leaves its picture (a failed item, an item given its picture): it counts as
    // loaded and is never picked to be unloaded.
    bool keepsPicture = false;
};

// A list holds about this many pictures; above it the far ones go.
inline constexpr size_t kLoaderBudget = 250;
// Pictures unloaded from each far end of the list at a time.
inline constexpr size_t kUnloadPerEnd = 50;

// The pictures to drop, in this order, when the list holds more than its budget (loaded
// plus visible waiting items above 250): up to 50 loaded, off-screen items from each far
// end of the list, the rest of the 100 from the other end when one has fewer. Nothing
// within the budget.
std::vector<size_t> PlanUnloads(std::span<const LoaderItemState> items);

// The items to read, in the order they should be read, at most `limit`: the visible ones
// not loaded (preferred ones first, then in list order), then their neighbours off screen,
// the nearest first, alternately before and after the visible run (before first), while
// fewer than 250 pictures would be held.
std::vector<size_t> PlanLoadOrder(std::span<const LoaderItemState> items, size_t limit);

}  // namespace tarveny
