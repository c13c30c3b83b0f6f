/*
 * Converts the picture a source delivers into an image, and clears the caller's image whenever the
 * result is not Ready.
 */
#include "output/print/print_picture_source.h"

#include <QImage>

#include "core/picture/picture.h"
#include "output/print/print_run.h"

namespace tarveny {

PrintPictureResult PrintPictureSource::TakeImage(int32_t photo, QImage& image) {
    Picture picture;
    const PrintPictureResult result = Take(photo, picture);
    image = result == PrintPictureResult::Ready ? ImageOfPicture(picture) : QImage();
    return result;
}

}  // namespace tarveny
