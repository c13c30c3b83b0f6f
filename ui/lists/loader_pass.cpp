/*
 * Plans which pictures a list should drop and which it should read next, working only from a
 * snapshot of item states. The functions keep no state and return indices into the given span, so
 * a plan holds only while the list keeps that order. Visible items are planned even above the
 * budget; it is the off-screen neighbours that stop at it.
 */
#include "ui/lists/loader_pass.h"

#include <algorithm>
#include <cstdint>

namespace tarveny {
namespace {

bool CanUnload(const LoaderItemState& item) {
    return item.loaded && !item.visible && !item.keepsPicture;
}

}  // namespace

std::vector<size_t> PlanUnloads(std::span<const LoaderItemState> items) {
    const auto loaded = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.loaded; }));
    const auto waiting = static_cast<size_t>(std::count_if(
        items.begin(), items.end(), [](const LoaderItemState& i) { return !i.loaded && i.visible; }));
    if (loaded + waiting <= kLoaderBudget) {
        return {};
    }
    // With nothing visible this equals items.size(): every droppable item then counts as before,
    // and up to 100 go from the front.
    const auto firstVisible = static_cast<size_t>(
        std::find_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.visible; }) -
        items.begin());
    size_t before = 0;
    size_t after = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        if (CanUnload(items[index])) {
            (index < firstVisible ? before : after) += 1;
        }
    }
    // Each end gives up to its share, and what the other end lacks of its own.
    size_t frontCount = std::min(before, 2 * kUnloadPerEnd - std::min(after, kUnloadPerEnd));
    // With 20 droppable items before and 300 after, the front gives min(20, 100 - 50) = 20 and the
    // back min(300, 100 - 20) = 80.
    size_t backCount = std::min(after, 2 * kUnloadPerEnd - std::min(before, kUnloadPerEnd));

    std::vector<size_t> unload;
    // frontCount never exceeds before, nor backCount after, so the two walks cannot meet and no
    // index is listed twice.
    for (size_t index = 0; index < items.size() && frontCount > 0; ++index) {
        if (CanUnload(items[index])) {
            unload.push_back(index);
            --frontCount;
        }
    }
    for (size_t index = items.size(); index-- > 0 && backCount > 0;) {
        if (CanUnload(items[index])) {
            unload.push_back(index);
            --backCount;
        }
    }
    return unload;
}

std::vector<size_t> PlanLoadOrder(std::span<const LoaderItemState> items, size_t limit) {
    std::vector<size_t> order;
    for (bool preferred : {true, false}) {
        for (size_t index = 0; index < items.size() && order.size() < limit; ++index) {
            const LoaderItemState& item = items[index];
            if (!item.loaded && item.visible && item.preferred == preferred) {
                order.push_back(index);
            }
        }
    }
    const auto firstVisible = std::find_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.visible; });
    if (firstVisible == items.end()) {
        return order;
    }
    const auto loaded = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.loaded; }));
    const auto lastVisible = std::find_if(items.rbegin(), items.rend(), [](const LoaderItemState& i) { return i.visible; });
    // Signed, so that -1 can say that the front is used up.
    auto before = static_cast<std::ptrdiff_t>(firstVisible - items.begin()) - 1;
    // This is already one past the last visible index: with 10 items and the last visible at 6,
    // the distance to rend() is 7.
    auto after = static_cast<std::ptrdiff_t>(items.rend() - lastVisible);
    const auto end = static_cast<std::ptrdiff_t>(items.size());
    bool turnBefore = true;
    // With 240 pictures loaded and 5 visible ones planned, at most 5 neighbours follow. A side
    // that has run out passes its turn, and the other side fills the rest.
    while (order.size() < limit && loaded + order.size() < kLoaderBudget && (before >= 0 || after < end)) {
        std::ptrdiff_t& cursor = turnBefore ? before : after;
        const std::ptrdiff_t step = turnBefore ? -1 : 1;
        while (cursor >= 0 && cursor < end && items[static_cast<size_t>(cursor)].loaded) {
            cursor += step;
        }
        if (cursor >= 0 && cursor < end) {
            order.push_back(static_cast<size_t>(cursor));
            cursor += step;
        }
        turnBefore = !turnBefore;
    }
    return order;
}

}  // namespace tarveny
