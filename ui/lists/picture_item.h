#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// An item given its picture (the choices of an item pick list): loaded from the start, at
// the picture's own size. It has no source to read again, so the loader's budget leaves
// its picture alone.
class CPictureItem : public CThumbItem {
public:
    explicit CPictureItem(const Picture& picture);

    // The picture becomes the item's, drawn anew.
    void SetPicture(const Picture& picture);

    ThumbJob MakeLoadJob(double /*devicePixelRatio*/) override { return {}; }
    bool KeepsPicture() const override { return true; }

protected:
    CPictureItem(int32_t width, int32_t height);
};

}  // namespace tarveny
