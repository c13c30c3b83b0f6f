#pragma once

#include "ui/lists/picture_thumb_item.h"

namespace tarveny {

// A given picture with its own caption (a choice of a picture list).
class CCaptionedPictureItem : public CPictureThumbItem {
public:
    CCaptionedPictureItem(const Picture& picture, std::string caption, int32_t width, int32_t height)
        : CPictureThumbItem(picture, width, height), caption_(std::move(caption)) {}

    std::string GetCaption() const override { return caption_; }

private:
    std::string caption_;
};

}  // namespace tarveny
