#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A photo file of the photo browser: its thumbnail from the desktop's shared cache, or its
// first frame decoded fast, upright by its EXIF orientation. An unreadable photo is failed
// with an empty picture; the browser marks it in its own way.
class CPhotoThumbItem : public CThumbItem {
public:
    CPhotoThumbItem(std::string path, int32_t width, int32_t height);

    ThumbJob MakeLoadJob(double devicePixelRatio) override;

    // The browse list's copy of the selected flag while it changes the selection.
    bool GetSavedSelection() const { return savedSelection_; }
    void SetSavedSelection(bool selected) { savedSelection_ = selected; }

protected:
    QImage FailedImage() const override { return {}; }

private:
    bool savedSelection_ = false;
};

}  // namespace tarveny
