/*
 * Reads item pictures through interchangeable readers and shows the outcome as a waiting text, a
 * picture or bare background. MakeLoadJob binds the item's reader to a request; the result comes
 * back through TakeLoadResult, which puts in the failed look where needed and passes it to
 * ShowImage. The loaded, failed and stale flags must agree with the picture, so ShowImage, Refresh
 * and ClearPicture set them before they notify the observer.
 */
#include "ui/lists/thumb_item.h"

#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

#include "core/files/path_names.h"
#include "core/picture/picture.h"
#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/lists/photo_thumbnails.h"

namespace tarveny {
namespace {

QImage PlaceholderImage() {
    // Loaded once, when the first placeholder is needed; later calls return a QImage that shares
    // the same pixels.
    static const QImage placeholder = [] {
        Picture picture;
        picture.LoadBitmapResource(kPlaceholderBitmapId);
        return ImageOfThumbPicture(picture);
    }();
    return placeholder;
}

}  // namespace

ThumbResult ReadPictureFile(const ThumbRequest& request, const std::atomic<bool>& /*cancelled*/) {
    Picture picture;
    PictureLoadOptions options;
    options.box = {request.box.width(), request.box.height()};
    ThumbResult result;
    result.failed = !picture.LoadFile(request.path, options);
    result.image = ImageOfThumbPicture(picture);
    // Marks the pixels as device pixels, so that 250 of them at ratio 2 count as 125 logical ones
    // when the picture is fitted.
    result.image.setDevicePixelRatio(request.devicePixelRatio);
    return result;
}

ThumbResult ReadPhotoFile(const ThumbRequest& request, const std::atomic<bool>& cancelled) {
    ThumbResult result;
    result.image = LoadPhotoThumbnail(request.path, request.box, cancelled);
    result.image.setDevicePixelRatio(request.devicePixelRatio);
    // The loader reports no separate status, so a null image is what marks the failure.
    result.failed = result.image.isNull();
    return result;
}

ThumbResult ReadNothing(const ThumbRequest& /*request*/, const std::atomic<bool>& /*cancelled*/) {
    ThumbResult nothing;
    // With failed left false the item becomes loaded with a null image, while Load returns false.
    nothing.read = false;
    return nothing;
}

ThumbReader ReadJpegBytes(std::span<const uint8_t> jpegBytes) {
    // Shared with the jobs that decode them, never changed.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(jpegBytes.begin(), jpegBytes.end());
    // The closure holds a shared pointer, so each job that copies the reader shares the bytes, and
    // they live until the last copy is gone. The request is ignored, which leaves the fitting to
    // the drawing.
    return [bytes](const ThumbRequest&, const std::atomic<bool>&) {
        ThumbResult result;
        Picture picture;
        result.failed = !picture.LoadJpegFromMemory(*bytes);
        result.image = ImageOfThumbPicture(picture);
        return result;
    };
}

CThumbItem::CThumbItem(std::string path, int32_t width, int32_t height, ThumbReader reader, FailedLook failedLook)
    : CThumbItemBase(width, height), path_(std::move(path)), reader_(std::move(reader)), failedLook_(failedLook) {}

LogFont CThumbItem::GetNormalFont() {
    return LogFont::Of("Verdana", 12, FW_THIN);
}

void CThumbItem::DrawCentredText(QPainter& painter, const PixelRect& cell, uint32_t back, const std::string& text) {
    PainterDC dc(&painter);
    dc.FillSolidRect(cell, back);
    dc.SelectLogFont(GetNormalFont());
    dc.SetBkColor(back);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(cell.left + (cell.right - cell.left) / 2, cell.top + (cell.bottom - cell.top) / 2, text);
}

QSize CThumbItem::PixelBox(double devicePixelRatio) const {
    return {static_cast<int>(std::lround(GetThumbWidth() * devicePixelRatio)),
            static_cast<int>(std::lround(GetThumbHeight() * devicePixelRatio))};
}

void CThumbItem::Draw(QPainter& painter, const PixelRect& cell, uint32_t back) {
    // Refresh leaves loaded_ set, so a stale item passes this test and goes on showing its old
    // picture.
    if (!loaded_) {
        DrawCentredText(painter, cell, back, "Reading...");
        return;
    }
    // Loaded without an image: an empty cell, or a failed item whose look is the background.
    if (picture_.GetImage().isNull()) {
        FillCell(painter, cell, back);
        return;
    }
    picture_.Draw(painter, cell);
}

std::string CThumbItem::GetCaption() const {
    return GetFileName(path_);
}

ThumbJob CThumbItem::MakeLoadJob(double devicePixelRatio) {
    // A failed item gets no further job until Refresh or ClearPicture resets the flag. Unload does
    // not, because KeepsPicture is true for a failed item.
    if (failed_ || !reader_) {
        return {};
    }
    // Everything is captured by value, so the item may change its path or be deleted while the job
    // runs.
    return [reader = reader_, request = ThumbRequest{path_, PixelBox(devicePixelRatio), devicePixelRatio}](
               const std::atomic<bool>& cancelled) { return reader(request, cancelled); };
}

void CThumbItem::TakeLoadResult(ThumbResult result) {
    if (result.failed) {
        result.image = failedLook_ == FailedLook::Placeholder ? PlaceholderImage() : QImage();
    }
    ShowImage(std::move(result.image), result.failed);
}

// Returns true even when the picture stays. KeepsPicture is virtual, so a derived item can hold on
// to its picture without overriding this method.
bool CThumbItem::Unload() {
    if (!KeepsPicture()) {
        ClearPicture();
    }
    return true;
}

void CThumbItem::ShowImage(QImage image, bool failed) {
    picture_.SetImage(std::move(image));
    loaded_ = true;
    failed_ = failed;
    stale_ = false;
    NotifyChanged();
}

void CThumbItem::Refresh() {
    // With the flag still set, MakeLoadJob would hand out no job and the changed source would not
    // be read.
    failed_ = false;
    stale_ = true;
    NewGeneration();
    NotifyChanged();
}

void CThumbItem::ClearPicture() {
    picture_.SetImage({});
    loaded_ = false;
    failed_ = false;
    stale_ = false;
    // Without a new generation, a job begun before the clearing would still pass for current and
    // could bring the dropped picture back.
    NewGeneration();
    NotifyChanged();
}

}  // namespace tarveny
