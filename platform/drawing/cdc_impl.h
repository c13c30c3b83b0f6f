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
    // A context over a bitmap of its own of that size, black; without a surface when the
    // size is below 1 × 1 or the bitmap cannot be allocated.
    static std::unique_ptr<Impl> OverNewBitmap(int32_t width, int32_t height);
    // A context over someone else's active painter, whose state is saved now and restored
    // when the context ends; without a surface for a null or inactive painter.
    static std::unique_ptr<Impl> OverPainter(QPainter* painter);

    static QColor ToQColor(uint32_t color);
    static QRect ToQRect(const PixelRect& rect);

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // Logical coordinates to the surface's pixels: the viewport origin, then whatever
    // transform a borrowed painter had when the context was made.
    QTransform LogicalToDevice() const;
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
};

}  // namespace tarveny
