#pragma once

#include "ui/lists/picture_item.h"

namespace tarveny {

// A given picture shrunk into the item's box (never enlarged), with an enabled state: a
// disabled item is drawn with its disabled look.
class CPictureThumbItem : public CPictureItem {
public:
    CPictureThumbItem(const Picture& picture, int32_t width, int32_t height);

    // Sets the state; the next draw renders the picture anew.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

protected:
    PixelRect CacheRect(const Picture& picture) const override;

private:
    bool enabled_ = true;
};

}  // namespace tarveny
