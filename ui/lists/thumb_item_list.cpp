#include "ui/lists/thumb_item_list.h"

#include <algorithm>

namespace tarveny {

ThumbItemList::~ThumbItemList() {
    for (const auto& item : items_) {
        item->SetObserver(nullptr);
    }
}

CThumbItemBase* ThumbItemList::InsertItem(std::unique_ptr<CThumbItemBase> item, bool atFront) {
    OnStructureChanging();
    CThumbItemBase* added = item.get();
    added->SetObserver(this);
    items_.insert(atFront ? items_.begin() : items_.end(), std::move(item));
    OnStructureChanged();
    return added;
}

void ThumbItemList::RemoveAll() {
    OnStructureChanging();
    for (const auto& item : items_) {
        OnItemRemoving(*item);
    }
    items_.clear();
    OnStructureChanged();
}

void ThumbItemList::RemoveAt(int32_t index) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    OnStructureChanging();
    OnItemRemoving(*items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    OnStructureChanged();
}

void ThumbItemList::RemoveSelected() {
    OnStructureChanging();
    std::erase_if(items_, [this](const auto& item) {
        if (!item->IsSelected()) {
            return false;
        }
        OnItemRemoving(*item);
        return true;
    });
    OnStructureChanged();
}

void ThumbItemList::SortItems(const std::function<bool(const CThumbItemBase&, const CThumbItemBase&)>& before) {
    OnStructureChanging();
    std::stable_sort(items_.begin(), items_.end(),
                     [&before](const auto& first, const auto& second) { return before(*first, *second); });
    OnStructureChanged();
}

CThumbItemBase* ThumbItemList::GetItem(int32_t index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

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

int32_t ThumbItemList::SelectOnly(const CThumbItemBase* item) {
    DeselectAll();
    const int32_t index = IndexOf(item);
    if (index >= 0) {
        items_[static_cast<size_t>(index)]->Select();
    }
    return index;
}

void ThumbItemList::DeselectAll() {
    for (const auto& item : items_) {
        item->Deselect();
    }
}

void ThumbItemList::SelectAll() {
    for (const auto& item : items_) {
        item->Select();
    }
}

void ThumbItemList::UnmarkAll() {
    for (const auto& item : items_) {
        item->Unmark();
    }
}

void ThumbItemList::SelectRange(const CThumbItemBase* first, const CThumbItemBase* second) {
    int32_t from = IndexOf(first);
    int32_t to = IndexOf(second);
    if (from < 0 && to < 0) {
        return;
    }
    if (from < 0 || to < 0) {
        from = std::max(from, to);
        to = GetCount() - 1;
    }
    if (from > to) {
        std::swap(from, to);
    }
    for (int32_t index = from; index <= to; ++index) {
        items_[static_cast<size_t>(index)]->Select();
    }
}

void ThumbItemList::NormalizeAnchor() {
    CThumbItemBase* firstAnchor = nullptr;
    for (const auto& item : items_) {
        if (item->IsSelected() && item->IsAnchor()) {
            if (firstAnchor == nullptr) {
                firstAnchor = item.get();
            } else {
                item->SetAnchor(false);
            }
        }
    }
    if (firstAnchor == nullptr) {
        if (CThumbItemBase* first = GetFirstSelectedItem()) {
            first->SetAnchor(true);
        }
    }
}

void ThumbItemList::ClearAnchors() {
    for (const auto& item : items_) {
        item->SetAnchor(false);
    }
}

int32_t ThumbItemList::GetSelectedCount() const {
    return static_cast<int32_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->IsSelected(); }));
}

int32_t ThumbItemList::GetMarkedCount() const {
    return static_cast<int32_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->IsMarked(); }));
}

int32_t ThumbItemList::GetFirstSelectedIndex() const {
    const auto found =
        std::find_if(items_.begin(), items_.end(), [](const auto& item) { return item->IsSelected(); });
    return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

CThumbItemBase* ThumbItemList::GetFirstSelectedItem() const {
    return GetItem(GetFirstSelectedIndex());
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
    markedCursor_ = GetCount();
    return -1;
}

int32_t ThumbItemList::GetLastIndexOfFirstMarkedRun() const {
    bool inRun = false;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const bool marked = items_[static_cast<size_t>(index)]->IsMarked();
        if (inRun && !marked) {
            return index - 1;
        }
        inRun = inRun || marked;
    }
    return -1;
}

}  // namespace tarveny
