#pragma once

#include "ui/lists/picture_item.h"

namespace tarveny {

// A given picture shrunk into the item's box (never enlarged; kept at twice the box, so a
// screen of scale 2 gets its pixels), with an enabled state: a disabled item is drawn
// tinted toward RGB(126,157,226) by 70 percent.
class CPictureThumbItem : public CPictureItem {
public:
    CPictureThumbItem(const Picture& picture, int32_t width, int32_t height);

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

private:
    QImage picture_;
    bool enabled_ = true;
};

}  // namespace tarveny
