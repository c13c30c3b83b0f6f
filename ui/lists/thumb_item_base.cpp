#include "ui/lists/thumb_item_base.h"

namespace tarveny {

CThumbItemBase::CThumbItemBase(int32_t width, int32_t height)
    : thumbWidth_(width), thumbHeight_(height) {}

CThumbItemBase::~CThumbItemBase() = default;

void CThumbItemBase::Select() {
    selected_ = true;
    anchor_ = true;
}

void CThumbItemBase::Deselect() {
    selected_ = false;
    anchor_ = false;
}

}  // namespace tarveny
