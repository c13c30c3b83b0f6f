/*
 * Builds small shapes and compares the tag bytes they are written to, or reads the bytes back
 * field by field. A shape gathers fill and line styles first, each add returning the index that
 * SetStyles then selects, and edges drawn afterwards use that selection. DefineShape turns the
 * whole into a tag whose code, colour form and permitted features depend on the version passed in.
 * Glyph outlines take a separate path that writes the records with no style arrays before them.
 */
#include "authoring/swf/swf_shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/swf/swf_bit_reader.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

SwfShape OutlinedRectangle() {
    SwfShape shape;
    const uint16_t fill = shape.AddFillStyle(SwfFillStyle::Solid({255, 0, 0, 255}));
    const uint16_t line = shape.AddLineStyle({20, {0, 0, 0, 255}});
    // The arguments are the two fill sides and then the line; 0 means none, so only the second
    // fill side is painted.
    shape.SetStyles(0, fill, line);
    shape.AddRectangle({Twips{0}, Twips{100}, Twips{0}, Twips{40}});
    return shape;
}

TEST(SwfShapeTest, WritesARectangleWithStyles) {
    const SwfTag tag = DefineShape(1, OutlinedRectangle(), SwfShapeVersion::Shape1);
    EXPECT_EQ(tag.code, SwfTagCode::DefineShape);
    // Half of the 20 twip line lies outside the outline, so the bounds grow by 10 on each side.
    // The largest value, 110, needs seven bits and a sign, hence 8-bit fields.
    const Bytes expected{
        0x01, 0x00,                                // id
        0x47, 0xB3, 0x77, 0xB1, 0x90,              // bounds -10..110, -10..50
        0x01, 0x00, 0xFF, 0x00, 0x00,              // one solid red fill
        0x01, 0x14, 0x00, 0x00, 0x00, 0x00,        // one black line, 20 twips
        0x11,                                      // 1 fill bit, 1 line bit
        0x3C, 0x0F, 0x61, 0x93, 0x55, 0x46, 0xC4,  // styles and move, four edges, end
        0xE6, 0xAD, 0x80, 0x00};
    EXPECT_EQ(tag.body, expected);
}

TEST(SwfShapeTest, WritesAGlyphWithoutStyleArrays) {
    SwfShape glyph;
    // Fill 1 is selected though no fill was added: a glyph has no arrays for the index to point
    // into.
    glyph.SetStyles(0, 1, 0);
    glyph.MoveTo(Twips{0}, Twips{0});
    glyph.CurveTo(Twips{20}, Twips{-20}, Twips{40}, Twips{0});
    SwfBitWriter writer;
    glyph.WriteWithoutStyles(writer);
    EXPECT_EQ(writer.Bytes(), (Bytes{0x10, 0x3C, 0x0C, 0x8A, 0x58, 0xA2, 0x80, 0x00}));
    // The bounds take in the control point at y -20, although the curve itself rises only to -10.
    EXPECT_EQ(glyph.Bounds(), (SwfRect{Twips{0}, Twips{40}, Twips{-20}, Twips{0}}));
}

TEST(SwfShapeTest, ChoosesTheTagAndColourFormByVersion) {
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Solid({1, 2, 3, 4})), 0);
    shape.AddRectangle({Twips{0}, Twips{20}, Twips{0}, Twips{20}});
    const SwfTag tag = DefineShape(9, shape, SwfShapeVersion::Shape3);
    EXPECT_EQ(tag.code, SwfTagCode::DefineShape3);
    SwfBitReader reader(tag.body);
    reader.Skip(2);
    ReadRect(reader);
    EXPECT_EQ(reader.ReadU8(), 1);
    EXPECT_EQ(reader.ReadU8(), 0x00);
    // Shape3 stores alpha as a fourth byte; the Shape1 rectangle above stores three bytes per
    // colour.
    EXPECT_EQ(ReadRgba(reader), (SwfRgba{1, 2, 3, 4}));
    EXPECT_EQ(DefineShape(9, OutlinedRectangle(), SwfShapeVersion::Shape2).code,
              SwfTagCode::DefineShape2);
}

TEST(SwfShapeTest, BitmapFillInANewStyleArray) {
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Solid({0, 0, 0, 255})), 0);
    shape.AddRectangle({Twips{0}, Twips{20}, Twips{0}, Twips{20}});
    // Indexes start again at 1 after this call, so the bitmap fill has to be added after it and
    // not before.
    shape.BeginNewStyles();
    SwfMatrix scale;
    // A scale of 20 makes one bitmap pixel cover 20 twips, which is one pixel on screen.
    scale.scaleX = Fixed16{20 * Fixed16::kOne};
    scale.scaleY = Fixed16{20 * Fixed16::kOne};
    const uint16_t bitmap =
        shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, 42, scale));
    shape.SetStyles(0, bitmap, 0);
    shape.AddRectangle({Twips{0}, Twips{200}, Twips{0}, Twips{200}});
    const SwfTag tag = DefineShape(2, shape, SwfShapeVersion::Shape2);
    // The new array sits byte-aligned inside the records: type 0x41, then id 42.
    const Bytes fill{0x01, 0x41, 42, 0x00};
    EXPECT_NE(std::search(tag.body.begin(), tag.body.end(), fill.begin(), fill.end()),
              tag.body.end());
    // Replacing the style arrays in the middle of a shape needs Shape2 or later.
    EXPECT_THROW(DefineShape(2, shape, SwfShapeVersion::Shape1), std::invalid_argument);
}

TEST(SwfShapeTest, RefusesWhatTheVersionCannotHold) {
    struct Case {
        std::string name;
        std::function<void()> misuse;
    };
    const std::vector<Case> cases{
        {"AlphaInShape1",
         [] {
             SwfShape shape;
             // Alpha 128 cannot be kept in Shape2, whose colours are plain RGB; the opaque fills
             // in the other tests pass.
             shape.AddFillStyle(SwfFillStyle::Solid({0, 0, 0, 128}));
             DefineShape(1, shape, SwfShapeVersion::Shape2);
         }},
        {"IndexPastTheArray",
         [] {
             SwfShape shape;
             shape.SetStyles(0, 2, 0);
             DefineShape(1, shape, SwfShapeVersion::Shape3);
         }},
        {"EdgeTooLong",
         [] {
             SwfShape shape;
             // An edge delta has at most 17 bits with its sign, so 65535 is the longest step and
             // 70000 does not fit.
             shape.LineTo(Twips{70000}, Twips{0});
             DefineShape(1, shape, SwfShapeVersion::Shape3);
         }},
        {"BitmapFillWithIdZero",
         [] { SwfFillStyle::Bitmap(SwfFillType::RepeatingBitmap, 0, {}); }},
        {"GradientWithoutStops",
         [] { SwfFillStyle::Gradient(SwfFillType::LinearGradient, {}, {}); }},
        {"ShapeIdZero", [] { DefineShape(0, SwfShape(), SwfShapeVersion::Shape1); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.misuse(), std::invalid_argument) << c.name;
    }
}

}  // namespace
}  // namespace tarveny
