/*
 * Collects a path as a list of records and later packs it into SWF shape records. Moves and style
 * choices merge into the style change at the end of the list, while lines and curves are stored as
 * deltas from the pen. Writing walks the list in order and carries the current style counts and
 * index widths, which change whenever a record brings new style arrays. Style indices, edge
 * lengths and version limits are checked during that walk, so the path can be built before the
 * version is known.
 */
#include "authoring/swf/swf_shape.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarveny {
namespace {

// The 4-bit field reaches 15, hence 17 bits, which hold deltas from -65536 to 65535.
constexpr unsigned kMaxEdgeBits = 17;  // the 4-bit count holds bits - 2
constexpr std::size_t kMaxStylesInByteCount = 254;  // 255 announces a 16-bit count
// 32767 needs 15 bits, the most a 4-bit count can name; 32768 would need 16.
constexpr std::size_t kMaxStyles = 32767;          // indices fit the 4-bit bit count

void FailShape(const std::string& message) {
    throw std::invalid_argument("SwfShape: " + message);
}

// Versions before Shape3 store three colour bytes, so a colour that is not opaque throws instead
// of silently losing its alpha.
void WriteColor(SwfBitWriter& writer, SwfRgba color, SwfShapeVersion version) {
    if (version == SwfShapeVersion::Shape3) {
        WriteRgba(writer, color);
        return;
    }
    if (color.alpha != 255) {
        FailShape("colours with alpha need DefineShape3");
    }
    WriteRgb(writer, SwfRgb{color.red, color.green, color.blue});
}

// In Shape2 and Shape3, 255 styles are written as 0xFF and then 255 in 16 bits. Shape1 has no such
// long form, so the writer stops it at 254.
void WriteStyleCount(SwfBitWriter& writer, std::size_t count, SwfShapeVersion version) {
    if (count <= kMaxStylesInByteCount) {
        writer.WriteU8(static_cast<uint8_t>(count));
        return;
    }
    if (version == SwfShapeVersion::Shape1) {
        FailShape("more than 254 styles in one array need DefineShape2");
    }
    if (count > kMaxStyles) {
        FailShape("too many styles in one array");
    }
    writer.WriteU8(0xFF);
    writer.WriteU16(static_cast<uint16_t>(count));
}

void WriteFillStyle(SwfBitWriter& writer, const SwfFillStyle& style, SwfShapeVersion version) {
    writer.WriteU8(static_cast<uint8_t>(style.type));
    switch (style.type) {
        case SwfFillType::Solid:
            WriteColor(writer, style.color, version);
            return;
        case SwfFillType::FocalRadialGradient:
            FailShape("focal gradients need DefineShape4, which the writer does not make");
            return;
        case SwfFillType::LinearGradient:
        case SwfFillType::RadialGradient:
            WriteMatrix(writer, style.matrix);
            writer.WriteU8(static_cast<uint8_t>(style.stops.size()));
            for (const SwfGradientStop& stop : style.stops) {
                writer.WriteU8(stop.ratio);
                WriteColor(writer, stop.color, version);
            }
            return;
        case SwfFillType::RepeatingBitmap:
        case SwfFillType::ClippedBitmap:
        case SwfFillType::RepeatingBitmapUnsmoothed:
        case SwfFillType::ClippedBitmapUnsmoothed:
            writer.WriteU16(style.bitmapId);
            WriteMatrix(writer, style.matrix);
            return;
    }
    // Reached only by a type value outside the enumerators above, since each case returns.
    FailShape("unknown fill type " + std::to_string(static_cast<int>(style.type)));
}

void WriteStyleArrays(SwfBitWriter& writer, const std::vector<SwfFillStyle>& fills,
                      const std::vector<SwfLineStyle>& lines, SwfShapeVersion version) {
    WriteStyleCount(writer, fills.size(), version);
    for (const SwfFillStyle& fill : fills) {
        WriteFillStyle(writer, fill, version);
    }
    WriteStyleCount(writer, lines.size(), version);
    for (const SwfLineStyle& line : lines) {
        writer.WriteU16(line.widthTwips);
        WriteColor(writer, line.color, version);
    }
}

// Gives the width shared by all the deltas of one edge. The minimum is 2 because the file stores
// the width less 2: a delta of 100 needs 8 bits and is stored as 6, while a delta of 0 is raised
// to 2 bits and stored as 0. A delta of 65536 needs 18 bits and throws.
unsigned EdgeBits(std::initializer_list<int32_t> deltas) {
    const unsigned bits = std::max(2u, SignedBitCount(deltas));
    if (bits > kMaxEdgeBits) {
        FailShape("an edge is longer than 65535 twips");
    }
    return bits;
}

}  // namespace

SwfFillStyle SwfFillStyle::Solid(SwfRgba color) {
    SwfFillStyle style;
    style.color = color;
    return style;
}

SwfFillStyle SwfFillStyle::Gradient(SwfFillType type, const SwfMatrix& matrix,
                                    std::vector<SwfGradientStop> stops) {
    if (type != SwfFillType::LinearGradient && type != SwfFillType::RadialGradient) {
        FailShape("a gradient fill needs a gradient type");
    }
    if (stops.empty() || stops.size() > 15) {
        FailShape("a gradient has 1 to 15 stops");
    }
    SwfFillStyle style;
    style.type = type;
    style.matrix = matrix;
    style.stops = std::move(stops);
    return style;
}

SwfFillStyle SwfFillStyle::Bitmap(SwfFillType type, uint16_t bitmapId, const SwfMatrix& matrix) {
    if (!IsBitmapFill(type)) {
        FailShape("a bitmap fill needs a bitmap type");
    }
    SwfFillStyle style;
    style.type = type;
    style.bitmapId = RequireCharacterId(bitmapId, "bitmap fill");
    style.matrix = matrix;
    return style;
}

uint16_t SwfShape::AddFillStyle(SwfFillStyle style) {
    auto& fills = styleArrays_.back().fills;
    if (fills.size() >= kMaxStyles) {
        FailShape("too many fill styles");
    }
    fills.push_back(std::move(style));
    // The size after the push is the 1-based index, so the first style gets 1 and 0 stays free for
    // "none". Numbering starts again at 1 after BeginNewStyles.
    return static_cast<uint16_t>(fills.size());
}

uint16_t SwfShape::AddLineStyle(SwfLineStyle style) {
    auto& lines = styleArrays_.back().lines;
    if (lines.size() >= kMaxStyles) {
        FailShape("too many line styles");
    }
    // Tracks the widest line over all style arrays, whether or not an edge uses it, for the margin
    // in Bounds.
    widestLine_ = std::max(widestLine_, style.widthTwips);
    lines.push_back(style);
    return static_cast<uint16_t>(lines.size());
}

// A style choice made just before stays in the same record and still refers to the old arrays. Two
// calls with no edge or style choice between them share a record, which keeps the later index
// only.
void SwfShape::BeginNewStyles() {
    styleArrays_.emplace_back();
    PendingStyleChange().newStyles = static_cast<int>(styleArrays_.size() - 1);
}

// Gives the style change that the next edge will follow, appending one if the list is empty or
// ends in an edge. Consecutive calls thus fill one record, and a second MoveTo replaces the first.
// The reference lasts only until records_ grows.
SwfShape::StyleChange& SwfShape::PendingStyleChange() {
    if (records_.empty() || !std::holds_alternative<StyleChange>(records_.back())) {
        records_.emplace_back(StyleChange{});
    }
    return std::get<StyleChange>(records_.back());
}

void SwfShape::SetStyles(uint16_t fill0, uint16_t fill1, uint16_t line) {
    // Indices in the record that brings new arrays are read with the old bit counts, so
    // a choice from the new arrays goes into a record of its own.
    if (PendingStyleChange().newStyles >= 0) {
        records_.emplace_back(StyleChange{});
    }
    // Fetched anew, because the append above may have moved the records and has changed which one
    // is last.
    StyleChange& change = PendingStyleChange();
    change.hasStyles = true;
    change.fill0 = fill0;
    change.fill1 = fill1;
    change.line = line;
}

// The first point sets all four sides. Starting from the zero rectangle instead would pull the
// origin into the bounds: a lone point at (100, 200) would span 0 to 100 across.
void SwfShape::IncludePoint(int32_t x, int32_t y) {
    if (!hasPoints_) {
        pointBounds_ = SwfRect{Twips{x}, Twips{x}, Twips{y}, Twips{y}};
        hasPoints_ = true;
        return;
    }
    pointBounds_.xMin.value = std::min(pointBounds_.xMin.value, x);
    pointBounds_.xMax.value = std::max(pointBounds_.xMax.value, x);
    pointBounds_.yMin.value = std::min(pointBounds_.yMin.value, y);
    pointBounds_.yMax.value = std::max(pointBounds_.yMax.value, y);
}

// Moves keep their absolute position, unlike edges, which are relative to the pen that this sets.
void SwfShape::MoveTo(Twips x, Twips y) {
    StyleChange& change = PendingStyleChange();
    change.hasMove = true;
    change.moveX = x;
    change.moveY = y;
    penX_ = x.value;
    penY_ = y.value;
    IncludePoint(penX_, penY_);
}

void SwfShape::LineTo(Twips x, Twips y) {
    records_.emplace_back(StraightEdge{x.value - penX_, y.value - penY_});
    penX_ = x.value;
    penY_ = y.value;
    IncludePoint(penX_, penY_);
}

// The control point is relative to the pen, and the anchor to the control point. From (0, 0) with
// control (100, 0) and anchor (100, 100), the deltas are 100, 0, 0, 100.
void SwfShape::CurveTo(Twips controlX, Twips controlY, Twips anchorX, Twips anchorY) {
    records_.emplace_back(CurvedEdge{controlX.value - penX_, controlY.value - penY_,
                                     anchorX.value - controlX.value,
                                     anchorY.value - controlY.value});
    // A quadratic curve stays within the triangle of its start, control and anchor points, so
    // including the control point makes the bounds enclose it, though sometimes with room to
    // spare.
    IncludePoint(controlX.value, controlY.value);
    penX_ = anchorX.value;
    penY_ = anchorY.value;
    IncludePoint(penX_, penY_);
}

// Each side changes one coordinate only, so it is written in the short single-delta form. The last
// line returns to the start to close the path.
void SwfShape::AddRectangle(const SwfRect& rect) {
    MoveTo(rect.xMin, rect.yMin);
    LineTo(rect.xMax, rect.yMin);
    LineTo(rect.xMax, rect.yMax);
    LineTo(rect.xMin, rect.yMax);
    LineTo(rect.xMin, rect.yMin);
}

// Half a stroke lies on either side of its path: points from 0 to 200 with a 20-twip line give -10
// to 210. A shape without points gives the default rectangle, with no margin.
SwfRect SwfShape::Bounds() const {
    if (!hasPoints_) {
        return SwfRect{};
    }
    const int32_t margin = widestLine_ / 2;
    return SwfRect{Twips{pointBounds_.xMin.value - margin}, Twips{pointBounds_.xMax.value + margin},
                   Twips{pointBounds_.yMin.value - margin}, Twips{pointBounds_.yMax.value + margin}};
}

// The widths must fit every index from 0 up to the count: 3 fills need 2 bits, 4 fills need 3. An
// empty array needs no bits, and its only valid index is 0.
SwfShape::StylesInUse SwfShape::StylesOf(const StyleArrays& arrays) {
    return StylesInUse{arrays.fills.size(), arrays.lines.size(),
                       UnsignedBitCount(static_cast<uint32_t>(arrays.fills.size())),
                       UnsignedBitCount(static_cast<uint32_t>(arrays.lines.size()))};
}

// Only the first arrays are written up front; later ones go inside the records that introduce
// them.
void SwfShape::WriteWithStyles(SwfBitWriter& writer, SwfShapeVersion version) const {
    const StyleArrays& first = styleArrays_.front();
    WriteStyleArrays(writer, first.fills, first.lines, version);
    WriteRecords(writer, version, StylesOf(first));
}

void SwfShape::WriteWithoutStyles(SwfBitWriter& writer) const {
    if (styleArrays_.size() > 1 || !styleArrays_.front().fills.empty() ||
        !styleArrays_.front().lines.empty()) {
        FailShape("a shape without style arrays cannot define styles");
    }
    // Glyphs fill with the one implicit style 1 and have no lines.
    WriteRecords(writer, SwfShapeVersion::Shape1, StylesInUse{1, 0, 1, 0});
}

// The morph tag stores its styles once, ahead of the edges, which leaves no place for further
// arrays. The end form is written with zero counts and zero widths, as its records carry no style
// indices.
void SwfShape::WriteMorphEdges(SwfBitWriter& writer, SwfMorphForm form) const {
    if (styleArrays_.size() > 1) {
        FailShape("a morph shape has one set of style arrays");
    }
    if (form == SwfMorphForm::Start) {
        WriteRecords(writer, SwfShapeVersion::Shape3, StylesOf(styleArrays_.front()));
    } else {
        WriteRecords(writer, SwfShapeVersion::Shape3, StylesInUse{}, SwfMorphForm::End);
    }
}

// `styles` is a copy on purpose: WriteStyleChange updates it as new arrays come into force, and
// each write starts again from the caller's values.
void SwfShape::WriteRecords(SwfBitWriter& writer, SwfShapeVersion version, StylesInUse styles,
                            SwfMorphForm form) const {
    writer.WriteUnsignedBits(4, styles.fillBits);
    writer.WriteUnsignedBits(4, styles.lineBits);
    for (const Record& record : records_) {
        if (const auto* change = std::get_if<StyleChange>(&record)) {
            if (form == SwfMorphForm::End) {
                // Only the moves; a record without one would read as the end of the shape.
                if (change->hasMove) {
                    // A fresh record leaves the style choice and new arrays at their unset
                    // defaults, so only the move is written.
                    StyleChange move;
                    move.hasMove = true;
                    move.moveX = change->moveX;
                    move.moveY = change->moveY;
                    WriteStyleChange(writer, move, version, styles);
                }
                continue;
            }
            WriteStyleChange(writer, *change, version, styles);
        } else if (const auto* line = std::get_if<StraightEdge>(&record)) {
            writer.WriteFlag(true);  // edge
            writer.WriteFlag(true);  // straight
            // An edge along one axis drops the zero delta: (200, 0) is written as one 9-bit value
            // after a clear vertical flag. An edge of no length counts as vertical with a delta of
            // 0.
            const bool general = line->dx != 0 && line->dy != 0;
            const bool vertical = line->dx == 0;
            const unsigned bits = general    ? EdgeBits({line->dx, line->dy})
                                  : vertical ? EdgeBits({line->dy})
                                             : EdgeBits({line->dx});
            writer.WriteUnsignedBits(4, bits - 2);
            writer.WriteFlag(general);
            if (general) {
                writer.WriteSignedBits(bits, line->dx);
                writer.WriteSignedBits(bits, line->dy);
            } else {
                writer.WriteFlag(vertical);
                writer.WriteSignedBits(bits, vertical ? line->dy : line->dx);
            }
        } else {
            const auto& curve = std::get<CurvedEdge>(record);
            writer.WriteFlag(true);   // edge
            writer.WriteFlag(false);  // curved
            // Curves have no short form, so the largest of the four deltas sets the width for all
            // of them.
            const unsigned bits =
                EdgeBits({curve.controlDx, curve.controlDy, curve.anchorDx, curve.anchorDy});
            writer.WriteUnsignedBits(4, bits - 2);
            writer.WriteSignedBits(bits, curve.controlDx);
            writer.WriteSignedBits(bits, curve.controlDy);
            writer.WriteSignedBits(bits, curve.anchorDx);
            writer.WriteSignedBits(bits, curve.anchorDy);
        }
    }
    writer.WriteUnsignedBits(6, 0);  // end of shape: a non-edge record without flags
    // Pads to a whole byte, so that whatever follows the shape starts on a byte boundary.
    writer.FlushBits();
}

// The field order is fixed: flags, move, style indices, new arrays. The indices are therefore
// checked and written against the arrays in force before this record. Records reaching this point
// have a move, a style choice or new arrays, so their flags are not mistaken for the end of the
// shape.
void SwfShape::WriteStyleChange(SwfBitWriter& writer, const StyleChange& change,
                                SwfShapeVersion version, StylesInUse& styles) const {
    const bool newStyles = change.newStyles >= 0;
    if (newStyles && version == SwfShapeVersion::Shape1) {
        FailShape("new style arrays need DefineShape2");
    }
    if (change.hasStyles && (change.fill0 > styles.fills || change.fill1 > styles.fills ||
                             change.line > styles.lines)) {
        FailShape("a style index points past its style array");
    }
    writer.WriteFlag(false);  // not an edge
    writer.WriteFlag(newStyles);
    // SetStyles gives all three choices together, so these three flags rise and fall as one.
    writer.WriteFlag(change.hasStyles);  // line style
    writer.WriteFlag(change.hasStyles);  // fill style 1
    writer.WriteFlag(change.hasStyles);  // fill style 0
    writer.WriteFlag(change.hasMove);
    if (change.hasMove) {
        const unsigned bits = SignedBitCount({change.moveX.value, change.moveY.value});
        // Stored as it is, unlike an edge's width, which is stored less 2.
        writer.WriteUnsignedBits(5, bits);
        writer.WriteSignedBits(bits, change.moveX.value);
        writer.WriteSignedBits(bits, change.moveY.value);
    }
    if (change.hasStyles) {
        // Fill 0 precedes fill 1 here, the reverse of their flags above.
        writer.WriteUnsignedBits(styles.fillBits, change.fill0);
        writer.WriteUnsignedBits(styles.fillBits, change.fill1);
        writer.WriteUnsignedBits(styles.lineBits, change.line);
    }
    if (newStyles) {
        const StyleArrays& arrays = styleArrays_[static_cast<std::size_t>(change.newStyles)];
        WriteStyleArrays(writer, arrays.fills, arrays.lines, version);
        // Changes the caller's copy, so the following records use the new limits and widths. A
        // reader needs the two widths straight after the arrays.
        styles = StylesOf(arrays);
        writer.WriteUnsignedBits(4, styles.fillBits);
        writer.WriteUnsignedBits(4, styles.lineBits);
    }
}

SwfTag DefineShape(uint16_t id, const SwfShape& shape, SwfShapeVersion version) {
    RequireCharacterId(id, "DefineShape");
    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteRect(writer, shape.Bounds());
    shape.WriteWithStyles(writer, version);
    // The version picks the code and has already governed what WriteWithStyles accepts, so the
    // tag's name and its contents agree.
    const SwfTagCode code = version == SwfShapeVersion::Shape1   ? SwfTagCode::DefineShape
                            : version == SwfShapeVersion::Shape2 ? SwfTagCode::DefineShape2
                                                                 : SwfTagCode::DefineShape3;
    return SwfTag{code, writer.TakeBytes()};
}

}  // namespace tarveny
