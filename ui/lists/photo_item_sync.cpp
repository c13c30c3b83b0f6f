/*
 * Items are matched to photos by index alone, so an item already standing at an index is kept
 * without comparing its slot.
 */
#include "ui/lists/photo_item_sync.h"

#include "show/document/quintaloe_doc.h"
#include "ui/lists/thumb_item_list.h"

namespace tarveny {

void SyncPhotoItems(ThumbItemList& list, const QuintaloeDoc& document,
                    const std::function<void(PhotoSlot& slot, TextItem& caption)>& addItem) {
    const int32_t photos = document.GetPhotoCount();
    while (list.GetCount() > photos) {
        list.RemoveAt(list.GetCount() - 1);
    }
    for (int32_t index = 0; index < photos; ++index) {
        PhotoSlot* slot = document.GetPhotoSlot(index);
        TextItem* caption = document.FindCaptionItem(index);
        if (slot == nullptr || caption == nullptr) {
            break;
        }
        // addItem has to append, because the next pass looks for its item one index further on.
        if (list.GetItem(index) == nullptr) {
            addItem(*slot, *caption);
        }
    }
}

}  // namespace tarveny
