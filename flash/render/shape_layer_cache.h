#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <unordered_map>

#include "flash/movie/shape_character.h"
#include "flash/render/render_list.h"
#include "flash/render/shape_path_cache.h"

namespace tarveny {

// Shapes drawn the same way frame after frame (a template's scenery, a turned photo that
// stands still) kept as layers in the image's pixels: drawn once into a transparent image
// and then blended in, rather than their curves, gradients and turned bitmaps rasterised
// again for every frame. Only shapes that cost more to rasterise than to blend are kept
// (IsWorthALayer); a shape gets its layer in the second frame in a row that draws it with
// the same transform and colour, and a layer that a frame does not draw is dropped when
// that frame ends, so what is kept is what is on screen.
class ShapeLayerCache {
public:
    // A layer: the shape's pixels (premultiplied) and where its top left corner goes.
    struct Layer {
        QImage image;
        QPoint origin;
    };
    // What the cache knows of one way of drawing a shape.
    struct Entry {
        const ShapeCharacter* shape = nullptr;
        RenderTransform transform;
        ColorTransform color;
        Layer layer;  // null image until made
        bool drawnThisFrame = false;
        bool drawnLastFrame = false;
    };

    // Many path elements, or a fill worked out pixel by pixel through its transform (a
    // bitmap scaled or turned, a radial gradient, a turned linear one); `transform` takes
    // the shape's twips to the image's pixels.
    static bool IsWorthALayer(const ShapeCharacter& shape, const ShapePaths& paths, const QTransform& transform);

    // Starts a frame drawn into an image of that size (a new size drops every layer).
    void BeginFrame(QSize imageSize);
    // The entry of the command, made when new, marked as drawn in this frame.
    Entry& Note(const DrawShapeCommand& command);
    // Whether a layer of that many pixels fits in what the layers may take together (four
    // images' worth); counts it when it does.
    bool Reserve(int64_t pixels);
    // Drops the entries and layers this frame did not draw.
    void EndFrame();
    void Clear();

private:
    std::unordered_multimap<const ShapeCharacter*, Entry> entries_;
    QSize imageSize_;
    int64_t layerPixels_ = 0;
};

}  // namespace tarveny
