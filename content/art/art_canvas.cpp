/*
 * Paints layered vector art onto a QImage and reads the result back as RGB pixels, JPEG or PNG.
 * The small converters turn colours, transforms, paths and paints into their Qt counterparts, and
 * Draw applies them layer by layer, so later layers cover earlier ones. DrawFitted only works out
 * a transform and hands over to Draw. Each drawing call opens its own QPainter on the shared
 * image, so what is read back holds everything drawn so far.
 */
#include "content/art/art_canvas.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include "core/picture/picture.h"

namespace tarveny {
namespace {

QColor ToQColor(ArtColor color) { return QColor(color.red, color.green, color.blue, color.alpha); }

QTransform ToQTransform(const ArtTransform& t) { return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty); }

QPointF ToQPoint(ArtPoint point) { return QPointF(point.x, point.y); }

QPainterPath ToQPath(const ArtPath& path) {
    QPainterPath result;
    // With the even-odd rule an inner contour cuts a hole whichever way it runs, so contours need
    // no reorientation here, unlike for SWF.
    result.setFillRule(Qt::OddEvenFill);
    for (const ArtContour& contour : path.Contours()) {
        result.moveTo(ToQPoint(contour.start));
        for (const ArtContour::Segment& segment : contour.segments) {
            if (segment.control) {
                result.quadTo(ToQPoint(*segment.control), ToQPoint(segment.to));
            } else {
                result.lineTo(ToQPoint(segment.to));
            }
        }
        // Closing explicitly makes the stroke join at the start point as well; an open subpath
        // would be filled but outlined with a gap.
        result.closeSubpath();
    }
    return result;
}

QBrush ToQBrush(const ArtPaint& paint) {
    if (paint.kind == ArtPaint::Kind::Solid) {
        return QBrush(ToQColor(paint.color));
    }
    // Both gradients live on the square -1..1 that the placement maps into the art.
    QGradient gradient = paint.kind == ArtPaint::Kind::Linear
                             ? QGradient(QLinearGradient(QPointF(-1, 0), QPointF(1, 0)))
                             : QGradient(QRadialGradient(QPointF(0, 0), 1.0));
    for (const ArtGradientStop& stop : paint.stops) {
        // Qt ignores stops outside 0..1, so a stray offset is pulled to the nearest end instead of
        // losing its colour.
        gradient.setColorAt(std::clamp(stop.offset, 0.0, 1.0), ToQColor(stop.color));
    }
    // Blended as the player blends the same art in a movie: straight colours, not premultiplied.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    QBrush brush(gradient);
    // The brush transform combines with the painter's own, so a gradient stays fixed to the art
    // however the art is placed on the canvas.
    brush.setTransform(ToQTransform(paint.placement));
    return brush;
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height, ArtColor background)
    : image_(std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied)) {
    // A new QImage holds uninitialized memory, so the fill has to come before any drawing.
    image_->fill(ToQColor(background));
}

// Defined here because the header only forward-declares QImage, and unique_ptr needs the complete
// type to delete it.
ArtCanvas::~ArtCanvas() = default;

int ArtCanvas::Width() const { return image_->width(); }

int ArtCanvas::Height() const { return image_->height(); }

void ArtCanvas::Draw(const VectorArt& art, const ArtTransform& transform) {
    QPainter painter(image_.get());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(ToQTransform(transform));
    for (const VectorArt::Layer& layer : art.Layers()) {
        // Brush and pen are both set for each layer, since the painter would otherwise carry the
        // previous layer's over.
        painter.setBrush(layer.fill ? ToQBrush(*layer.fill) : QBrush(Qt::NoBrush));
        if (layer.stroke) {
            // The width is in art pixels and scales with the transform; a width of 0 gives Qt's
            // cosmetic pen, one pixel wide at any scale.
            painter.setPen(QPen(ToQColor(layer.stroke->color), layer.stroke->width, Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.drawPath(ToQPath(layer.path));
    }
}

void ArtCanvas::DrawFitted(const VectorArt& art, double margin) {
    const ArtBounds bounds = art.Bounds();
    // Art without extent has no scale that fits it, so nothing is painted and the divisions below
    // never see zero.
    if (bounds.Width() <= 0 || bounds.Height() <= 0) {
        return;
    }
    // The tighter direction decides: art of 40 × 20 on a 100 × 100 canvas with margin 10 allows 80
    // / 40 = 2 and 80 / 20 = 4, so it is drawn at 2.
    const double scale = std::min((Width() - 2 * margin) / bounds.Width(),
                                  (Height() - 2 * margin) / bounds.Height());
    const ArtPoint center = bounds.Center();
    // The art's centre has to reach the origin before scaling; scaled first, the offset to its
    // centre would grow too and the art would land off centre.
    Draw(art, ArtTransform::Translate(-center.x, -center.y)
                  .Then(ArtTransform::Scale(scale))
                  .Then(ArtTransform::Translate(Width() / 2.0, Height() / 2.0)));
}

void ArtCanvas::DrawCanvas(const ArtCanvas& other, int left, int top) {
    QPainter painter(image_.get());
    painter.drawImage(left, top, *other.image_);
}

void CopyImageToPicture(const QImage& image, Picture& picture) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::size_t>(rgb.width());
    std::vector<uint8_t> pixels(width * 3 * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        // QImage pads each row to a multiple of four bytes, so rows are copied one by one: 3
        // pixels take 9 bytes here but 12 in the image.
        std::copy_n(rgb.constScanLine(y), width * 3, pixels.begin() + static_cast<std::ptrdiff_t>(y * width * 3));
    }
    picture.SetPixels(std::move(pixels), rgb.width(), rgb.height());
}

void ArtCanvas::CopyTo(Picture& picture) const { CopyImageToPicture(*image_, picture); }

std::vector<uint8_t> ArtCanvas::EncodeJpeg(int quality) const {
    Picture picture;
    CopyTo(picture);
    return picture.EncodeJpeg(quality);
}

bool ArtCanvas::SavePng(const std::string& path) const {
    // The format is named, so the file is a PNG whatever the path's extension; false means that it
    // could not be written.
    return image_->save(QString::fromStdString(path), "PNG");
}

uint32_t ArtCanvas::PixelAt(int x, int y) const {
    // The mask drops the alpha byte that Qt keeps on top. The position must lie inside the image.
    return image_->pixel(x, y) & 0xFFFFFFu;
}

}  // namespace tarveny
