#include "flash/render/shape_layer_cache.h"

namespace tarveny {
namespace {

// From this many path elements (moves, lines and curves over all fills and lines) a
// shape is slower to rasterise than its layer is to blend.
constexpr int kLayerPathElements = 24;
// The layers together may hold this many images' worth of pixels.
constexpr int64_t kLayerImages = 4;

bool IsSameTransform(const RenderTransform& left, const RenderTransform& right) {
    return left.a == right.a && left.b == right.b && left.c == right.c && left.d == right.d &&
           left.tx == right.tx && left.ty == right.ty;
}

QTransform QtTransformOfMatrix(const SwfMatrix& matrix) {
    const RenderTransform t = RenderTransform::From(matrix);
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

// A fill whose every pixel is worked out through the fill's transform: a bitmap resampled
// (scaled or turned), a radial gradient (a square root a pixel), a turned linear gradient.
// Blending a layer in costs less.
bool IsComputedPerPixel(const ShapeFillStyle& style, const QTransform& transform) {
    const QTransform::TransformationType type = (QtTransformOfMatrix(style.matrix) * transform).type();
    if (IsBitmapFill(style.type)) {
        return type > QTransform::TxTranslate;
    }
    if (style.type == SwfFillType::LinearGradient) {
        return type > QTransform::TxScale;
    }
    return IsGradientFill(style.type);
}

}  // namespace

bool ShapeLayerCache::IsWorthALayer(const ShapeCharacter& shape, const ShapePaths& paths,
                                    const QTransform& transform) {
    int elements = 0;
    for (std::size_t groupIndex = 0; groupIndex < paths.groups.size(); ++groupIndex) {
        const ShapePaths::Group& group = paths.groups[groupIndex];
        for (const QPainterPath& path : group.fills) {
            elements += path.elementCount();
        }
        for (const QPainterPath& path : group.lines) {
            elements += path.elementCount();
        }
        const ShapeGroup& styles = shape.groups[groupIndex];
        for (const ShapeFill& fill : styles.fills) {
            if (IsComputedPerPixel(styles.fillStyles[fill.styleIndex], transform)) {
                return true;
            }
        }
    }
    return elements >= kLayerPathElements;
}

void ShapeLayerCache::BeginFrame(QSize imageSize) {
    if (imageSize != imageSize_) {
        Clear();
        imageSize_ = imageSize;
    }
}

ShapeLayerCache::Entry& ShapeLayerCache::Note(const DrawShapeCommand& command) {
    const auto [first, last] = entries_.equal_range(command.shape);
    for (auto it = first; it != last; ++it) {
        Entry& entry = it->second;
        if (IsSameTransform(entry.transform, command.transform) && entry.color == command.color) {
            entry.drawnThisFrame = true;
            return entry;
        }
    }
    Entry entry{.shape = command.shape, .transform = command.transform, .color = command.color};
    entry.drawnThisFrame = true;
    return entries_.emplace(command.shape, std::move(entry))->second;
}

bool ShapeLayerCache::Reserve(int64_t pixels) {
    const int64_t budget = kLayerImages * imageSize_.width() * imageSize_.height();
    if (layerPixels_ + pixels > budget) {
        return false;
    }
    layerPixels_ += pixels;
    return true;
}

void ShapeLayerCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (!entry.drawnThisFrame) {
            const QImage& image = entry.layer.image;
            layerPixels_ -= int64_t{image.width()} * image.height();
            it = entries_.erase(it);
            continue;
        }
        entry.drawnLastFrame = true;
        entry.drawnThisFrame = false;
        ++it;
    }
}

void ShapeLayerCache::Clear() {
    entries_.clear();
    layerPixels_ = 0;
}

}  // namespace tarveny
