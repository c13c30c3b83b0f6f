#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "flash/movie/movie_model.h"
#include "flash/render/bitmap_image_cache.h"
#include "flash/render/edit_text_layout.h"
#include "flash/render/morph_shape_cache.h"
#include "flash/render/render_list.h"
#include "flash/render/shape_layer_cache.h"
#include "flash/render/shape_path_cache.h"

namespace tarveny {

// The caches a backend draws from, kept for one movie between frames.
struct RenderCaches {
    ShapePathCache shapes;
    BitmapImageCache bitmaps;
    EditTextLayoutCache texts;
    ShapeLayerCache layers;
    MorphShapeCache morphs;
};

// Carries a render list out with QPainter, anti-aliased, into an image of the view's
// size: the background over the whole image, the stage clipped to its view rectangle.
class PainterBackend {
public:
    PainterBackend(const MovieModel& model, RenderCaches& caches) : model_(model), caches_(caches) {}

    void Draw(const RenderList& list, QImage& image);

private:
    void Execute(const RenderCommand& command);
    void DrawShape(const DrawShapeCommand& command);
    void DrawShapePaths(const DrawShapeCommand& command, const ShapePaths& paths, const QTransform& transform);
    // Blends the shape's layer in, made now when the shape earns one; false when it is to
    // be drawn directly.
    bool DrawShapeLayer(const DrawShapeCommand& command, const ShapePaths& paths, const QTransform& transform);
    // The shape drawn alone into a transparent layer over the pixels it covers in the
    // image; a null image when it covers none or the layers' budget is spent.
    ShapeLayerCache::Layer MakeLayer(const DrawShapeCommand& command, const ShapePaths& paths,
                                     const QTransform& transform);
    void FillBitmap(const QPainterPath& path, const ShapeFillStyle& style, const ColorTransform& color);
    void FillClippedBitmapBeyondItsEdges(const QPainterPath& path, const QImage& image,
                                         const QTransform& bitmapToShape);
    void StrokeLine(const QPainterPath& path, const ShapeLineStyle& style, const ColorTransform& color,
                    const QTransform& transform);
    void DrawStaticText(const DrawStaticTextCommand& command);
    void DrawEditText(const DrawEditTextCommand& command);
    void DrawEditTextGlyphs(const EditTextLayout& layout, const QColor& color);
    void AddToMask(const QPainterPath& deviceArea);

    const MovieModel& model_;
    RenderCaches& caches_;
    QPainter* painter_ = nullptr;
    QRect imageRect_;
    bool collectingMask_ = false;
    QPainterPath mask_;
};

}  // namespace tarveny
