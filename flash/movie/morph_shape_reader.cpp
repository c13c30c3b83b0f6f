/*
 * Parses a morph shape body into paired start and end styles and edges. Read takes the bounds, the
 * offset of the end edges, the fill and line styles, then both edge lists through ShapeReader, and
 * joins the lists by index. The style helpers read the two ends of a value side by side, so both
 * ends advance together. Sizes are charged to the budget, if there is one, and RequireInside stops
 * the loops over the styles once the data runs out.
 */
#include "flash/movie/morph_shape_reader.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "flash/movie/movie_budget.h"
#include "flash/movie/movie_format_error.h"
#include "flash/movie/shape_reader.h"

namespace tarveny {
namespace {

constexpr uint8_t kMorphExtendedStyleCount = 0xFF;
constexpr uint8_t kMorphGradientCountMask = 0x0F;

// A count byte up to 254 is the count itself; 255 means that the real count follows in 16 bits.
std::size_t ReadMorphStyleCount(SwfBitReader& reader) {
    const uint8_t count = reader.ReadU8();
    return count == kMorphExtendedStyleCount ? reader.ReadU16() : count;
}

// MORPHFILLSTYLE: the type once, then each value for the start and for the end.
MorphFillStyle ReadMorphFillStyle(SwfBitReader& reader) {
    MorphFillStyle style;
    const auto type = static_cast<SwfFillType>(reader.ReadU8());
    style.start.type = style.end.type = type;
    if (type == SwfFillType::Solid) {
        style.start.color = ReadRgba(reader);
        style.end.color = ReadRgba(reader);
    } else if (IsGradientFill(type)) {
        style.start.matrix = ReadMatrix(reader);
        style.end.matrix = ReadMatrix(reader);
        // The low four bits hold the count, so there are at most 15 stops: a byte of 0x43 gives 3.
        const std::size_t count = reader.ReadU8() & kMorphGradientCountMask;
        for (std::size_t index = 0; index < count && !reader.PastEnd(); ++index) {
            GradientStop start;
            start.ratio = reader.ReadU8();
            start.color = ReadRgba(reader);
            GradientStop end;
            end.ratio = reader.ReadU8();
            end.color = ReadRgba(reader);
            // Both lists grow together, which keeps them equal in length for the blending by
            // index.
            style.start.stops.push_back(start);
            style.end.stops.push_back(end);
        }
        // The focal points are stored after all the stops, so they cannot be read with the
        // matrices.
        if (type == SwfFillType::FocalRadialGradient) {
            style.start.focalPoint = reader.ReadFixed8().ToDouble();
            style.end.focalPoint = reader.ReadFixed8().ToDouble();
        }
        if (style.start.stops.empty()) {
            throw MovieFormatError("morph shape: a gradient without stops");
        }
    } else if (IsBitmapFill(type)) {
        // The bitmap id is stored once for both ends; the matrices differ.
        style.start.bitmapId = style.end.bitmapId = reader.ReadU16();
        style.start.matrix = ReadMatrix(reader);
        style.end.matrix = ReadMatrix(reader);
    } else {
        throw MovieFormatError("morph shape: unknown fill type " +
                               std::to_string(static_cast<int>(type)));
    }
    return style;
}

// MORPHLINESTYLE, or MORPHLINESTYLE2 whose caps and joins are drawn round like every
// line's.
MorphLineStyle ReadMorphLineStyle(SwfBitReader& reader, MorphShapeTagVersion version) {
    MorphLineStyle style;
    style.start.widthTwips = reader.ReadU16();
    style.end.widthTwips = reader.ReadU16();
    // The version is tested first because the older record has no flags to consume. A true result
    // means a fill stands in place of the two colours, and each end of it is reduced to one line
    // colour.
    if (version == MorphShapeTagVersion::MorphShape2 && ShapeReader::ReadLineStyle2Flags(reader)) {
        const MorphFillStyle fill = ReadMorphFillStyle(reader);
        style.start.color = LineColorOfFill(fill.start);
        style.end.color = LineColorOfFill(fill.end);
        return style;
    }
    style.start.color = ReadRgba(reader);
    style.end.color = ReadRgba(reader);
    return style;
}

}  // namespace

MorphShapeCharacter MorphShapeReader::Read(std::span<const uint8_t> body, MorphShapeTagVersion version,
                                           ParseBudget* budget) {
    const auto charge = [budget](std::size_t bytes) {
        if (budget != nullptr) {
            budget->Charge(static_cast<int64_t>(bytes));
        }
    };
    SwfBitReader reader(body);
    MorphShapeCharacter morph;
    morph.startBounds = ReadRect(reader);
    morph.endBounds = ReadRect(reader);
    if (version == MorphShapeTagVersion::MorphShape2) {
        ReadRect(reader);  // the start form's edge bounds
        ReadRect(reader);  // the end form's
        reader.ReadU8();   // stroke scaling flags
    }
    // The end edges start this far past the field.
    const uint32_t endEdgesOffset = reader.ReadU32();
    // The position must be taken here, before the styles are read, as the offset counts from the
    // end of its own field.
    const std::size_t endEdgesAt = reader.Position() + std::size_t{endEdgesOffset};
    RequireInside(reader, "DefineMorphShape");
    const std::size_t fillCount = ReadMorphStyleCount(reader);
    for (std::size_t index = 0; index < fillCount; ++index) {
        morph.fillStyles.push_back(ReadMorphFillStyle(reader));
        // Checking after each style ends the loop at the first one cut short, even if the count
        // claims 65535.
        RequireInside(reader, "morph fill style");
        charge(sizeof(MorphFillStyle));
    }
    const std::size_t lineCount = ReadMorphStyleCount(reader);
    for (std::size_t index = 0; index < lineCount; ++index) {
        morph.lineStyles.push_back(ReadMorphLineStyle(reader, version));
        RequireInside(reader, "morph line style");
        charge(sizeof(MorphLineStyle));
    }
    const std::vector<ShapeEdge> startEdges = ShapeReader::ReadEdges(reader, fillCount, lineCount, budget);
    // The end form's edges carry no styles of their own; a tag whose offset misses its
    // body has them right after the start edges.
    if (endEdgesOffset != 0 && endEdgesAt < body.size()) {
        reader.Seek(endEdgesAt);
    }
    // With no bytes left the end list is empty, and the shape then has the same edges at every
    // ratio.
    const std::vector<ShapeEdge> endEdges =
        reader.AtEnd() ? std::vector<ShapeEdge>{} : ShapeReader::ReadEdges(reader, fillCount, lineCount, budget);
    // Charged before the reserve, so that a refusal comes before the memory is taken.
    charge(startEdges.size() * sizeof(MorphEdge));
    morph.edges.reserve(startEdges.size());
    for (std::size_t index = 0; index < startEdges.size(); ++index) {
        // With 5 start edges and 3 end edges, the last two are paired with themselves. End edges
        // beyond the start list are dropped.
        const ShapeEdge& end = index < endEdges.size() ? endEdges[index] : startEdges[index];
        morph.edges.push_back(MorphEdge{startEdges[index], end.from, end.segment});
    }
    return morph;
}

}  // namespace tarveny
