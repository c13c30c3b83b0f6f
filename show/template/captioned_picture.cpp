/*
 * Makes the thumbnail and the stored record of one choice in a picture list. A file is loaded,
 * shrunk and centred in a local picture, which reaches the member only after the last step that
 * can fail. One archive routine serves both saving and loading.
 */
#include "show/template/captioned_picture.h"

#include "core/archive/archive.h"
#include "media/picture/canvas.h"
#include "media/picture/resampling.h"

namespace tarveny {
namespace {

constexpr int32_t kCaptionedPictureRecordVersion = 1;
constexpr int32_t kCaptionedPictureJpegQuality = 100;
constexpr Rgb kCaptionedPictureCanvas{255, 255, 255};

}  // namespace

CaptionedPicture::CaptionedPicture() = default;

CaptionedPicture::CaptionedPicture(const CaptionedPicture& other)
    : name_(other.name_), value_(other.value_) {
    picture_.CopyFrom(other.picture_, FrameCopy::CurrentOnly);
}

bool CaptionedPicture::LoadPictureFile(const std::string& path) {
    Picture loaded;
    if (!loaded.LoadFile(path, {.frames = FrameSelection::FirstOnly})) {
        return false;
    }
    // A picture that already fits is refused by the resampler and stays at its size.
    ResampleNearest(loaded, kThumbnailWidth, kThumbnailHeight, AspectRatio::Kept,
                    Enlarging::Refused);
    // A 204 x 100 file is halved to 102 x 50 above, so 35 rows of white fill the rest of the 85.
    if (!CenterOnCanvas(loaded, kThumbnailWidth, kThumbnailHeight, kCaptionedPictureCanvas)) {
        return false;
    }
    picture_.CopyFrom(loaded, FrameCopy::CurrentOnly);
    return true;
}

void CaptionedPicture::Serialize(Archive& archive) {
    int32_t version = kCaptionedPictureRecordVersion;
    // These transfers run in both directions, so their order is the record's layout.
    archive.Transfer(version);
    archive.Transfer(name_);
    archive.Transfer(value_);
    if (archive.IsStoring()) {
        archive.WriteByteArray(picture_.EncodeJpeg(kCaptionedPictureJpegQuality));
        return;
    }
    const std::vector<uint8_t> jpeg = archive.ReadByteArray();
    // Clearing keeps a picture from before the read from outliving a record that holds none.
    if (jpeg.empty() || !picture_.LoadJpegFromMemory(jpeg)) {
        picture_.Clear();
    }
}

}  // namespace tarveny
