#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/lists/thumb_item_base.h"

namespace tarveny {

// A change of the item structure: rows first..last (both included) inserted or removed,
// or every item put in a new order.
struct ThumbItemsChange {
    enum class Kind { Insert = 1, Remove, Reorder };
    Kind kind;
    int32_t first = 0;
    int32_t last = -1;
};

// The items of a thumbnail list in display order, and their marks. Plain C++: the loader
// and the photo-list rules work on it without a view. The list control hears of every
// change of the item structure (before and after, removed items still there before) to
// keep its model, its view and its loads in step; the selection is the view's.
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

    void UnmarkAll();
    int32_t GetMarkedCount() const;
    // Marked items in order, -1 at the end.
    int32_t GetFirstMarkedIndex();
    int32_t GetNextMarkedIndex();
    // The last index of the first run of marked items; -1 when none is marked or that run
    // reaches the end of the list.
    int32_t GetLastIndexOfFirstMarkedRun() const;

    void OnItemChanged(CThumbItemBase& /*item*/) override {}

protected:
    // Around every change of the item structure.
    virtual void OnStructureChanging(const ThumbItemsChange& /*change*/) {}
    virtual void OnStructureChanged(const ThumbItemsChange& /*change*/) {}

private:
    void RemoveRows(int32_t first, int32_t last);

    std::vector<std::unique_ptr<CThumbItemBase>> items_;
    size_t cursor_ = 0;
    int32_t markedCursor_ = -1;
};

}  // namespace tarveny
