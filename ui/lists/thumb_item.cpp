#include "ui/lists/thumb_item.h"

#include "core/files/path_names.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"

namespace tarveny {

PixelRect FitPictureIntoCell(const PixelRect& cell, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const int32_t cellWidth = cell.right - cell.left;
    const int32_t cellHeight = cell.bottom - cell.top;
    // In double, so that a ratio such as 105 / 50 gives back 105 whole pixels.
    const double scale = std::min(static_cast<double>(cellWidth) / width, static_cast<double>(cellHeight) / height);
    const auto w = static_cast<int32_t>(width * scale);
    const auto h = static_cast<int32_t>(height * scale);
    const int32_t left = cell.left + (cellWidth - w) / 2;
    const int32_t top = cell.top + (cellHeight - h) / 2;
    return {left, top, left + w - 1, top + h - 1};
}

CThumbItem::CThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItemBase(width, height), path_(std::move(path)) {}

CThumbItem::~CThumbItem() = default;

LogFont CThumbItem::GetNormalFont() {
    return LogFont::Of("Verdana", 12, FW_THIN);
}

void CThumbItem::DrawCentredText(CDC& dc, const PixelRect& cell, uint32_t back,
                                 const std::string& text) {
    dc.FillSolidRect(cell, back);
    dc.SelectLogFont(GetNormalFont());
    dc.SetBkColor(back);
    const uint32_t oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(cell.left + (cell.right - cell.left) / 2, cell.top + (cell.bottom - cell.top) / 2, text);
    dc.SetTextAlign(oldAlign);
}

PixelRect CThumbItem::CacheRect(const Picture& picture) const {
    return {0, 0, picture.GetWidth(), picture.GetHeight()};
}

void CThumbItem::RenderPicture(CDC& cache, const Picture& picture, uint32_t /*back*/) {
    picture.Draw(cache, CacheRect(picture), MakeColorRef(255, 255, 255), DrawFit::ShrinkToFit);
}

void CThumbItem::Draw(CDC& dc, const PixelRect& cell, uint32_t back) {
    std::lock_guard lock(Mutex());
    if (!loaded_) {
        DrawCentredText(dc, cell, back, StatusText());
        return;
    }
    if (dirty_) {
        cache_.reset();
        if (picture_.HasPixels()) {
            cache_ = std::make_unique<CMemDC>(&dc, CacheRect(picture_), CopyBack::Never);
            cache_->FillSolidRect(cache_->GetRect(), CacheBackground(back));
            RenderPicture(*cache_, picture_, back);
        }
        dirty_ = false;
    }
    if (cache_ == nullptr || cache_->GetRect().IsEmpty()) {
        dc.FillSolidRect(cell, back);
        return;
    }
    const PixelRect target = FitPictureIntoCell(cell, cache_->GetRect().Width(), cache_->GetRect().Height());
    const StretchMode oldMode = dc.SetStretchMode(StretchMode::ColorOnColor);
    cache_->StretchTo(dc, target);
    dc.SetStretchMode(oldMode);
}

std::string CThumbItem::GetPath() const {
    std::lock_guard lock(Mutex());
    return path_;
}

std::string CThumbItem::GetCaption() const {
    return GetFileName(GetPath());
}

bool CThumbItem::IsLoaded() const {
    std::lock_guard lock(Mutex());
    return loaded_;
}

bool CThumbItem::IsFailed() const {
    std::lock_guard lock(Mutex());
    return failed_;
}

bool CThumbItem::Load() {
    {
        std::lock_guard lock(Mutex());
        if (failed_) {
            return true;
        }
        loaded_ = false;
    }
    Picture picture;
    const bool read = ReadPicture(picture);
    if (!read) {
        MakeFailedPicture(picture);
    }
    Publish(picture, !read);
    return read;
}

void CThumbItem::MakeFailedPicture(Picture& picture) const {
    picture.LoadBitmapResource(kPlaceholderBitmapId);
}

bool CThumbItem::ReadPicture(Picture& picture) {
    PictureLoadOptions options;
    options.box = {GetThumbWidth(), GetThumbHeight()};
    return picture.LoadFile(GetPath(), options);
}

bool CThumbItem::Unload() {
    std::lock_guard lock(Mutex());
    if (KeepsPicture()) {
        return true;
    }
    picture_.Clear();
    loaded_ = false;
    dirty_ = true;
    return true;
}

void CThumbItem::Publish(const Picture& picture, bool failed, FrameCopy frames) {
    std::lock_guard lock(Mutex());
    picture_.CopyFrom(picture, frames);
    loaded_ = true;
    dirty_ = true;
    failed_ = failed;
}

void CThumbItem::ClearPicture() {
    std::lock_guard lock(Mutex());
    picture_.Clear();
    loaded_ = false;
    failed_ = false;
    dirty_ = true;
}

void CThumbItem::MarkDirty() {
    std::lock_guard lock(Mutex());
    dirty_ = true;
}

void CThumbItem::SetPathLocked(std::string path) {
    std::lock_guard lock(Mutex());
    path_ = std::move(path);
}

}  // namespace tarveny
