#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// An item given its picture: loaded from the start, and left alone by the loader's budget
// since it has no source to read again. Either at the picture's own size (the choices of an
// item pick list), or shrunk into a box (never enlarged; kept at twice the box, so a screen
// of scale 2 gets its pixels) with a caption (the choices of a picture list). A disabled
// item is drawn tinted toward RGB(126,157,226) by 70 percent.
class CPictureItem : public CThumbItem {
public:
    explicit CPictureItem(const Picture& picture);
    CPictureItem(const Picture& picture, int32_t width, int32_t height, std::string caption = {});

    // The picture becomes the item's, drawn anew.
    void SetPicture(const Picture& picture);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    std::string GetCaption() const override { return caption_; }
    bool KeepsPicture() const override { return true; }

private:
    // Shows the picture, tinted while disabled.
    void ShowPicture();

    QImage picture_;
    std::string caption_;
    bool enabled_ = true;
};

// The lists' names for a picture shrunk into the item's box.
using CPictureThumbItem = CPictureItem;

}  // namespace tarveny
