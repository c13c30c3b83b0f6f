#pragma once

// The Qt side of CDC, shared by the contexts of platform/drawing only.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <memory>

#include "platform/drawing/cdc.h"

namespace tarveny {

struct CDC::Impl {
    // A context over a bitmap of its own of that logical size, black, with pixelRatio
    // pixels to a logical pixel each way; without a surface when the size is below 1 × 1
    // or the bitmap cannot be allocated.
    static std::unique_ptr<Impl> OverNewBitmap(int32_t width, int32_t height, double pixelRatio = 1.0);
    // A context over someone else's active painter, whose state is saved now and restored
    // when the context ends; without a surface for a null or inactive painter.
    static std::unique_ptr<Impl> OverPainter(QPainter* painter);

    static QColor ToQColor(uint32_t color);
    static QRect ToQRect(const PixelRect& rect);

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // Logical coordinates to the painter's device coordinates: the viewport origin, then
    // whatever transform a borrowed painter had when the context was made.
    QTransform LogicalToDevice() const;
    // Logical coordinates to the pixels of a readable surface: LogicalToDevice, then the
    // surface's device pixel ratio.
    QTransform LogicalToPixels(const QImage& surface) const;
    // The device pixel ratio of what the context draws on; 1 without a surface.
    double PixelRatio() const;
    // The pixels behind the context when they can be read (a bitmap), else nullptr.
    const QImage* ReadableSurface() const;
    // Hands the viewport origin and the stretch mode to the painter.
    void ApplyState();

    // Declared before the painter, so that the painter ends before the bitmap goes.
    QImage bitmap;
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    bool borrowedPainter = false;
    QTransform baseTransform;
    PixelPoint origin;
    StretchMode stretchMode = StretchMode::ColorOnColor;
    CdcFont font;
    uint32_t textColor = 0x000000;
    uint32_t backgroundColor = 0xFFFFFF;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    // The parts of a LogFont that CdcFont does not hold, and TextOut's alignment.
    bool italic = false;
    bool underline = false;
    int32_t escapement = 0;
    uint32_t textAlign = 0;
    // Pens, brushes and shapes.
    Pen pen;
    Brush brush;
    RasterOp rasterOp = RasterOp::CopyPen;
    PixelPoint currentPosition;
};

}  // namespace tarveny
