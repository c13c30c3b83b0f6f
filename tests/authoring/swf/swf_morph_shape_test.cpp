/*
 * Checks how two shapes are combined into one morph tag. A helper builds boxes with one fill and
 * one line; the first test reads the tag field by field in both versions, and the second passes
 * pairs that must be refused. Styles are stored once as start and end pairs, followed by the start
 * edges and then the end edges, so the two shapes need matching styles. A stored offset leads
 * directly to the end edges.
 */
#include "authoring/swf/swf_morph_shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/swf/swf_bit_reader.h"

namespace tarveny {
namespace {

SwfShape OutlinedBox(int32_t left, SwfRgba fill, SwfLineStyle line) {
    SwfShape shape;
    // The first argument 0 leaves one fill side empty; the other two select the styles just added.
    // SetStyles has to come before the rectangle so that its edges use them.
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Solid(fill)), shape.AddLineStyle(line));
    shape.AddRectangle({Twips{left}, Twips{left + 100}, Twips{0}, Twips{40}});
    return shape;
}

TEST(SwfMorphShapeTest, WritesBothFormsAndTheOffsetToTheEndEdges) {
    const SwfShape start = OutlinedBox(0, {255, 0, 0, 255}, {20, {0, 0, 0, 255}});
    const SwfShape end = OutlinedBox(200, {0, 0, 255, 128}, {60, {255, 255, 255, 255}});
    // Both versions share this walk. Version 2 adds a second pair of bounds, a flag byte and two
    // bytes of line flags, read in the branches below.
    for (const auto version : {SwfMorphShapeVersion::MorphShape1, SwfMorphShapeVersion::MorphShape2}) {
        const bool second = version == SwfMorphShapeVersion::MorphShape2;
        const SwfTag tag = DefineMorphShape(3, start, end, version);
        EXPECT_EQ(tag.code, second ? SwfTagCode::DefineMorphShape2 : SwfTagCode::DefineMorphShape);
        SwfBitReader reader(tag.body);
        EXPECT_EQ(reader.ReadU16(), 3);
        EXPECT_EQ(ReadRect(reader), start.Bounds());
        EXPECT_EQ(ReadRect(reader), end.Bounds());
        if (second) {
            EXPECT_EQ(ReadRect(reader), start.Bounds());
            EXPECT_EQ(ReadRect(reader), end.Bounds());
            EXPECT_EQ(reader.ReadU8(), 0);
        }
        const uint32_t offset = reader.ReadU32();
        // The offset counts from the end of its own field, so the position is taken after reading
        // it.
        const std::size_t endEdges = reader.Position() + offset;
        EXPECT_EQ(reader.ReadU8(), 1);     // one fill style
        EXPECT_EQ(reader.ReadU8(), 0x00);  // solid
        // Start and end values alternate for each style property, not one whole style after the
        // other.
        EXPECT_EQ(ReadRgba(reader), (SwfRgba{255, 0, 0, 255}));
        EXPECT_EQ(ReadRgba(reader), (SwfRgba{0, 0, 255, 128}));
        EXPECT_EQ(reader.ReadU8(), 1);  // one line style
        EXPECT_EQ(reader.ReadU16(), 20);
        EXPECT_EQ(reader.ReadU16(), 60);
        if (second) {
            EXPECT_EQ(reader.ReadU16(), 0);  // round caps and joins, no fill
        }
        EXPECT_EQ(ReadRgba(reader), (SwfRgba{0, 0, 0, 255}));
        EXPECT_EQ(ReadRgba(reader), (SwfRgba{255, 255, 255, 255}));
        EXPECT_EQ(reader.ReadU8(), 0x11);  // the start edges: one fill bit, one line bit
        // The end edges: no style bits, and a move without style choices first.
        reader.Seek(endEdges);
        EXPECT_EQ(reader.ReadU8(), 0x00);
        EXPECT_FALSE(reader.ReadFlag());  // not an edge
        EXPECT_EQ(reader.ReadUnsignedBits(4), 0u);
        EXPECT_TRUE(reader.ReadFlag());  // a move
        const unsigned bits = reader.ReadUnsignedBits(5);
        // The move goes to the end box's left edge, 200. The bit width is taken from the stream,
        // because the writer picks it to suit the values.
        EXPECT_EQ(reader.ReadSignedBits(bits), 200);
        EXPECT_EQ(reader.ReadSignedBits(bits), 0);
        // Catches a wrong offset or width that would have sent the reads beyond the body.
        EXPECT_FALSE(reader.PastEnd());
    }
}

TEST(SwfMorphShapeTest, RefusesFormsThatDoNotPairUp) {
    const SwfShape box = OutlinedBox(0, {255, 0, 0, 255}, {20, {0, 0, 0, 255}});
    // Builds the same rectangle with a gradient fill and no line, so that two of these differ only
    // in their stops.
    const auto gradient = [](std::vector<SwfGradientStop> stops) {
        SwfShape shape;
        shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Gradient(SwfFillType::LinearGradient, {}, stops)), 0);
        shape.AddRectangle({Twips{0}, Twips{100}, Twips{0}, Twips{40}});
        return shape;
    };
    struct Case {
        std::string name;
        std::function<void()> misuse;
    };
    const std::vector<Case> cases{
        {"StyleCounts", [&] { DefineMorphShape(1, box, SwfShape()); }},
        {"FillTypes", [&] { DefineMorphShape(1, box, gradient({{0, {}}})); }},
        {"GradientStops",
         [&] { DefineMorphShape(1, gradient({{0, {}}}), gradient({{0, {}}, {255, {}}})); }},
        {"NewStyleArrays",
         [&] {
             // Works on a copy, since the other cases share the box by reference.
             SwfShape twice = box;
             twice.BeginNewStyles();
             DefineMorphShape(1, twice, box);
         }},
        {"IdZero", [&] { DefineMorphShape(0, box, box); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.misuse(), std::invalid_argument) << c.name;
    }
}

}  // namespace
}  // namespace tarveny
