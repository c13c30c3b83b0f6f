#include "ui/lists/loader_pass.h"

#include <algorithm>

namespace tarveny {
namespace {

bool CanUnload(const LoaderItemState& item) {
    return item.loaded && !item.visible && !item.keepsPicture;
}

std::vector<size_t> PlanUnloads(std::span<const LoaderItemState> items) {
    const auto firstVisible = static_cast<size_t>(
        std::find_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.visible; }) -
        items.begin());
    std::ptrdiff_t before = 0;
    std::ptrdiff_t after = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        if (CanUnload(items[index])) {
            (index < firstVisible ? before : after) += 1;
        }
    }
    const auto perEnd = static_cast<std::ptrdiff_t>(kUnloadPerEnd);
    std::ptrdiff_t keepBefore = before - perEnd;
    std::ptrdiff_t keepAfter = after - perEnd;
    if (keepBefore < 0) {
        keepAfter += keepBefore;
        keepBefore = 0;
    }
    if (keepAfter < 0) {
        keepBefore += keepAfter;
        keepAfter = 0;
    }
    keepBefore = std::max<std::ptrdiff_t>(keepBefore, 0);
    std::ptrdiff_t frontCount = before - keepBefore;
    std::ptrdiff_t backCount = after - keepAfter;

    std::vector<size_t> unload;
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

std::optional<size_t> FirstVisibleUnloaded(std::span<const LoaderItemState> items, bool preferred) {
    for (size_t index = 0; index < items.size(); ++index) {
        const LoaderItemState& item = items[index];
        if (!item.loaded && item.visible && item.preferred == preferred) {
            return index;
        }
    }
    return std::nullopt;
}

// The nearest item that is neither loaded nor visible before the first visible item met
// walking in that direction.
template <class Indices>
std::optional<size_t> NearestHiddenUnloaded(std::span<const LoaderItemState> items, Indices indices) {
    std::optional<size_t> remembered;
    for (size_t index : indices) {
        const LoaderItemState& item = items[index];
        if (item.visible && remembered) {
            return remembered;
        }
        if (!item.loaded && !item.visible) {
            remembered = index;
        }
    }
    return std::nullopt;
}

std::vector<size_t> Forward(size_t count) {
    std::vector<size_t> indices(count);
    for (size_t i = 0; i < count; ++i) {
        indices[i] = i;
    }
    return indices;
}

}  // namespace

LoaderPassPlan PlanLoaderPass(std::span<const LoaderItemState> items, bool& turnBefore) {
    LoaderPassPlan plan;
    const auto loaded = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const LoaderItemState& i) { return i.loaded; }));
    const auto waiting = static_cast<size_t>(std::count_if(
        items.begin(), items.end(), [](const LoaderItemState& i) { return !i.loaded && i.visible; }));
    if (loaded + waiting > kLoaderBudget) {
        plan.unload = PlanUnloads(items);
    }
    plan.load = FirstVisibleUnloaded(items, true);
    if (!plan.load) {
        plan.load = FirstVisibleUnloaded(items, false);
    }
    if (plan.load || loaded >= kLoaderBudget) {
        return plan;
    }
    std::vector<size_t> order = Forward(items.size());
    if (turnBefore) {
        plan.load = NearestHiddenUnloaded(items, order);
    }
    if (!plan.load) {
        std::reverse(order.begin(), order.end());
        plan.load = NearestHiddenUnloaded(items, order);
    }
    turnBefore = !turnBefore;
    return plan;
}

}  // namespace tarveny
