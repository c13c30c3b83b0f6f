/*
 * Owns the items of a list in display order and wraps each insertion, removal and sort in a pair
 * of hooks that receive the same change. Items point back to the list as their observer from
 * insertion until the list is destroyed. The two walks, over all items and over marked ones, keep
 * their positions in the list itself, so walks of the same kind cannot be nested.
 */
#include "ui/lists/thumb_item_list.h"

#include <algorithm>

namespace tarveny {

ThumbItemList::~ThumbItemList() {
    // Detached first, so that an item being deleted with the vector cannot call back into a list
    // already under destruction.
    for (const auto& item : items_) {
        item->SetObserver(nullptr);
    }
}

CThumbItemBase* ThumbItemList::InsertItem(std::unique_ptr<CThumbItemBase> item, bool atFront) {
    const int32_t row = atFront ? 0 : GetCount();
    const ThumbItemsChange change{ThumbItemsChange::Kind::Insert, row, row};
    OnStructureChanging(change);
    // Taken before the move below empties the unique_ptr. The item must not be null, since it is
    // dereferenced at once.
    CThumbItemBase* added = item.get();
    added->SetObserver(this);
    items_.insert(items_.begin() + row, std::move(item));
    OnStructureChanged(change);
    return added;
}

void ThumbItemList::RemoveAll() {
    RemoveRows(0, GetCount() - 1);
}

void ThumbItemList::RemoveAt(int32_t index) {
    if (index >= 0 && index < GetCount()) {
        RemoveRows(index, index);
    }
}

void ThumbItemList::RemoveRows(int32_t first, int32_t last) {
    // RemoveAll on an empty list arrives here as 0..-1 and ends without calling the hooks.
    if (first > last) {
        return;
    }
    const ThumbItemsChange change{ThumbItemsChange::Kind::Remove, first, last};
    OnStructureChanging(change);
    // The end of the range is exclusive, hence the + 1: rows 2..4 erase three items. This deletes
    // them, so pointers to them must be dropped in OnStructureChanging.
    items_.erase(items_.begin() + first, items_.begin() + last + 1);
    OnStructureChanged(change);
}

// The comparison must be strict, returning false for equal items, or the sort is undefined. Items
// move to other rows but keep their addresses.
void ThumbItemList::SortItems(const std::function<bool(const CThumbItemBase&, const CThumbItemBase&)>& before) {
    const ThumbItemsChange change{ThumbItemsChange::Kind::Reorder};
    OnStructureChanging(change);
    std::stable_sort(items_.begin(), items_.end(),
                     [&before](const auto& first, const auto& second) { return before(*first, *second); });
    OnStructureChanged(change);
}

CThumbItemBase* ThumbItemList::GetItem(int32_t index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Compares addresses without dereferencing the pointer; null or a foreign item gives -1.
int32_t ThumbItemList::IndexOf(const CThumbItemBase* item) const {
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [item](const auto& candidate) { return candidate.get() == item; });
    return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

CThumbItemBase* ThumbItemList::FindItemByPath(const std::string& path) const {
    for (const auto& item : items_) {
        if (item->GetPath() == path) {
            return item.get();
        }
    }
    return nullptr;
}

CThumbItemBase* ThumbItemList::GetFirstItem() {
    cursor_ = 0;
    return GetNextItem();
}

CThumbItemBase* ThumbItemList::GetNextItem() {
    return cursor_ < items_.size() ? items_[cursor_++].get() : nullptr;
}

void ThumbItemList::UnmarkAll() {
    for (const auto& item : items_) {
        item->Unmark();
    }
}

int32_t ThumbItemList::GetMarkedCount() const {
    return static_cast<int32_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->IsMarked(); }));
}

int32_t ThumbItemList::GetFirstMarkedIndex() {
    markedCursor_ = -1;
    return GetNextMarkedIndex();
}

int32_t ThumbItemList::GetNextMarkedIndex() {
    for (int32_t index = markedCursor_ + 1; index < GetCount(); ++index) {
        if (items_[static_cast<size_t>(index)]->IsMarked()) {
            markedCursor_ = index;
            return index;
        }
    }
    // Parked at the end, so that repeated calls keep returning -1 until GetFirstMarkedIndex starts
    // over.
    markedCursor_ = GetCount();
    return -1;
}

int32_t ThumbItemList::GetLastIndexOfFirstMarkedRun() const {
    bool inRun = false;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const bool marked = items_[static_cast<size_t>(index)]->IsMarked();
        // The first unmarked item after a run ends the search. With 2, 3 and 5 marked out of seven
        // the loop stops at 4 and returns 3; with only 5 and 6 marked it runs out and gives -1.
        if (inRun && !marked) {
            return index - 1;
        }
        inRun = inRun || marked;
    }
    return -1;
}

}  // namespace tarveny
