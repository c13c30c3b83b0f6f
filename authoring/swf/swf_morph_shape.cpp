/*
 * Writes two shapes as the body of one morph tag. Fill styles, then line styles, are paired by
 * index, with the start value of each pair ahead of the end value. The start form's edges follow
 * in the same buffer, so its size gives the offset that leads a reader to the end form's edges.
 * Styles that do not pair up throw before a tag is returned, so a caller gets a whole tag or none.
 */
#include "authoring/swf/swf_morph_shape.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarveny {
namespace {

constexpr std::size_t kMaxMorphStylesInByteCount = 254;  // 255 announces a 16-bit count

void FailMorphShape(const std::string& message) {
    throw std::invalid_argument("DefineMorphShape: " + message);
}

// One count serves both forms, so the sizes must match before the caller's loop indexes both
// arrays by it. A count of 254 goes out as one byte; 255 becomes 0xFF followed by 255 in 16 bits.
void WriteMorphStyleCount(SwfBitWriter& writer, std::size_t start, std::size_t end) {
    if (start != end) {
        FailMorphShape("the forms have different numbers of styles");
    }
    if (start <= kMaxMorphStylesInByteCount) {
        writer.WriteU8(static_cast<uint8_t>(start));
        return;
    }
    writer.WriteU8(0xFF);
    // The cast loses nothing, as AddFillStyle and AddLineStyle stop at 32767 styles per array.
    writer.WriteU16(static_cast<uint16_t>(start));
}

// MORPHFILLSTYLE: the type once, then each value for the start and for the end.
void WriteMorphFillStyle(SwfBitWriter& writer, const SwfFillStyle& start, const SwfFillStyle& end) {
    if (start.type != end.type) {
        FailMorphShape("a fill style changes its type");
    }
    writer.WriteU8(static_cast<uint8_t>(start.type));
    if (start.type == SwfFillType::Solid) {
        WriteRgba(writer, start.color);
        WriteRgba(writer, end.color);
    } else if (IsGradientFill(start.type)) {
        if (start.type == SwfFillType::FocalRadialGradient) {
            FailMorphShape("focal gradients are not written");
        }
        // The single stop count covers both forms, and the loop below reads the end's stops by the
        // start's indices, so unequal sizes would run past the shorter vector.
        if (start.stops.size() != end.stops.size()) {
            FailMorphShape("a gradient has different numbers of stops in its forms");
        }
        WriteMatrix(writer, start.matrix);
        WriteMatrix(writer, end.matrix);
        writer.WriteU8(static_cast<uint8_t>(start.stops.size()));
        for (std::size_t index = 0; index < start.stops.size(); ++index) {
            writer.WriteU8(start.stops[index].ratio);
            WriteRgba(writer, start.stops[index].color);
            writer.WriteU8(end.stops[index].ratio);
            WriteRgba(writer, end.stops[index].color);
        }
    } else {
        // The fill has one bitmap id for both forms; only its matrix can change between them.
        if (start.bitmapId != end.bitmapId) {
            FailMorphShape("a bitmap fill changes its bitmap");
        }
        writer.WriteU16(start.bitmapId);
        WriteMatrix(writer, start.matrix);
        WriteMatrix(writer, end.matrix);
    }
}

void WriteMorphLineStyle(SwfBitWriter& writer, const SwfLineStyle& start, const SwfLineStyle& end,
                         SwfMorphShapeVersion version) {
    writer.WriteU16(start.widthTwips);
    writer.WriteU16(end.widthTwips);
    if (version == SwfMorphShapeVersion::MorphShape2) {
        // Round caps and joins, no fill, scaled both ways, no hinting, closed.
        writer.WriteU16(0);
    }
    WriteRgba(writer, start.color);
    WriteRgba(writer, end.color);
}

}  // namespace

SwfTag DefineMorphShape(uint16_t id, const SwfShape& start, const SwfShape& end,
                        SwfMorphShapeVersion version) {
    RequireCharacterId(id, "DefineMorphShape");
    // Styles and start edges first, as the offset to the end edges counts them.
    SwfBitWriter styled;
    WriteMorphStyleCount(styled, start.FillStyles().size(), end.FillStyles().size());
    for (std::size_t index = 0; index < start.FillStyles().size(); ++index) {
        WriteMorphFillStyle(styled, start.FillStyles()[index], end.FillStyles()[index]);
    }
    WriteMorphStyleCount(styled, start.LineStyles().size(), end.LineStyles().size());
    for (std::size_t index = 0; index < start.LineStyles().size(); ++index) {
        WriteMorphLineStyle(styled, start.LineStyles()[index], end.LineStyles()[index], version);
    }
    // WriteMorphEdges ends on a byte boundary, so the size of this buffer is an exact byte offset.
    start.WriteMorphEdges(styled, SwfMorphForm::Start);
    const std::vector<uint8_t> stylesAndStartEdges = styled.TakeBytes();

    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteRect(writer, start.Bounds());
    WriteRect(writer, end.Bounds());
    if (version == SwfMorphShapeVersion::MorphShape2) {
        WriteRect(writer, start.Bounds());
        WriteRect(writer, end.Bounds());
        writer.WriteU8(0);  // no stroke-scaling hints
    }
    // Counted from the end of this field: with 120 bytes of styles and start edges, the end edges
    // begin 120 bytes further on.
    writer.WriteU32(static_cast<uint32_t>(stylesAndStartEdges.size()));
    writer.WriteBytes(stylesAndStartEdges);
    end.WriteMorphEdges(writer, SwfMorphForm::End);
    // The tag code has to follow the same version that chose the extra bounds and line flags
    // above, since a reader picks the layout by the code.
    return SwfTag{version == SwfMorphShapeVersion::MorphShape1 ? SwfTagCode::DefineMorphShape
                                                               : SwfTagCode::DefineMorphShape2,
                  writer.TakeBytes()};
}

}  // namespace tarveny
