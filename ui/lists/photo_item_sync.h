#pragma once

#include <functional>

namespace tarveny {

class PhotoSlot;
class QuintaloeDoc;
class TextItem;
class ThumbItemList;

// Brings a list of the show's photos up to the document: items beyond the photo count go
// from the end, and each photo without an item gets one (added at the end) from its slot
// and its caption item. The walk stops at the first photo without a caption item. The
// caller holds the list lock.
void SyncPhotoItems(ThumbItemList& list, const QuintaloeDoc& document,
                    const std::function<void(PhotoSlot& slot, TextItem& caption)>& addItem);

}  // namespace tarveny
