#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "flash/movie/contour_builder.h"
#include "flash/movie/shape_character.h"

namespace tarveny {

class ParseBudget;

// The shape tags, each allowing more than the one before.
enum class ShapeTagVersion : uint8_t {
    Shape1 = 1,  // RGB colours, at most 255 styles an array, no new style arrays
    Shape2,      // more styles, new style arrays
    Shape3,      // RGBA colours
    Shape4,      // line styles with caps, joins and fills (read as plain lines)
};

// Reads the shape records of the format into a ShapeCharacter: style arrays, then the
// records of moves, style changes and edges, assembled into contours group by group.
// Damaged data (records past the end, a style index past its array) throws
// MovieFormatError. With a budget, what the shape builds is counted against it as it is
// built (MovieBudgetExceeded past it).
class ShapeReader {
public:
    // SHAPEWITHSTYLE, at the reader's position (after the tag's id and bounds).
    static ShapeCharacter ReadWithStyles(SwfBitReader& reader, ShapeTagVersion version,
                                         const SwfRect& bounds, ParseBudget* budget = nullptr);
    // SHAPE, as font glyphs hold it: no style arrays, and the one fill style 1, a solid
    // black that the text's colour replaces.
    static ShapeCharacter ReadGlyph(SwfBitReader& reader, ParseBudget* budget = nullptr);
    // SHAPE as morph shapes hold it: the edges as drawn, each with the pen where it starts
    // and its style indices, checked against the style counts given. New style arrays
    // have no place there and are not read.
    static std::vector<ShapeEdge> ReadEdges(SwfBitReader& reader, std::size_t fillStyleCount,
                                            std::size_t lineStyleCount, ParseBudget* budget = nullptr);
    // The fields of LINESTYLE2 and MORPHLINESTYLE2 between the widths and the colour: caps,
    // join, scaling flags and the miter limit a miter join brings, which the player passes
    // over as it draws every line round. True when a fill style follows in place of the
    // colour.
    static bool ReadLineStyle2Flags(SwfBitReader& reader);
};

// Lines filled with a gradient or a bitmap are drawn in the fill's first colour.
SwfRgba LineColorOfFill(const ShapeFillStyle& fill);

}  // namespace tarveny
