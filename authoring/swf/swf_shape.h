#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_fill_type.h"
#include "core/swf/swf_records.h"

namespace tarveny {

struct SwfGradientStop {
    uint8_t ratio = 0;  // 0 at the gradient's start, 255 at its end
    SwfRgba color;
};

struct SwfFillStyle {
    SwfFillType type = SwfFillType::Solid;
    SwfRgba color;                        // solid
    SwfMatrix matrix;                     // gradient or bitmap
    std::vector<SwfGradientStop> stops;   // gradient, 1 to 15
    uint16_t bitmapId = 0;                // bitmap

    static SwfFillStyle Solid(SwfRgba color);
    static SwfFillStyle Gradient(SwfFillType type, const SwfMatrix& matrix,
                                 std::vector<SwfGradientStop> stops);
    static SwfFillStyle Bitmap(SwfFillType type, uint16_t bitmapId, const SwfMatrix& matrix);
};

struct SwfLineStyle {
    uint16_t widthTwips = 20;
    SwfRgba color;
};

// The three shape tags; each later one allows more.
enum class SwfShapeVersion : uint8_t {
    Shape1 = 1,  // DefineShape: RGB colours, at most 255 styles, no new style arrays
    Shape2,      // DefineShape2: new style arrays, more than 255 styles
    Shape3,      // DefineShape3: RGBA colours
};

// Which form of a morph shape a SwfShape's edges are written as: the start form with its
// style choices, or the end form, whose style choices are the start form's and are left
// out.
enum class SwfMorphForm : uint8_t {
    Start = 1,
    End,
};

// Builds a shape: style arrays, and a path of moves, edges and style changes in twips.
// Style indices are 1-based into the current style array, 0 meaning none. Misuse (an
// index past the array, an edge longer than 65535 twips, a shape version that cannot
// hold what was built) throws std::invalid_argument when the shape is written.
class SwfShape {
public:
    // Adds a style to the current array and gives its index.
    uint16_t AddFillStyle(SwfFillStyle style);
    uint16_t AddLineStyle(SwfLineStyle style);
    // Starts new, empty style arrays; the following styles go there, and the following
    // indices refer to them.
    void BeginNewStyles();
    // Chooses the styles for the following edges.
    void SetStyles(uint16_t fill0, uint16_t fill1, uint16_t line);

    void MoveTo(Twips x, Twips y);
    void LineTo(Twips x, Twips y);
    void CurveTo(Twips controlX, Twips controlY, Twips anchorX, Twips anchorY);
    // A closed rectangle path from the current styles.
    void AddRectangle(const SwfRect& rect);

    // The bounds of every point and control point, widened by half the widest line.
    SwfRect Bounds() const;

    // SHAPEWITHSTYLE: the first style arrays, then the records.
    void WriteWithStyles(SwfBitWriter& writer, SwfShapeVersion version) const;
    // SHAPE, as font glyphs use it: no style arrays; a glyph fills with style 1.
    void WriteWithoutStyles(SwfBitWriter& writer) const;
    // SHAPE as morph shapes hold it, after the morph's own style arrays: the records of
    // the one set of style arrays this shape has (new arrays throw).
    void WriteMorphEdges(SwfBitWriter& writer, SwfMorphForm form) const;
    // The styles of the first arrays, for the morph shape that pairs them with another
    // shape's.
    const std::vector<SwfFillStyle>& FillStyles() const { return styleArrays_.front().fills; }
    const std::vector<SwfLineStyle>& LineStyles() const { return styleArrays_.front().lines; }

private:
    struct StyleArrays {
        std::vector<SwfFillStyle> fills;
        std::vector<SwfLineStyle> lines;
    };
    struct StyleChange {
        bool hasMove = false;
        Twips moveX;
        Twips moveY;
        bool hasStyles = false;
        uint16_t fill0 = 0;
        uint16_t fill1 = 0;
        uint16_t line = 0;
        int newStyles = -1;  // index into styleArrays_, or -1
    };
    struct StraightEdge {
        int32_t dx = 0;
        int32_t dy = 0;
    };
    struct CurvedEdge {
        int32_t controlDx = 0;
        int32_t controlDy = 0;
        int32_t anchorDx = 0;
        int32_t anchorDy = 0;
    };
    using Record = std::variant<StyleChange, StraightEdge, CurvedEdge>;

    // The style counts the records' indices are checked against, and their bit counts.
    struct StylesInUse {
        std::size_t fills = 0;
        std::size_t lines = 0;
        unsigned fillBits = 0;
        unsigned lineBits = 0;
    };

    static StylesInUse StylesOf(const StyleArrays& arrays);
    StyleChange& PendingStyleChange();
    void IncludePoint(int32_t x, int32_t y);
    void WriteRecords(SwfBitWriter& writer, SwfShapeVersion version, StylesInUse styles,
                      SwfMorphForm form = SwfMorphForm::Start) const;
    void WriteStyleChange(SwfBitWriter& writer, const StyleChange& change, SwfShapeVersion version,
                          StylesInUse& styles) const;

    std::vector<StyleArrays> styleArrays_{1};
    std::vector<Record> records_;
    int32_t penX_ = 0;
    int32_t penY_ = 0;
    bool hasPoints_ = false;
    SwfRect pointBounds_;
    uint16_t widestLine_ = 0;
};

// DefineShape, DefineShape2 or DefineShape3 by the version.
SwfTag DefineShape(uint16_t id, const SwfShape& shape, SwfShapeVersion version);

}  // namespace tarveny
