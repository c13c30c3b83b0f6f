/*
 * Draws rectangles and RGB pictures, copies between contexts and reads pixels back, all through a
 * QPainter. The painter either belongs to the context and paints its own bitmap, or is borrowed
 * from a caller. Origin and stretch mode are kept in Impl and reach the painter through
 * ApplyState, so code that changes them has to call it. Painting uses logical coordinates, while
 * reading goes through ReadableSurface and LogicalToPixels to find the real pixels of an image. A
 * context without a painter keeps its settings but draws nothing.
 */
#include "platform/drawing/cdc.h"

#include <QBrush>
#include <QColor>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/drawing/cdc_impl.h"

namespace tarveny {
namespace {

// Red goes into the low byte, the reverse of QRgb: pure red gives 0x0000FF. Alpha is dropped, so
// the largest result is 0xFFFFFF and no real pixel can equal kInvalidColor.
uint32_t ToColorValue(QRgb pixel) {
    return static_cast<uint32_t>(qRed(pixel)) | (static_cast<uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<uint32_t>(qBlue(pixel)) << 16);
}

// A read-only view of the caller's RGB rows, without copying them; nothing for a size
// below 1 × 1 or a block shorter than the rows.
std::optional<QImage> ViewOfRgbRows(std::span<const uint8_t> rgb, int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        return std::nullopt;
    }
    const int64_t rowLength = static_cast<int64_t>(width) * 3;
    // Counted in 64 bits, since 50000 × 50000 pixels need 7.5 billion bytes, more than 32 bits
    // hold.
    if (static_cast<uint64_t>(rowLength) * static_cast<uint64_t>(height) > rgb.size()) {
        return std::nullopt;
    }
    // The row length is passed because QImage otherwise expects rows padded to 4 bytes: 5 pixels
    // take 15 bytes here, not 16. The view points into the caller's bytes, so it must not outlive
    // them.
    QImage view(rgb.data(), width, height, static_cast<qsizetype>(rowLength),
                QImage::Format_RGB888);
    if (view.isNull()) {
        return std::nullopt;
    }
    return view;
}

}  // namespace

QColor CDC::Impl::ToQColor(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QRect CDC::Impl::ToQRect(const PixelRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Undoes the save() of OverPainter, so a borrowed painter has to outlive the context.
CDC::Impl::~Impl() {
    if (borrowedPainter) {
        painter->restore();
    }
}

// Does not return null: on failure the Impl simply has no painter, which HasSurface reports.
std::unique_ptr<CDC::Impl> CDC::Impl::OverNewBitmap(int32_t width, int32_t height, double pixelRatio) {
    auto impl = std::make_unique<Impl>();
    if (width < 1 || height < 1) {
        return impl;
    }
    const double ratio = pixelRatio > 1.0 ? pixelRatio : 1.0;
    // Rounded up so that the last logical pixel is fully covered: 101 at ratio 1.5 needs 151.5
    // pixels and gets 152.
    impl->bitmap = QImage(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                          QImage::Format_RGB32);
    if (impl->bitmap.isNull()) {
        return impl;
    }
    // The ratio is set before the painter begins, so that logical coordinates are scaled from the
    // start. The fill is needed because a new QImage has undefined contents.
    impl->bitmap.setDevicePixelRatio(ratio);
    impl->bitmap.fill(Qt::black);
    impl->ownPainter = std::make_unique<QPainter>();
    if (impl->ownPainter->begin(&impl->bitmap)) {
        impl->painter = impl->ownPainter.get();
        impl->ApplyState();
    }
    return impl;
}

std::unique_ptr<CDC::Impl> CDC::Impl::OverPainter(QPainter* painter) {
    auto impl = std::make_unique<Impl>();
    if (painter == nullptr || !painter->isActive()) {
        return impl;
    }
    // Saved before ApplyState changes the transform and hints, so that the destructor can give the
    // painter back as it was.
    painter->save();
    impl->painter = painter;
    impl->borrowedPainter = true;
    impl->baseTransform = painter->transform();
    impl->ApplyState();
    return impl;
}

// The left factor applies first: the origin shifts the point, then the borrowed painter's own
// transform places it. With origin (5, 5) and a base shifted by (100, 0), logical (0, 0) lands on
// (105, 5).
QTransform CDC::Impl::LogicalToDevice() const {
    return QTransform::fromTranslate(origin.x, origin.y) * baseTransform;
}

// A painter applies the device pixel ratio by itself, but direct access to a QImage counts real
// pixels. At ratio 2 and without any shift, logical (3, 4) is pixel (6, 8).
QTransform CDC::Impl::LogicalToPixels(const QImage& surface) const {
    const double ratio = surface.devicePixelRatio();
    return LogicalToDevice() * QTransform::fromScale(ratio, ratio);
}

double CDC::Impl::PixelRatio() const {
    if (painter == nullptr) {
        return 1.0;
    }
    if (!bitmap.isNull()) {
        return bitmap.devicePixelRatio();
    }
    const QPaintDevice* device = painter->device();
    return device != nullptr ? device->devicePixelRatio() : 1.0;
}

const QImage* CDC::Impl::ReadableSurface() const {
    if (painter == nullptr) {
        return nullptr;
    }
    if (!bitmap.isNull()) {
        return &bitmap;
    }
    // A borrowed painter may paint a widget, whose pixels cannot be read; the type check has to
    // come before the cast to QImage.
    QPaintDevice* device = painter->device();
    return device != nullptr && device->devType() == QInternal::Image
               ? static_cast<const QImage*>(device)
               : nullptr;
}

// Needs a painter, so the setters check HasSurface first. setTransform replaces the old transform
// rather than adding to it, so repeated calls do not add up.
void CDC::Impl::ApplyState() {
    painter->setTransform(LogicalToDevice());
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, stretchMode == StretchMode::Halftone);
}

CDC::CDC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CDC::~CDC() = default;

double CDC::DevicePixelRatio() const {
    return impl_->PixelRatio();
}

bool CDC::HasSurface() const {
    return impl_->painter != nullptr;
}

PixelPoint CDC::SetViewportOrigin(PixelPoint origin) {
    // Stored even without a surface, so the getter still returns what was set.
    const PixelPoint previous = std::exchange(impl_->origin, origin);
    if (HasSurface()) {
        impl_->ApplyState();
    }
    return previous;
}

PixelPoint CDC::GetViewportOrigin() const {
    return impl_->origin;
}

StretchMode CDC::SetStretchMode(StretchMode mode) {
    const StretchMode previous = std::exchange(impl_->stretchMode, mode);
    if (HasSurface()) {
        impl_->ApplyState();
    }
    return previous;
}

StretchMode CDC::GetStretchMode() const {
    return impl_->stretchMode;
}

void CDC::FillSolidRect(const PixelRect& rect, uint32_t color) {
    if (HasSurface() && !rect.IsEmpty()) {
        impl_->painter->fillRect(Impl::ToQRect(rect), Impl::ToQColor(color));
    }
}

// Right and bottom are exclusive: a rectangle from 0 to 10 paints columns 0 and 9. The four strips
// overlap at the corners, which does not show as they have one colour; FillSolidRect deals with a
// missing surface.
void CDC::FrameRect(const PixelRect& rect, uint32_t color) {
    if (rect.IsEmpty()) {
        return;
    }
    const int32_t lastColumn = rect.right - 1;
    const int32_t lastRow = rect.bottom - 1;
    FillSolidRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillSolidRect({rect.left, lastRow, rect.right, rect.bottom}, color);
    FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    FillSolidRect({lastColumn, rect.top, rect.right, rect.bottom}, color);
}

bool CDC::StretchRgbRows(const PixelRect& destination, std::span<const uint8_t> rgb, int32_t width,
                         int32_t height) {
    const std::optional<QImage> picture = ViewOfRgbRows(rgb, width, height);
    // The picture is checked before the rectangle, so bad rows give false even when the rectangle
    // is empty.
    if (!HasSurface() || !picture) {
        return false;
    }
    if (!destination.IsEmpty()) {
        impl_->painter->drawImage(Impl::ToQRect(destination), *picture);
    }
    return true;
}

bool CDC::TransparentRgbRows(const PixelRect& destination, std::span<const uint8_t> rgb, int32_t width,
                             int32_t height, uint32_t transparentColor) {
    const std::optional<QImage> picture = ViewOfRgbRows(rgb, width, height);
    if (!HasSurface() || !picture) {
        return false;
    }
    if (destination.IsEmpty()) {
        return true;
    }
    // The conversion makes a copy, so the caller's rows are not written to. It gives the pixels
    // full alpha, as the key has, so whole values can be compared; a match becomes 0, fully
    // transparent. This happens before any scaling, while the colours are still exact.
    QImage keyed = picture->convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Impl::ToQColor(transparentColor).rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (row[x] == key) {
                row[x] = 0;
            }
        }
    }
    impl_->painter->drawImage(Impl::ToQRect(destination), keyed);
    return true;
}

bool CDC::TileRgbRows(const PixelRect& area, std::span<const uint8_t> rgb, int32_t width,
                      int32_t height) {
    const std::optional<QImage> picture = ViewOfRgbRows(rgb, width, height);
    if (!HasSurface() || !picture) {
        return false;
    }
    if (!area.IsEmpty()) {
        QBrush pattern(*picture);
        // A brush pattern starts at logical (0, 0), not at the area. For a picture 20 wide and an
        // area starting at column 30, the area would begin in the middle of a copy without this
        // shift.
        pattern.setTransform(QTransform::fromTranslate(area.left, area.top));
        impl_->painter->fillRect(Impl::ToQRect(area), pattern);
    }
    return true;
}

bool CDC::BitBlt(const PixelRect& destination, const CDC& source, PixelPoint sourceTopLeft) {
    return StretchBlt(destination, source,
                      PixelRect::FromSize(sourceTopLeft.x, sourceTopLeft.y, destination.Width(),
                                          destination.Height()));
}

bool CDC::ReadRgbRows(const PixelRect& rect, std::vector<uint8_t>& out) const {
    const QImage* surface = impl_->ReadableSurface();
    if (surface == nullptr || rect.IsEmpty()) {
        return false;
    }
    // The surface's pixels under the logical rectangle, read at the rectangle's own size.
    const QRect onSurface = impl_->LogicalToPixels(*surface).mapRect(Impl::ToQRect(rect));
    QImage part(rect.Width(), rect.Height(), QImage::Format_RGB888);
    // Whatever the surface does not cover keeps this black.
    part.fill(Qt::black);
    {
        // The inner block ends the painter before the rows of its image are read. The painter is a
        // fresh one, so this context's stretch mode has no effect on reading.
        QPainter painter(&part);
        painter.drawImage(QRect(0, 0, rect.Width(), rect.Height()), *surface, onSurface);
    }
    const auto rowBytes = static_cast<std::size_t>(rect.Width()) * 3;
    out.resize(rowBytes * static_cast<std::size_t>(rect.Height()));
    // Copied row by row because QImage pads its rows to 4 bytes, while the result has none: at
    // width 5, 15 of 16 bytes are taken.
    for (int32_t y = 0; y < rect.Height(); ++y) {
        std::copy_n(part.constScanLine(y), rowBytes, out.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    return true;
}

bool CDC::StretchBlt(const PixelRect& destination, const CDC& source, const PixelRect& sourceRect) {
    const QImage* sourceImage = source.impl_->ReadableSurface();
    if (!HasSurface() || sourceImage == nullptr || sourceRect.IsEmpty()) {
        return false;
    }
    if (destination.IsEmpty()) {
        return true;
    }
    const QRectF target = Impl::ToQRect(destination);
    // Uses the source's own origin and pixel ratio, which may differ from those of this context.
    const QRect onSource = source.impl_->LogicalToPixels(*sourceImage).mapRect(Impl::ToQRect(sourceRect));
    const QRect readable = onSource.intersected(sourceImage->rect());
    // A source rectangle wholly off its surface counts as success with nothing drawn.
    if (readable.isEmpty()) {
        return true;
    }
    // Only the readable part is drawn, onto the matching part of the target; QPainter
    // would take an empty source as "the whole image".
    const double scaleX = target.width() / onSource.width();
    const double scaleY = target.height() / onSource.height();
    // Source columns -5 to 15 onto a target 40 wide at 100 give scale 2: the 15 readable columns
    // are drawn from 110 on, 30 wide, and the target's first 10 columns stay as they are.
    const QRectF part(target.x() + (readable.x() - onSource.x()) * scaleX,
                      target.y() + (readable.y() - onSource.y()) * scaleY,
                      readable.width() * scaleX, readable.height() * scaleY);
    if (static_cast<const QPaintDevice*>(sourceImage) == impl_->painter->device()) {
        // Reading the surface being painted: copy first, as the rectangles may overlap.
        impl_->painter->drawImage(part, sourceImage->copy(readable));
    } else {
        impl_->painter->drawImage(part, *sourceImage, readable);
    }
    return true;
}

uint32_t CDC::GetPixel(int32_t x, int32_t y) const {
    const QImage* surface = impl_->ReadableSurface();
    if (surface == nullptr) {
        return kInvalidColor;
    }
    const QPointF mapped = impl_->LogicalToPixels(*surface).map(QPointF(x, y));
    // Rounded down, not towards zero: -0.5 has to become -1, outside the surface, where a plain
    // cast would give column 0.
    const QPoint onSurface(static_cast<int>(std::floor(mapped.x())), static_cast<int>(std::floor(mapped.y())));
    return surface->valid(onSurface) ? ToColorValue(surface->pixel(onSurface)) : kInvalidColor;
}

}  // namespace tarveny
