#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tarveny {

// What one pass of a thumbnail list's loader needs to know of an item.
struct LoaderItemState {
    bool loaded = false;
    // Painted on screen at the last paint.
    bool visible = false;
    // The list wants it before the other visible items (by default: selected).
    bool preferred = false;
    // Unload leaves its picture (a failed item, an item given its picture): it counts as
    // loaded and is never picked to be unloaded.
    bool keepsPicture = false;
};

// The items one pass unloads (in this order) and the one it loads, by index.
struct LoaderPassPlan {
    std::vector<size_t> unload;
    std::optional<size_t> load;
};

// A list holds about this many pictures; above it the far ones go.
inline constexpr size_t kLoaderBudget = 250;
// Pictures unloaded from each far end of the list in one pass.
inline constexpr size_t kUnloadPerEnd = 50;

// One pass of the loader over the items in list order:
// 1. Over budget (loaded + visible-unloaded items above 250): unload up to 50 loaded,
//    off-screen items from each far end of the list, the rest of the 100 from the other
//    end when one has fewer.
// 2. Load the first visible unloaded item, a preferred one first.
// 3. Otherwise, below 250 loaded, preload the nearest unloaded item before the visible run
//    (turn true) or after it (turn false, or nothing before); the turn flips.
LoaderPassPlan PlanLoaderPass(std::span<const LoaderItemState> items, bool& turnBefore);

}  // namespace tarveny
