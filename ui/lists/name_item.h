#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A file shown by its name only: it never holds a picture.
class CNameItem : public CThumbItem {
public:
    explicit CNameItem(std::string path) : CThumbItem(std::move(path), 0, 0) {}

    ThumbJob MakeLoadJob(double /*devicePixelRatio*/) override { return {}; }
};

}  // namespace tarveny
