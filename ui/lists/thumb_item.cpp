#include "ui/lists/thumb_item.h"

#include <QPainter>

#include <cmath>

#include "core/files/path_names.h"
#include "core/picture/picture.h"
#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"

namespace tarveny {

QImage PlaceholderImage() {
    static const QImage placeholder = [] {
        Picture picture;
        picture.LoadBitmapResource(kPlaceholderBitmapId);
        return ImageOfThumbPicture(picture);
    }();
    return placeholder;
}

CThumbItem::CThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItemBase(width, height), path_(std::move(path)) {}

CThumbItem::~CThumbItem() = default;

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

QImage CThumbItem::FailedImage() const {
    return PlaceholderImage();
}

void CThumbItem::Draw(QPainter& painter, const PixelRect& cell, uint32_t back) {
    if (!loaded_) {
        DrawCentredText(painter, cell, back, StatusText());
        return;
    }
    if (picture_.IsNull()) {
        FillCell(painter, cell, back);
        return;
    }
    picture_.Draw(painter, cell);
}

std::string CThumbItem::GetCaption() const {
    return GetFileName(path_);
}

ThumbJob CThumbItem::MakeLoadJob(double devicePixelRatio) {
    if (failed_) {
        return {};
    }
    return [path = path_, box = PixelBox(devicePixelRatio), devicePixelRatio](const std::atomic<bool>&) {
        Picture picture;
        PictureLoadOptions options;
        options.box = {box.width(), box.height()};
        ThumbResult result;
        result.failed = !picture.LoadFile(path, options);
        result.image = ImageOfThumbPicture(picture);
        result.image.setDevicePixelRatio(devicePixelRatio);
        return result;
    };
}

void CThumbItem::TakeLoadResult(ThumbResult result) {
    ShowImage(result.failed ? FailedImage() : std::move(result.image), result.failed);
}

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
    NewGeneration();
    NotifyChanged();
}

}  // namespace tarveny
