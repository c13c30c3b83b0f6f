#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A photo file of the photo browser (ReadPhotoFile). An unreadable photo is failed with an
// empty picture; the browser marks it in its own way.
class CPhotoThumbItem : public CThumbItem {
public:
    CPhotoThumbItem(std::string path, int32_t width, int32_t height)
        : CThumbItem(std::move(path), width, height, ReadPhotoFile, FailedLook::Background) {}

    // The browse list's copy of the selected flag while it changes the selection.
    bool GetSavedSelection() const { return savedSelection_; }
    void SetSavedSelection(bool selected) { savedSelection_ = selected; }

private:
    bool savedSelection_ = false;
};

}  // namespace tarveny
