#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/lists/thumb_item_base.h"

namespace tarveny {

// The items of a thumbnail list in display order, with the selection rules. Plain C++,
// so the rules are tested without a window; the list control hears of every change of
// the item structure (before and after) and of every item that leaves, to keep its model,
// its view and its loads in step.
class ThumbItemList : public ThumbItemObserver {
public:
    ThumbItemList() = default;
    virtual ~ThumbItemList();
    ThumbItemList(const ThumbItemList&) = delete;
    ThumbItemList& operator=(const ThumbItemList&) = delete;

    // Inserts the item at the front or the end and returns it.
    CThumbItemBase* InsertItem(std::unique_ptr<CThumbItemBase> item, bool atFront);
    // Deletes every item.
    void RemoveAll();
    // Deletes the item at that position, if any.
    void RemoveAt(int32_t index);
    // Deletes every selected item; the others keep their order.
    void RemoveSelected();
    // Puts the items in the order of the comparison (true: the first goes before the
    // second), equal items keeping their order.
    void SortItems(const std::function<bool(const CThumbItemBase&, const CThumbItemBase&)>& before);

    int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
    // The item at that position, or null.
    CThumbItemBase* GetItem(int32_t index) const;
    int32_t IndexOf(const CThumbItemBase* item) const;
    // The first item whose path is that path, compared exactly; null if none.
    CThumbItemBase* FindItemByPath(const std::string& path) const;
    // Iteration through a cursor; null at the end.
    CThumbItemBase* GetFirstItem();
    CThumbItemBase* GetNextItem();

    // Selects that item only; its index, or -1 (all deselected) when it is not here.
    int32_t SelectOnly(const CThumbItemBase* item);
    void DeselectAll();
    // Selects every item, each becoming an anchor.
    void SelectAll();
    void UnmarkAll();
    // Selects the run between the two items, both included, whichever comes first; with
    // only one of them here, from it to the end; with neither, nothing. Others keep their
    // flags.
    virtual void SelectRange(const CThumbItemBase* first, const CThumbItemBase* second);
    // Leaves exactly one anchor among the selected items: the first anchor, or the first
    // selected item when none is.
    void NormalizeAnchor();
    void ClearAnchors();
    int32_t GetSelectedCount() const;
    int32_t GetMarkedCount() const;
    int32_t GetFirstSelectedIndex() const;
    CThumbItemBase* GetFirstSelectedItem() const;
    // Marked items in order, -1 at the end.
    int32_t GetFirstMarkedIndex();
    int32_t GetNextMarkedIndex();
    // The last index of the first run of marked items; -1 when none is marked or that run
    // reaches the end of the list.
    int32_t GetLastIndexOfFirstMarkedRun() const;

    void OnItemChanged(CThumbItemBase& /*item*/) override {}

protected:
    // Around every change of the item structure.
    virtual void OnStructureChanging() {}
    virtual void OnStructureChanged() {}
    // The item is about to be deleted.
    virtual void OnItemRemoving(CThumbItemBase& /*item*/) {}

private:
    std::vector<std::unique_ptr<CThumbItemBase>> items_;
    size_t cursor_ = 0;
    int32_t markedCursor_ = -1;
};

}  // namespace tarveny
