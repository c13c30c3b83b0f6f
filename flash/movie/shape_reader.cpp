/*
 * Decodes SWF shape records from a bit stream into contours or a plain list of edges.
 * ReadWithStyles, ReadGlyph and ReadEdges each run a new ShapeRecordWalk and differ in where the
 * first group's styles come from: the stream, one default fill, or given counts. The walk carries
 * the pen and the chosen styles from record to record until the end record. Edges go to the
 * contour builder, which fills the current group when new style arrays or the end close it;
 * ReadEdges collects them in a list instead.
 */
#include "flash/movie/shape_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "flash/movie/contour_builder.h"
#include "flash/movie/movie_budget.h"
#include "flash/movie/movie_format_error.h"

namespace tarveny {
namespace {

constexpr uint8_t kExtendedStyleCount = 0xFF;
constexpr unsigned kStyleBitsWidth = 4;
constexpr unsigned kMoveBitsWidth = 5;
constexpr unsigned kEdgeBitsWidth = 4;
constexpr unsigned kEdgeBitsBias = 2;
constexpr uint8_t kGradientCountMask = 0x0F;
// LINESTYLE2: the join style that brings a miter limit, and the flag of a fill.
constexpr unsigned kMiterJoin = 2;

// Colours carry alpha from Shape3 on, and older ones become opaque. The version decides between
// four bytes and three, so a wrong one would shift every field after it.
SwfRgba ReadColor(SwfBitReader& reader, ShapeTagVersion version) {
    if (version >= ShapeTagVersion::Shape3) {
        return ReadRgba(reader);
    }
    const SwfRgb color = ReadRgb(reader);
    return SwfRgba{color.red, color.green, color.blue, 255};
}

std::size_t ReadStyleCount(SwfBitReader& reader, ShapeTagVersion version) {
    const uint8_t count = reader.ReadU8();
    // In Shape1 a byte of 255 is the count itself. Later versions take it as a sign that a 16-bit
    // count follows, so FF 2C 01 gives 300.
    if (count == kExtendedStyleCount && version >= ShapeTagVersion::Shape2) {
        return reader.ReadU16();
    }
    return count;
}

ShapeFillStyle ReadFillStyle(SwfBitReader& reader, ShapeTagVersion version) {
    ShapeFillStyle style;
    const auto type = static_cast<SwfFillType>(reader.ReadU8());
    style.type = type;
    if (type == SwfFillType::Solid) {
        style.color = ReadColor(reader, version);
    } else if (IsGradientFill(type)) {
        style.matrix = ReadMatrix(reader);
        // The upper four bits are not part of the count: 0x43 gives three stops.
        const std::size_t count = reader.ReadU8() & kGradientCountMask;
        for (std::size_t index = 0; index < count && !reader.PastEnd(); ++index) {
            GradientStop stop;
            stop.ratio = reader.ReadU8();
            stop.color = ReadColor(reader, version);
            style.stops.push_back(stop);
        }
        if (type == SwfFillType::FocalRadialGradient) {
            style.focalPoint = reader.ReadFixed8().ToDouble();
        }
        // Guarantees 1 to 15 stops in a gradient that is returned.
        if (style.stops.empty()) {
            throw MovieFormatError("shape: a gradient without stops");
        }
    } else if (IsBitmapFill(type)) {
        style.bitmapId = reader.ReadU16();
        style.matrix = ReadMatrix(reader);
    } else {
        // The type decides which fields follow, so after an unknown one the start of the next
        // style cannot be found and the shape is given up.
        throw MovieFormatError("shape: unknown fill type " + std::to_string(static_cast<int>(type)));
    }
    return style;
}

ShapeLineStyle ReadLineStyle(SwfBitReader& reader, ShapeTagVersion version) {
    ShapeLineStyle style;
    style.widthTwips = reader.ReadU16();
    if (version < ShapeTagVersion::Shape4) {
        style.color = ReadColor(reader, version);
        return style;
    }
    // A Shape4 line may carry a whole fill style instead of a colour. ShapeLineStyle has no room
    // for one, so it is reduced to a single colour.
    if (ShapeReader::ReadLineStyle2Flags(reader)) {
        style.color = LineColorOfFill(ReadFillStyle(reader, version));
    } else {
        style.color = ReadRgba(reader);
    }
    return style;
}

// The walk over one shape's records, keeping the pen, the chosen styles and the group
// whose edges are being collected.
class ShapeRecordWalk {
public:
    // The budget may be null, and then Charge counts nothing.
    ShapeRecordWalk(SwfBitReader& reader, ShapeTagVersion version, ParseBudget* budget)
        : reader_(reader), version_(version), budget_(budget), builder_(budget) {}

    ShapeCharacter ReadWithStyles(const SwfRect& bounds) {
        shape_.bounds = bounds;
        ReadStyleArrays();
        ReadRecords();
        // A member is not moved implicitly on return, so without the move the whole shape would be
        // copied. It leaves the walk emptied, good for one shape only.
        return std::move(shape_);
    }

    std::vector<ShapeEdge> ReadEdges(std::size_t fillStyleCount, std::size_t lineStyleCount) {
        Charge(sizeof(ShapeGroup) + fillStyleCount * sizeof(ShapeFillStyle) +
               lineStyleCount * sizeof(ShapeLineStyle));
        // The styles stay blank: only the array sizes matter, as ReadStyleChange checks each
        // chosen index against them.
        ShapeGroup counts;
        counts.fillStyles.resize(fillStyleCount);
        counts.lineStyles.resize(lineStyleCount);
        shape_.groups.push_back(std::move(counts));
        collectEdges_ = true;
        ReadRecords();
        return std::move(edges_);
    }

    ShapeCharacter ReadGlyph() {
        Charge(sizeof(ShapeGroup) + sizeof(ShapeFillStyle));
        ShapeGroup glyphGroup;
        // A glyph brings no style arrays, so one default fill makes index 1 valid. A higher fill
        // index, or any line index but 0, is refused.
        glyphGroup.fillStyles.push_back(ShapeFillStyle{});
        shape_.groups.push_back(std::move(glyphGroup));
        ReadRecords();
        return std::move(shape_);
    }

private:
    void Charge(std::size_t bytes) {
        if (budget_ != nullptr) {
            budget_->Charge(static_cast<int64_t>(bytes));
        }
    }

    void ReadStyleArrays() {
        Charge(sizeof(ShapeGroup));
        ShapeGroup group;
        const std::size_t fillCount = ReadStyleCount(reader_, version_);
        for (std::size_t index = 0; index < fillCount; ++index) {
            group.fillStyles.push_back(ReadFillStyle(reader_, version_));
            // Checked in every round, because a count can claim 65535 styles in a body of a few
            // bytes.
            RequireInside(reader_, "shape fill style");
            // Charged after the read, since the number of stops is known only then.
            Charge(sizeof(ShapeFillStyle) + group.fillStyles.back().stops.size() * sizeof(GradientStop));
        }
        const std::size_t lineCount = ReadStyleCount(reader_, version_);
        for (std::size_t index = 0; index < lineCount; ++index) {
            group.lineStyles.push_back(ReadLineStyle(reader_, version_));
            RequireInside(reader_, "shape line style");
            Charge(sizeof(ShapeLineStyle));
        }
        shape_.groups.push_back(std::move(group));
    }

    void ReadRecords() {
        // These widths apply to the style indices of later records until new style arrays bring
        // their own.
        fillBits_ = reader_.ReadUnsignedBits(kStyleBitsWidth);
        lineBits_ = reader_.ReadUnsignedBits(kStyleBitsWidth);
        while (true) {
            // Checked before each record, so data without an end record cannot keep the loop
            // running.
            RequireInside(reader_, "shape record");
            const bool isEdge = reader_.ReadFlag();
            if (isEdge) {
                ReadEdge();
            } else if (!ReadStyleChange()) {
                break;
            }
        }
        // The record that ended the loop was read after the check above, so it needs its own.
        RequireInside(reader_, "shape end");
        FinishGroup();
    }

    // False for the end record.
    bool ReadStyleChange() {
        const bool newStyles = reader_.ReadFlag();
        const bool hasLine = reader_.ReadFlag();
        const bool hasFill1 = reader_.ReadFlag();
        const bool hasFill0 = reader_.ReadFlag();
        const bool hasMove = reader_.ReadFlag();
        if (!newStyles && !hasLine && !hasFill1 && !hasFill0 && !hasMove) {
            return false;
        }
        if (hasMove) {
            const unsigned bits = reader_.ReadUnsignedBits(kMoveBitsWidth);
            // A move sets the pen to an absolute position, unlike edges, which are offsets from
            // it.
            pen_.x = reader_.ReadSignedBits(bits);
            pen_.y = reader_.ReadSignedBits(bits);
        }
        if (hasFill0) {
            fill0_ = reader_.ReadUnsignedBits(fillBits_);
        }
        if (hasFill1) {
            fill1_ = reader_.ReadUnsignedBits(fillBits_);
        }
        if (hasLine) {
            line_ = reader_.ReadUnsignedBits(lineBits_);
        }
        // Shape1 has no new style arrays, so there the flag changes nothing.
        if (newStyles && version_ >= ShapeTagVersion::Shape2) {
            // Must come before ReadStyleArrays: the collected edges are built into the last group,
            // and that call appends another.
            FinishGroup();
            ReadStyleArrays();
            fillBits_ = reader_.ReadUnsignedBits(kStyleBitsWidth);
            lineBits_ = reader_.ReadUnsignedBits(kStyleBitsWidth);
            // Choices in the record that brings the arrays are of the new arrays.
            fill0_ = hasFill0 ? fill0_ : 0;
            fill1_ = hasFill1 ? fill1_ : 0;
            line_ = hasLine ? line_ : 0;
        }
        // Index 0 means no style and 1 is the first entry, so an index equal to the size is valid:
        // with 3 fills, 0 to 3 pass and 4 throws.
        const ShapeGroup& group = shape_.groups.back();
        if (fill0_ > group.fillStyles.size() || fill1_ > group.fillStyles.size() ||
            line_ > group.lineStyles.size()) {
            throw MovieFormatError("shape: a style index points past its array");
        }
        return true;
    }

    void ReadEdge() {
        const bool straight = reader_.ReadFlag();
        // The field holds the width less two: 0 means 2 bits and 15 means 17.
        const unsigned bits = reader_.ReadUnsignedBits(kEdgeBitsWidth) + kEdgeBitsBias;
        ShapeEdge edge{pen_, {}, fill0_, fill1_, line_};
        if (straight) {
            ShapePoint delta;
            const bool general = reader_.ReadFlag();
            // A general line stores both offsets and has no axis bit, so the && keeps one from
            // being read. Otherwise the bit picks the axis, and the other offset stays 0.
            const bool vertical = !general && reader_.ReadFlag();
            if (general || !vertical) {
                delta.x = reader_.ReadSignedBits(bits);
            }
            if (general || vertical) {
                delta.y = reader_.ReadSignedBits(bits);
            }
            edge.segment = ShapeSegment{false, {}, Moved(pen_, delta)};
        } else {
            const ShapePoint control =
                Moved(pen_, ShapePoint{reader_.ReadSignedBits(bits), reader_.ReadSignedBits(bits)});
            // The anchor is an offset from the control point, not from the pen: pen (10,10) with
            // offsets (5,0) and (0,5) gives control (15,10) and anchor (15,15). Braces fix the
            // order of the reads, x before y.
            const ShapePoint anchor =
                Moved(control, ShapePoint{reader_.ReadSignedBits(bits), reader_.ReadSignedBits(bits)});
            edge.segment = ShapeSegment{true, control, anchor};
        }
        pen_ = edge.segment.anchor;
        if (collectEdges_) {
            Charge(sizeof(ShapeEdge));
            edges_.push_back(edge);
        } else {
            builder_.Add(edge);
        }
    }

    // Edges are at most 17 bits long, so 64-bit sums cannot overflow before the clamp.
    static ShapePoint Moved(ShapePoint point, ShapePoint delta) {
        // A coordinate at INT32_MAX moved by 5 stays there, where a 32-bit sum would overflow,
        // which is undefined.
        const auto clamp = [](int64_t value) {
            return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
        };
        return ShapePoint{clamp(int64_t{point.x} + delta.x), clamp(int64_t{point.y} + delta.y)};
    }

    void FinishGroup() {
        if (collectEdges_) {
            return;
        }
        builder_.BuildInto(shape_.groups.back());
        // Without this, the finished group's edges would be built into the next group again.
        builder_.Clear();
    }

    SwfBitReader& reader_;
    ShapeTagVersion version_;
    ParseBudget* budget_;
    ShapeCharacter shape_;
    ContourBuilder builder_;
    bool collectEdges_ = false;
    std::vector<ShapeEdge> edges_;
    ShapePoint pen_;
    unsigned fillBits_ = 0;
    unsigned lineBits_ = 0;
    std::size_t fill0_ = 0;
    std::size_t fill1_ = 0;
    std::size_t line_ = 0;
};

}  // namespace

// Consumes 2 + 2 + 1 + 11 = 16 flag bits and then the miter limit, if the join has one. Only the
// fill flag is returned, but the rest must be read past to reach the colour or fill.
bool ShapeReader::ReadLineStyle2Flags(SwfBitReader& reader) {
    reader.ReadUnsignedBits(2);  // start cap
    const unsigned join = reader.ReadUnsignedBits(2);
    const bool hasFill = reader.ReadFlag();
    reader.ReadUnsignedBits(11);  // scaling, hinting, reserved, no-close and end cap
    if (join == kMiterJoin) {
        reader.ReadU16();
    }
    return hasFill;
}

// A gradient is represented by its first stop. A bitmap fill has no stops and gives the default
// colour.
SwfRgba LineColorOfFill(const ShapeFillStyle& fill) {
    return fill.type == SwfFillType::Solid ? fill.color
           : fill.stops.empty()            ? SwfRgba{}
                                           : fill.stops.front().color;
}

ShapeCharacter ShapeReader::ReadWithStyles(SwfBitReader& reader, ShapeTagVersion version,
                                           const SwfRect& bounds, ParseBudget* budget) {
    return ShapeRecordWalk(reader, version, budget).ReadWithStyles(bounds);
}

ShapeCharacter ShapeReader::ReadGlyph(SwfBitReader& reader, ParseBudget* budget) {
    // Shape1 makes the walk pass over the new-styles flag, so no style arrays are read in the
    // middle of a glyph. ReadEdges relies on the same.
    return ShapeRecordWalk(reader, ShapeTagVersion::Shape1, budget).ReadGlyph();
}

std::vector<ShapeEdge> ShapeReader::ReadEdges(SwfBitReader& reader, std::size_t fillStyleCount,
                                              std::size_t lineStyleCount, ParseBudget* budget) {
    return ShapeRecordWalk(reader, ShapeTagVersion::Shape1, budget).ReadEdges(fillStyleCount, lineStyleCount);
}

}  // namespace tarveny
