#include "ui/lists/picture_item.h"

namespace tarveny {

CPictureItem::CPictureItem(const Picture& picture) : CThumbItem({}, -1, -1) {
    SetPicture(picture);
}

CPictureItem::CPictureItem(int32_t width, int32_t height) : CThumbItem({}, width, height) {}

void CPictureItem::SetPicture(const Picture& picture) {
    ShowImage(ImageOfThumbPicture(picture), false);
}

}  // namespace tarveny
