/*
 * Turns a finished render list into pixels with a single QPainter. Draw prepares the image and
 * passes the commands in order to Execute, which picks the handler for a shape, a text or a mask
 * step. The handlers share painter_, the current target, and collectingMask_: while that is set,
 * shapes and texts add their outlines to mask_ instead of painting. A mask's end saves the painter
 * and its pop restores it, so the two must come in pairs. Paths, images, layouts and layers come
 * from the caches handed in, which outlive the backend's frame.
 */
#include "flash/render/painter_backend.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarveny {
namespace {

// Gradients are defined on a square of ±16384 twips that their matrix places.
constexpr double kGradientHalfSize = 16384;

// Both sides use the same order: x' = a*x + c*y + tx and y' = b*x + d*y + ty. In Qt's products the
// left factor is applied first, the reverse of how After reads.
QTransform QtTransformOf(const RenderTransform& t) {
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

QTransform QtTransformOf(const SwfMatrix& matrix) {
    return QtTransformOf(RenderTransform::From(matrix));
}

QColor QtColorOf(SwfRgba color) {
    return QColor(color.red, color.green, color.blue, color.alpha);
}

// Takes 0xRRGGBB and gives an opaque colour: 0xFF8000 becomes red 255, green 128, blue 0. Bits
// above the low 24 are ignored.
QColor QtColorOf(uint32_t rgb) {
    return QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// The colour transform is applied to the stops, so the blend runs between colours that are already
// transformed. A stop's ratio of 0 to 255 becomes Qt's 0 to 1: 51 lands at 0.2.
QBrush GradientBrush(const ShapeFillStyle& style, const ColorTransform& color) {
    QGradientStops stops;
    for (const GradientStop& stop : style.stops) {
        stops.append({stop.ratio / 255.0, QtColorOf(color.Apply(stop.color))});
    }
    // Stops blend their straight components, as movies were made to show: halfway from
    // opaque black to transparent white lies a half-transparent grey, where blending
    // premultiplied colours (Qt's default) gives a half-transparent black and darkens
    // every fade to transparency.
    QBrush brush;
    if (style.type == SwfFillType::LinearGradient) {
        QLinearGradient gradient(-kGradientHalfSize, 0, kGradientHalfSize, 0);
        gradient.setStops(stops);
        gradient.setInterpolationMode(QGradient::ComponentInterpolation);
        brush = QBrush(gradient);
    } else {
        // The focal point is a fraction of the radius along x: 0 is the centre, 0.5 lies 8192 to
        // its right and 1 is on the rim. The clamp keeps it within the circle.
        QRadialGradient gradient(QPointF(0, 0), kGradientHalfSize,
                                 QPointF(std::clamp(style.focalPoint, -1.0, 1.0) * kGradientHalfSize, 0));
        gradient.setStops(stops);
        gradient.setInterpolationMode(QGradient::ComponentInterpolation);
        brush = QBrush(gradient);
    }
    // The gradient is laid out in its own square; this places it in the shape's coordinates, and
    // the painter's transform then takes it on to pixels.
    brush.setTransform(QtTransformOf(style.matrix));
    return brush;
}

// The rectangle of a path that is one closed axis-aligned rectangle.
std::optional<QRectF> RectangleOf(const QPainterPath& path) {
    // A closed rectangle has five elements: the move to the first corner and four lines, the last
    // of which returns to it.
    if (path.elementCount() != 5) {
        return std::nullopt;
    }
    QPointF corners[5];
    for (int index = 0; index < 5; ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        if (index > 0 && !element.isLineTo()) {
            return std::nullopt;
        }
        corners[index] = element;
    }
    // The outline may set out horizontally or vertically, so both orders are tried. The
    // comparisons are exact: a slightly slanted side makes the path an ordinary one, which is
    // still filled correctly, only not by the image shortcut in FillBitmap.
    const bool alongX = corners[0].y() == corners[1].y() && corners[1].x() == corners[2].x() &&
                        corners[2].y() == corners[3].y() && corners[3].x() == corners[0].x();
    const bool alongY = corners[0].x() == corners[1].x() && corners[1].y() == corners[2].y() &&
                        corners[2].x() == corners[3].x() && corners[3].y() == corners[0].y();
    if (corners[4] != corners[0] || !(alongX || alongY)) {
        return std::nullopt;
    }
    // The third corner is opposite the first but may lie left of it or above it; normalized()
    // turns a rectangle from (100, 100) to (0, 0) into one with positive width and height.
    return QRectF(corners[0], corners[2]).normalized();
}

bool IsSmoothed(SwfFillType type) {
    return type == SwfFillType::RepeatingBitmap || type == SwfFillType::ClippedBitmap;
}

bool IsClipped(SwfFillType type) {
    return type == SwfFillType::ClippedBitmap || type == SwfFillType::ClippedBitmapUnsmoothed;
}

}  // namespace

// The background is filled before the clip exists, so it also covers the letterbox. The clip is
// set while the painter has no transform, hence in image pixels, and masks later intersect with
// it. painter_ points at a local painter and is therefore cleared before returning. The layer
// cache needs BeginFrame before the first command and EndFrame after the last.
void PainterBackend::Draw(const RenderList& list, QImage& image) {
    image.fill(QtColorOf(list.backgroundColor));
    imageRect_ = image.rect();
    caches_.layers.BeginFrame(image.size());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const ViewRectangle& visible = list.view.visible;
    painter.setClipRect(QRectF(visible.x, visible.y, visible.width, visible.height));
    painter_ = &painter;
    collectingMask_ = false;
    for (const RenderCommand& command : list.commands) {
        Execute(command);
    }
    painter_ = nullptr;
    caches_.layers.EndFrame();
    caches_.morphs.EndFrame(caches_.shapes);
}

// The last branch stands for PopMaskCommand, the one alternative not tested by name. A new command
// type needs its own branch above it, or it would restore a painter state that it never saved.
void PainterBackend::Execute(const RenderCommand& command) {
    if (const auto* shape = std::get_if<DrawShapeCommand>(&command)) {
        DrawShape(*shape);
    } else if (const auto* morph = std::get_if<DrawMorphShapeCommand>(&command)) {
        // A morph is drawn as the plain shape it has at this ratio, so masks and layers treat it
        // like any other shape.
        DrawShape(DrawShapeCommand{&caches_.morphs.ShapeAt(*morph->morph, morph->ratio), morph->transform,
                                   morph->color});
    } else if (const auto* text = std::get_if<DrawStaticTextCommand>(&command)) {
        DrawStaticText(*text);
    } else if (const auto* field = std::get_if<DrawEditTextCommand>(&command)) {
        DrawEditText(*field);
    } else if (std::holds_alternative<BeginMaskCommand>(command)) {
        // There is one mask_ and one flag, so a mask cannot begin while another is being
        // collected. RenderListBuilder keeps to this by leaving out masks inside whatever makes a
        // mask.
        collectingMask_ = true;
        mask_ = QPainterPath();
        mask_.setFillRule(Qt::WindingFill);
    } else if (std::holds_alternative<EndMaskCommand>(command)) {
        collectingMask_ = false;
        // The state is saved before the transform is reset, so the matching pop brings back both
        // the old clip and the old transform. The reset is needed because mask_ is in device
        // pixels. Intersecting keeps outer masks and the stage's clip in force.
        painter_->save();
        painter_->resetTransform();
        painter_->setClipPath(mask_, Qt::IntersectClip);
    } else {
        painter_->restore();
    }
}

// Uniting the areas gives one outline for the lot, so places where two of them overlap stay inside
// the mask. The first area is taken as it is, which spares a costly union.
void PainterBackend::AddToMask(const QPainterPath& deviceArea) {
    mask_ = mask_.isEmpty() ? deviceArea : mask_.united(deviceArea);
}

// A mask needs only the outline in device pixels, so it bypasses colours and layers. Otherwise the
// cached layer is tried first, and the paths are drawn directly when there is none. The command's
// shape must not be null.
void PainterBackend::DrawShape(const DrawShapeCommand& command) {
    const ShapePaths& paths = caches_.shapes.PathsOf(*command.shape);
    const QTransform transform = QtTransformOf(command.transform);
    if (collectingMask_) {
        AddToMask(transform.map(paths.allFills));
        return;
    }
    if (!DrawShapeLayer(command, paths, transform)) {
        DrawShapePaths(command, paths, transform);
    }
}

// The cached paths run parallel to the shape's groups, fills and lines, so one index serves both.
// Groups are painted in order, and within a group the fills come before the lines, which keeps
// outlines on top of their own fills while a later group may cover them. The transform is set
// once: the helpers called here must leave it as they found it.
void PainterBackend::DrawShapePaths(const DrawShapeCommand& command, const ShapePaths& paths,
                                    const QTransform& transform) {
    painter_->setTransform(transform);
    for (std::size_t groupIndex = 0; groupIndex < paths.groups.size(); ++groupIndex) {
        const ShapeGroup& group = command.shape->groups[groupIndex];
        const ShapePaths::Group& groupPaths = paths.groups[groupIndex];
        for (std::size_t fill = 0; fill < group.fills.size(); ++fill) {
            const ShapeFillStyle& style = group.fillStyles[group.fills[fill].styleIndex];
            const QPainterPath& path = groupPaths.fills[fill];
            if (IsBitmapFill(style.type)) {
                FillBitmap(path, style, command.color);
            } else if (IsGradientFill(style.type)) {
                painter_->fillPath(path, GradientBrush(style, command.color));
            } else {
                painter_->fillPath(path, QtColorOf(command.color.Apply(style.color)));
            }
        }
        for (std::size_t line = 0; line < group.lines.size(); ++line) {
            StrokeLine(groupPaths.lines[line], group.lineStyles[group.lines[line].styleIndex],
                       command.color, transform);
        }
    }
}

// A shape gets a layer only when it is worth one and its entry was also drawn in the last frame.
// Until then, and when MakeLayer returns a null image, false sends the caller to direct drawing.
bool PainterBackend::DrawShapeLayer(const DrawShapeCommand& command, const ShapePaths& paths,
                                    const QTransform& transform) {
    if (!ShapeLayerCache::IsWorthALayer(*command.shape, paths, transform)) {
        return false;
    }
    ShapeLayerCache::Entry& entry = caches_.layers.Note(command);
    if (entry.layer.image.isNull()) {
        if (!entry.drawnLastFrame) {
            return false;  // drawn once so far: it may be moving
        }
        entry.layer = MakeLayer(command, paths, transform);
        if (entry.layer.image.isNull()) {
            return false;
        }
    }
    // The layer already holds device pixels, so it is placed without a transform. The clip is
    // unaffected by the reset, and each direct drawing sets its own transform again.
    painter_->resetTransform();
    painter_->drawImage(entry.layer.origin, entry.layer.image);
    return true;
}

// Draws through DrawShapePaths, the same route as direct drawing, but with painter_ pointed at the
// layer for the time being. The layer's painter has no clip: masks and the stage's edge take
// effect when the layer is blended in, so they do not become part of its pixels.
ShapeLayerCache::Layer PainterBackend::MakeLayer(const DrawShapeCommand& command, const ShapePaths& paths,
                                                 const QTransform& transform) {
    QRectF covered;
    int widestLine = 0;
    for (std::size_t groupIndex = 0; groupIndex < paths.groups.size(); ++groupIndex) {
        for (const QPainterPath& path : paths.groups[groupIndex].fills) {
            // The control points' rectangle contains the whole curve and is cheaper to get than
            // the exact bounds; at worst the layer is somewhat larger.
            covered |= path.controlPointRect();
        }
        for (const QPainterPath& path : paths.groups[groupIndex].lines) {
            covered |= path.controlPointRect();
        }
        for (const ShapeLineStyle& style : command.shape->groups[groupIndex].lineStyles) {
            widestLine = std::max<int>(widestLine, style.widthTwips);
        }
    }
    // Room for the lines' half widths (a line is at least a pixel wide) and the
    // anti-aliased edges.
    const double margin = widestLine;
    // The margin is in the shape's units, the extra two in pixels. With a scale of 1/16, a shape
    // from 0 to 1600 and a widest line of 32, the range is -32 to 1632, which maps to -2 to 102
    // and widens to -4 to 104; the image's edge then cuts it at 0.
    const QRect area = transform.mapRect(covered.adjusted(-margin, -margin, margin, margin))
                           .toAlignedRect()
                           .adjusted(-2, -2, 2, 2)
                           .intersected(imageRect_);
    // The empty test comes first so that a shape outside the image reserves nothing. The product
    // is taken in 64 bits and cannot overflow an int.
    if (area.isEmpty() || !caches_.layers.Reserve(int64_t{area.width()} * area.height())) {
        return {};
    }
    ShapeLayerCache::Layer layer{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    // A new QImage has undefined contents, so it must be cleared before anything is blended into
    // it.
    layer.image.fill(Qt::transparent);
    QPainter layerPainter(&layer.image);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    QPainter* const imagePainter = painter_;
    painter_ = &layerPainter;
    // The shift is applied after the shape's transform, in pixels: with the area at (30, 40), a
    // point bound for (35, 42) in the image lands on (5, 2) in the layer.
    DrawShapePaths(command, paths, transform * QTransform::fromTranslate(-area.left(), -area.top()));
    painter_ = imagePainter;
    return layer;
}

// Chooses the image first, then the cheapest way to paint it: a plain image draw, a stretched-edge
// draw or a texture brush. Opacity, smoothing, clip and transform are changed between save and
// restore, so the next fill of the shape starts from the same state.
void PainterBackend::FillBitmap(const QPainterPath& path, const ShapeFillStyle& style,
                                const ColorTransform& color) {
    // Fades are drawn as they are, not with a new copy of the bitmap each frame: one that
    // changes only the opacity with the painter's opacity, and one of an opaque bitmap
    // from or towards a colour as the picture at that opacity over the colour.
    const double alpha = color.multiply[3];
    double opacity = 1;
    std::optional<QColor> fadeColor;
    const QImage* image = nullptr;
    if (color.ChangesOnlyOpacity() && alpha >= 0 && alpha <= 1) {
        image = caches_.bitmaps.ImageOf(model_, style.bitmapId);
        opacity = alpha;
    } else if (const auto fade = color.AsFade(); fade && caches_.bitmaps.IsOpaque(model_, style.bitmapId)) {
        image = caches_.bitmaps.ImageOf(model_, style.bitmapId);
        opacity = fade->weight;
        fadeColor = QtColorOf(fade->color);
    } else {
        image = &caches_.bitmaps.TransformedImageOf(model_, style.bitmapId, color);
    }
    // Without an image nothing is painted, not even the fade's colour.
    if (image == nullptr || image->isNull()) {
        return;
    }
    painter_->save();
    if (fadeColor) {
        painter_->fillPath(path, *fadeColor);
    }
    painter_->setOpacity(opacity);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, IsSmoothed(style.type));
    const QTransform bitmapToShape = QtTransformOf(style.matrix);
    const QRectF imageArea(0, 0, image->width(), image->height());
    // The path's bounds are taken back into bitmap pixels to see whether the fill reaches past the
    // picture. Half a pixel of tolerance absorbs rounding: for a bitmap 100 wide, -0.5 to 100.5
    // still counts as inside.
    const QRectF pathInBitmap = bitmapToShape.inverted().mapRect(path.boundingRect());
    const bool insideBitmap = imageArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pathInBitmap);
    const auto rectangle = RectangleOf(path);
    // Qt orders transform types by complexity, so up to TxScale means no rotation or shear. Both
    // transforms must qualify for the rectangle to stay upright on the image. A repeating fill may
    // come this way too, as no repeat shows inside the bitmap.
    if (insideBitmap && rectangle && bitmapToShape.type() <= QTransform::TxScale &&
        painter_->transform().type() <= QTransform::TxScale) {
        // A photo in an upright rectangle: drawn as an image, which the raster engine
        // copies row by row where it can.
        painter_->drawImage(*rectangle, *image, pathInBitmap.intersected(imageArea));
    } else if (IsClipped(style.type) && !insideBitmap) {
        FillClippedBitmapBeyondItsEdges(path, *image, bitmapToShape);
    } else {
        // A texture brush repeats its image, which is right for repeating fills and makes no
        // visible difference to a clipped fill that stays inside the bitmap.
        QBrush brush(*image);
        brush.setTransform(bitmapToShape);
        painter_->fillPath(path, brush);
    }
    painter_->restore();
}

// A clipped fill shows its edge pixels stretched beyond the bitmap: the bitmap is drawn
// into the shape, then its outer rows and columns (and corners) over what lies past it.
void PainterBackend::FillClippedBitmapBeyondItsEdges(const QPainterPath& path, const QImage& image,
                                                     const QTransform& bitmapToShape) {
    // The clip comes before the new transform because the path is in the shape's coordinates; from
    // the next line on, coordinates are bitmap pixels. Neither is undone here: the caller's
    // restore does that.
    painter_->setClipPath(path, Qt::IntersectClip);
    painter_->setTransform(bitmapToShape * painter_->transform());
    const double width = image.width();
    const double height = image.height();
    // Uniting with the bitmap's own rectangle ensures that the area starts at or before 0 and ends
    // at or after the width and height, so the outer strips never have a negative size.
    const QRectF area = bitmapToShape.inverted().mapRect(path.boundingRect()).united(
        QRectF(0, 0, width, height));
    painter_->drawImage(QRectF(0, 0, width, height), image);
    // These bounds cut the area into three columns and three rows. A bitmap 100 wide in an area
    // from -20 to 130 gives columns -20 to 0, 0 to 100 and 100 to 130. The centre cell is already
    // drawn, and cells without size are skipped.
    const double lefts[] = {area.left(), 0, width};
    const double rights[] = {0, width, area.right()};
    const double tops[] = {area.top(), 0, height};
    const double bottoms[] = {0, height, area.bottom()};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if ((column == 1 && row == 1) || rights[column] <= lefts[column] ||
                bottoms[row] <= tops[row]) {
                continue;
            }
            const QRectF target(lefts[column], tops[row], rights[column] - lefts[column],
                                bottoms[row] - tops[row]);
            // Side strips stretch a single pixel column or row, and corners a single pixel: for a
            // width of 100 the right column reads from x = 99, one pixel wide.
            const QRectF source(column == 0 ? 0 : column == 1 ? 0 : width - 1,
                                row == 0 ? 0 : row == 1 ? 0 : height - 1,
                                column == 1 ? width : 1, row == 1 ? height : 1);
            painter_->drawImage(target, image, source);
        }
    }
}

// The transform must be the one set on the painter, or one differing only by a shift, because the
// width test uses it while Qt does the actual scaling.
void PainterBackend::StrokeLine(const QPainterPath& path, const ShapeLineStyle& style,
                                const ColorTransform& color, const QTransform& transform) {
    QPen pen(QtColorOf(color.Apply(style.color)));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Widths scale with the transform, but a line never gets thinner than a pixel.
    const double scale = std::sqrt(std::abs(transform.determinant()));
    if (style.widthTwips * scale < 1) {
        pen.setCosmetic(true);
        pen.setWidthF(1);
    } else {
        pen.setWidthF(style.widthTwips);
    }
    painter_->strokePath(path, pen);
}

// Fills each glyph's outline from the movie's own font, or adds it to the mask. Runs whose font is
// not in the model are skipped.
void PainterBackend::DrawStaticText(const DrawStaticTextCommand& command) {
    const QTransform transform = QtTransformOf(command.transform);
    for (const TextRun& run : command.text->runs) {
        const FontCharacter* font = model_.Find<FontCharacter>(run.fontId);
        if (font == nullptr) {
            continue;
        }
        // Glyphs are drawn on the font's em square: at a height of 240 twips and an em square of
        // 1024 they shrink by 0.234375.
        const double scale = static_cast<double>(run.heightTwips) / font->emSquare;
        const QColor color = QtColorOf(command.color.Apply(run.color));
        double x = run.x;
        for (const TextGlyphEntry& entry : run.glyphs) {
            if (entry.index < font->glyphs.size()) {
                QTransform glyphTransform = transform;
                // Qt puts each later call nearer to the glyph, so the outline is scaled first,
                // then moved to its pen position, then taken through the text's transform. That
                // keeps x and the advances in twips, untouched by the scale.
                glyphTransform.translate(x, run.y);
                glyphTransform.scale(scale, scale);
                const QPainterPath& glyph = caches_.shapes.PathsOf(font->glyphs[entry.index].shape).allFills;
                if (collectingMask_) {
                    AddToMask(glyphTransform.map(glyph));
                } else {
                    painter_->setTransform(glyphTransform);
                    painter_->fillPath(glyph, color);
                }
            }
            // An index outside the font draws nothing but still advances, so the glyphs after it
            // keep their places.
            x += entry.advance;
        }
    }
}

void PainterBackend::DrawEditText(const DrawEditTextCommand& command) {
    const EditTextCharacter& field = *command.field;
    const EditTextLayout& layout = caches_.texts.LayoutOf(field, command.text, model_);
    // The layout is in the field's pixels; the command's transform takes twips.
    QTransform transform = QtTransformOf(command.transform);
    transform.scale(Twips::kPerPixel, Twips::kPerPixel);
    if (collectingMask_) {
        QPainterPath area;
        for (const TextLine& line : layout.lines) {
            area.addText(QPointF(line.x, line.baseline), layout.font, line.text);
        }
        AddToMask(transform.map(area));
        return;
    }
    // The clip, pen, font and transform set below belong to this field alone. The transform
    // precedes the clip because the bounds are in the field's pixels.
    painter_->save();
    painter_->setTransform(transform);
    painter_->setClipRect(layout.bounds, Qt::IntersectClip);
    // The border flag brings a white ground as well as the black frame, both passed through the
    // colour transform. The cosmetic pen keeps the frame one pixel wide at any zoom, and the right
    // and bottom edges are drawn in by one twip.
    if (field.Has(SwfEditTextFlag::Border)) {
        painter_->fillRect(layout.bounds, QtColorOf(command.color.Apply(SwfRgba{255, 255, 255, 255})));
        QPen border(QtColorOf(command.color.Apply(SwfRgba{0, 0, 0, 255})));
        border.setCosmetic(true);
        painter_->setPen(border);
        painter_->drawRect(layout.bounds.adjusted(0, 0, -1.0 / Twips::kPerPixel, -1.0 / Twips::kPerPixel));
    }
    const QColor color = QtColorOf(command.color.Apply(field.color));
    // With a glyph font the text is filled from the movie's outlines; otherwise Qt draws it with
    // the layout's font.
    if (layout.glyphFont != nullptr) {
        DrawEditTextGlyphs(layout, color);
    } else {
        painter_->setFont(layout.font);
        painter_->setPen(color);
        for (const TextLine& line : layout.lines) {
            painter_->drawText(QPointF(line.x, line.baseline), line.text);
        }
    }
    painter_->restore();
}

// Walks each line one UTF-16 unit at a time. A character without a glyph leaves a gap of its
// advance. Positions and advances are in the field's pixels, so only the outline itself is scaled
// from the em square.
void PainterBackend::DrawEditTextGlyphs(const EditTextLayout& layout, const QColor& color) {
    const FontCharacter& font = *layout.glyphFont;
    const double scale = layout.emPixels / font.emSquare;
    // Each glyph starts again from this copy; building on the painter's current transform would
    // pile up the scales and offsets of the glyphs before it.
    const QTransform fieldTransform = painter_->transform();
    for (const TextLine& line : layout.lines) {
        double x = line.x;
        for (const QChar character : line.text) {
            if (const auto glyph = font.GlyphOf(character.unicode())) {
                QTransform glyphTransform = fieldTransform;
                glyphTransform.translate(x, line.baseline);
                glyphTransform.scale(scale, scale);
                painter_->setTransform(glyphTransform);
                painter_->fillPath(caches_.shapes.PathsOf(font.glyphs[*glyph].shape).allFills, color);
            }
            x += layout.GlyphAdvance(character.unicode());
        }
    }
    painter_->setTransform(fieldTransform);
}

}  // namespace tarveny
