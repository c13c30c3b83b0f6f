#include "ui/lists/photo_thumb_item.h"

namespace tarveny {

CPhotoThumbItem::CPhotoThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height) {}

bool CPhotoThumbItem::ReadPicture(Picture& picture) {
    PictureLoadOptions options;
    options.box = {GetThumbWidth(), GetThumbHeight()};
    options.frames = FrameSelection::FirstOnly;
    options.jpeg = JpegLoading::Thumbnail;
    return picture.LoadFile(GetPath(), options);
}

}  // namespace tarveny
