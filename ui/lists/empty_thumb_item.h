#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A cell without a picture: it becomes loaded at its first load without reading anything
// and draws only the background.
class CEmptyThumbItem : public CThumbItem {
public:
    CEmptyThumbItem(std::string path, int32_t width, int32_t height)
        : CThumbItem(std::move(path), width, height) {}

    ThumbJob MakeLoadJob(double devicePixelRatio) override;
};

}  // namespace tarveny
