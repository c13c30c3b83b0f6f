/*
 * Writes movies with the authoring code, reads them back through MovieModel and compares what
 * arrives with what was written. The first tests cover a movie with many kinds of tag, the
 * contours of shapes, morph shapes and the later tag forms. The second part damages finished tags
 * or movie bytes and checks both that the rest still plays and which diagnostic count goes up.
 * Tests that need placement or repeated frames go through SwfPlayer, the others ask the model
 * directly.
 */
#include "flash/movie/movie_model.h"

#include <gtest/gtest.h>

#include <string>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_morph_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_jpeg_stream.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

using test::PixelRect;

enum class Kind { Shape, Bitmap, Font, Text, EditText, Sprite, Button, Sound, MorphShape };

// The typed Find gives null when the id belongs to another kind, so the first kind that matches is
// the answer. An id that is not in the dictionary gives nullopt, which differs from every expected
// kind.
std::optional<Kind> KindOf(const MovieModel& model, uint16_t id) {
    if (model.Find<ShapeCharacter>(id)) return Kind::Shape;
    if (model.Find<BitmapCharacter>(id)) return Kind::Bitmap;
    if (model.Find<FontCharacter>(id)) return Kind::Font;
    if (model.Find<TextCharacter>(id)) return Kind::Text;
    if (model.Find<EditTextCharacter>(id)) return Kind::EditText;
    if (model.Find<SpriteCharacter>(id)) return Kind::Sprite;
    if (model.Find<ButtonCharacter>(id)) return Kind::Button;
    if (model.Find<SoundCharacter>(id)) return Kind::Sound;
    if (model.Find<MorphShapeCharacter>(id)) return Kind::MorphShape;
    return std::nullopt;
}

std::vector<uint32_t> Pixels(std::size_t count, uint32_t argb) {
    return std::vector<uint32_t>(count, argb);
}

// One of every tag the model reads, over three frames.
std::vector<uint8_t> EveryTagMovie() {
    const std::vector<uint8_t> jpeg = test::MakeTestJpeg(16, 8);
    // The tables and the image data go into separate tags: DefineBits 10 can be decoded only
    // together with the JpegTables tag, while 11 and 12 carry the whole JPEG.
    const auto split = SplitJpegTables(jpeg);
    const std::vector<uint32_t> pixels = Pixels(4, 0xFF102030);
    const SwfArgbPixels bitmap{2, 2, pixels};
    static const Mp3Audio tone =
        SwfMp3Encoder({22050, Mp3Channels::Mono, 32}).Encode(test::MakeTestTone(22050, 1, 0.2));
    SwfShape shape1;
    shape1.SetStyles(0, shape1.AddFillStyle(SwfFillStyle::Solid({1, 2, 3, 255})), 0);
    shape1.AddRectangle(PixelRect(0, 0, 10, 10));
    SwfFont deviceFont;
    deviceFont.name = "Arial";
    SwfEditText field;
    field.bounds = PixelRect(0, 0, 100, 20);
    field.variableName = "title";
    // Font 32 is the device font, which the movie defines before this field.
    field.fontId = 32;
    field.initialText = "Title";
    const SwfTextRecord line{31, {0, 0, 0, 255}, Twips{0}, Twips{200}, 240, {{0, 600}}};
    SwfButtonRecord up;
    up.states = static_cast<uint8_t>(SwfButtonState::Up);
    up.characterId = 1;
    SwfActionAssembler stop;
    stop.Stop().End();
    // The stream is cut into blocks for 12 frames a second, the default rate of MovieOfFrames;
    // only block 0 is used.
    SwfSoundStream stream(tone, 12);

    // The counts in the test below follow from this list. The first frame has three placements,
    // one DoAction, one StartSound and one stream block; the second has a removal and a move, so
    // two display commands. The JPEG tables come before the image that uses them, and the alpha
    // data of bitmap 12 has 16 * 8 bytes, one for each pixel.
    return test::MovieOfFrames(
        {{SetBackgroundColor({10, 20, 30}),
          SwfTag{SwfTagCode::Protect, {}},
          DefineShape(1, shape1, SwfShapeVersion::Shape1),
          DefineShape(2, shape1, SwfShapeVersion::Shape2),
          test::SolidRectangle(3, PixelRect(0, 0, 5, 5), {9, 9, 9, 128}),
          JpegTables(split->tables),
          DefineBits(10, split->image),
          DefineBitsJpeg2(11, jpeg),
          DefineBitsJpeg3(12, jpeg, std::vector<uint8_t>(16 * 8, 128)),
          DefineBitsLossless(13, bitmap, SwfLosslessFormat::ColorMapped),
          DefineBitsLossless(14, bitmap, SwfLosslessFormat::Rgb15),
          DefineBitsLossless(15, bitmap),
          DefineBitsLossless2(16, bitmap, SwfLosslessFormat::ColorMapped),
          DefineBitsLossless2(17, bitmap),
          DefineFont(20, test::BlockGlyphFont()),
          DefineFontInfo(20, test::BlockGlyphFont()),
          DefineFont(21, test::BlockGlyphFont()),
          DefineFontInfo2(21, test::BlockGlyphFont()),
          DefineFont2(30, test::BlockGlyphFont()),
          DefineFont2(32, deviceFont),
          DefineText(31, PixelRect(0, 0, 50, 20), {}, {line}),
          DefineText2(33, PixelRect(0, 0, 50, 20), {}, {line}),
          DefineEditText(34, field),
          test::SpriteOfFrames(40, {{test::SolidRectangle(41, PixelRect(0, 0, 4, 4), {255, 0, 0, 255}),
                                     test::Place(41, 1)},
                                    {}}),
          DefineButton(50, {up}, stop.Assemble()),
          DefineButton2(51, {up}, {}),
          DefineSound(60, tone),
          DefineMorphShape(70, shape1, shape1),
          DefineMorphShape(71, shape1, shape1, SwfMorphShapeVersion::MorphShape2),
          ExportAssets({{40, "Ball"}}),
          FrameLabel("Start"),
          PlaceObject(1, 1, {}),
          test::Place(40, 2),
          test::Place(34, 3),
          DoAction(stop.Assemble()),
          StartSound(60),
          stream.Head(),
          stream.Block(0)},
         {FrameLabel("Middle"), RemoveObject(1, 1), test::Move(2, test::Translation(5, 5))},
         {RemoveObject2(2)}});
}

TEST(MovieModelTest, ReadsEveryTagIntoTheDictionaryAndTheFrames) {
    const auto model = MovieModel::Parse(EveryTagMovie());
    ASSERT_TRUE(model);
    // Equality with a default MovieDiagnostics means that no count went up: no tag was unknown,
    // damaged or refused.
    EXPECT_EQ(model->Diagnostics(), MovieDiagnostics{});
    EXPECT_EQ(model->Version(), 6);
    EXPECT_EQ(model->Stage(), PixelRect(0, 0, 200, 100));
    EXPECT_EQ(model->FrameRate(), 12);
    EXPECT_EQ(model->BackgroundColor(), (SwfRgb{10, 20, 30}));

    // Id 41 is defined inside sprite 40 and still listed here, because one dictionary serves the
    // whole movie.
    const std::pair<uint16_t, Kind> expected[] = {
        {1, Kind::Shape},     {2, Kind::Shape},     {3, Kind::Shape},     {10, Kind::Bitmap},
        {11, Kind::Bitmap},   {12, Kind::Bitmap},   {13, Kind::Bitmap},   {14, Kind::Bitmap},
        {15, Kind::Bitmap},   {16, Kind::Bitmap},   {17, Kind::Bitmap},   {20, Kind::Font},
        {21, Kind::Font},     {30, Kind::Font},     {32, Kind::Font},     {31, Kind::Text},
        {33, Kind::Text},     {34, Kind::EditText}, {40, Kind::Sprite},   {41, Kind::Shape},
        {50, Kind::Button},   {51, Kind::Button},   {60, Kind::Sound},    {70, Kind::MorphShape},
        {71, Kind::MorphShape},
    };
    for (const auto& [id, kind] : expected) {
        EXPECT_EQ(KindOf(*model, id), kind) << id;
    }
    // The loop above would miss a character that should not exist; comparing the count with the 25
    // expected entries catches it.
    EXPECT_EQ(model->CharacterCount(), std::size(expected));

    const Timeline& root = model->RootTimeline();
    // Fatal on a mismatch, since the frames are indexed below.
    ASSERT_EQ(root.FrameCount(), 3u);
    const TimelineFrame& first = root.Frames()[0];
    EXPECT_EQ(first.displayCommands.size(), 3u);
    EXPECT_EQ(first.actions.size(), 1u);
    EXPECT_EQ(first.soundStarts.size(), 1u);
    EXPECT_FALSE(first.soundStreamBlock.empty());
    EXPECT_FALSE(root.soundStreamHead.empty());
    EXPECT_EQ(root.Frames()[1].displayCommands.size(), 2u);
    // Frame labels are found without regard to case, and frames count from 0: "Start" answers to
    // "START" with 0. The exported name "Ball" is looked up as "ball" in the same way.
    EXPECT_EQ(root.FindLabel("START"), 0u);
    EXPECT_EQ(root.FindLabel("middle"), 1u);
    EXPECT_FALSE(root.FindLabel("end"));
    EXPECT_EQ(model->ExportedId("ball"), 40);
    EXPECT_EQ(model->Find<SpriteCharacter>(40)->timeline.FrameCount(), 2u);

    // DefineFont itself holds only glyph outlines. The name "Blocks" and the code 'A' come from
    // the DefineFontInfo tag with the same id, so these checks show that the two tags were joined.
    const FontCharacter& info = *model->Find<FontCharacter>(20);
    EXPECT_EQ(info.name, "Blocks");
    ASSERT_EQ(info.glyphs.size(), 1u);
    EXPECT_EQ(info.glyphs[0].code, 'A');
    // The font was written with a name and no glyphs, which makes it a device font.
    EXPECT_TRUE(model->Find<FontCharacter>(32)->IsDeviceFont());
    const EditTextCharacter& edit = *model->Find<EditTextCharacter>(34);
    EXPECT_EQ(edit.variableName, "title");
    EXPECT_EQ(edit.initialText, "Title");
    EXPECT_EQ(model->Find<TextCharacter>(31)->runs.front().glyphs.size(), 1u);
    EXPECT_EQ(model->Find<ButtonCharacter>(50)->actions.size(), 1u);
    for (const uint16_t bitmap : {10, 11, 12, 13, 14, 15, 16, 17}) {
        EXPECT_NE(model->BitmapPixels(bitmap), nullptr) << bitmap;
    }
    // Checked a second time because asking for a bitmap's pixels can raise the counts too.
    EXPECT_EQ(model->Diagnostics(), MovieDiagnostics{});
}

}  // namespace

// GoogleTest finds this function through the namespace of ShapeContour, so it must stand outside
// the unnamed namespace, which is closed for it and opened again after it. A straight edge prints
// as " -(x,y)" and a curve as " ~(x,y)". Control points are not printed, so two contours that
// differ only there look the same in a failure message.
void PrintTo(const ShapeContour& contour, std::ostream* out) {
    *out << "(" << contour.start.x << "," << contour.start.y << ")";
    for (const ShapeSegment& segment : contour.segments) {
        *out << (segment.curved ? " ~(" : " -(") << segment.anchor.x << "," << segment.anchor.y << ")";
    }
}

namespace {

// Shapes written with SwfShape come back as the contours that were drawn.
struct ShapeCase {
    const char* name;
    SwfShape shape;
    std::vector<std::vector<ShapeContour>> fills;  // per group, fill after fill
    std::vector<std::vector<ShapeContour>> lines;  // per group, in drawing order
};

ShapeContour Contour(ShapePoint start, std::vector<ShapeSegment> segments) {
    return ShapeContour{start, std::move(segments)};
}

// The control point of a straight edge stays at its default, the form in which the contours read
// back are expected.
ShapeSegment LineTo(int32_t x, int32_t y) {
    return ShapeSegment{false, {}, {x, y}};
}

std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    {
        // Tests a fill whose two boundaries name it on different sides. Both rectangles are drawn
        // clockwise; the outer one has the fill on its right, the inner one on its left, so the
        // ring between them is filled.
        ShapeCase ring{"ring with a hole", {}, {}, {}};
        ring.shape.SetStyles(0, ring.shape.AddFillStyle(SwfFillStyle::Solid({0, 0, 0, 255})), 0);
        ring.shape.AddRectangle({Twips{0}, Twips{100}, Twips{0}, Twips{100}});
        // The hole drawn the same way round, with the fill on its other side.
        ring.shape.SetStyles(1, 0, 0);
        ring.shape.AddRectangle({Twips{25}, Twips{75}, Twips{25}, Twips{75}});
        // A contour has its fill on the right, so edges that name it on the left come back
        // reversed. The hole's first edge was drawn from (25,25) to (75,25); turned round, the
        // contour starts at (75,25), goes to (25,25) and then down to (25,75). Both contours
        // belong to the one fill.
        ring.fills = {{Contour({0, 0}, {LineTo(100, 0), LineTo(100, 100), LineTo(0, 100), LineTo(0, 0)}),
                       Contour({75, 25}, {LineTo(25, 25), LineTo(25, 75), LineTo(75, 75), LineTo(75, 25)})}};
        // One style group without any lines; the outer list must have an entry for each group.
        ring.lines = {{}};
        cases.push_back(std::move(ring));
    }
    {
        ShapeCase curve{"curve closed by a line", {}, {}, {}};
        curve.shape.SetStyles(0, curve.shape.AddFillStyle(SwfFillStyle::Solid({0, 0, 0, 255})), 0);
        curve.shape.MoveTo(Twips{0}, Twips{0});
        curve.shape.CurveTo(Twips{50}, Twips{-80}, Twips{100}, Twips{0});
        curve.shape.LineTo(Twips{0}, Twips{0});
        // The curve must keep its control point (50,-80) and end at (100,0); the closing line is a
        // segment of its own.
        curve.fills = {{Contour({0, 0}, {ShapeSegment{true, {50, -80}, {100, 0}}, LineTo(0, 0)})}};
        curve.lines = {{}};
        cases.push_back(std::move(curve));
    }
    {
        // Tests that a MoveTo starts a new line path and that new styles start a new group.
        ShapeCase lines{"two line runs and a new style group", {}, {}, {}};
        const uint16_t thin = lines.shape.AddLineStyle({20, {0, 0, 255, 255}});
        lines.shape.SetStyles(0, 0, thin);
        lines.shape.MoveTo(Twips{0}, Twips{0});
        lines.shape.LineTo(Twips{40}, Twips{0});
        lines.shape.LineTo(Twips{40}, Twips{40});
        lines.shape.MoveTo(Twips{100}, Twips{0});
        lines.shape.LineTo(Twips{100}, Twips{40});
        // Style numbers begin again after this call, so the fill added next is the first of the
        // second group.
        lines.shape.BeginNewStyles();
        lines.shape.SetStyles(0, lines.shape.AddFillStyle(SwfFillStyle::Solid({0, 255, 0, 255})), 0);
        lines.shape.AddRectangle({Twips{0}, Twips{10}, Twips{0}, Twips{10}});
        // The first group has lines and no fills, the second a fill and no lines. The empty
        // entries keep both lists at one entry per group.
        lines.fills = {{},
                       {Contour({0, 0}, {LineTo(10, 0), LineTo(10, 10), LineTo(0, 10), LineTo(0, 0)})}};
        lines.lines = {{Contour({0, 0}, {LineTo(40, 0), LineTo(40, 40)}),
                        Contour({100, 0}, {LineTo(100, 40)})},
                       {}};
        cases.push_back(std::move(lines));
    }
    return cases;
}

TEST(MovieModelTest, ShapesReadBackToTheContoursWritten) {
    for (const ShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.name);
        const auto model = MovieModel::Parse(
            test::MovieOfFrames({{DefineShape(1, c.shape, SwfShapeVersion::Shape3)}}));
        ASSERT_TRUE(model);
        const ShapeCharacter* shape = model->Find<ShapeCharacter>(1);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->bounds, c.shape.Bounds());
        // Fatal, because the loop below uses the index of the written groups for the groups read.
        ASSERT_EQ(shape->groups.size(), c.fills.size());
        for (std::size_t group = 0; group < c.fills.size(); ++group) {
            // The contours of a group's fills are joined into one list, so this comparison checks
            // their order but not which fill holds which contour.
            std::vector<ShapeContour> fills;
            for (const ShapeFill& fill : shape->groups[group].fills) {
                fills.insert(fills.end(), fill.contours.begin(), fill.contours.end());
            }
            EXPECT_EQ(fills, c.fills[group]) << "group " << group;
            std::vector<ShapeContour> lines;
            for (const ShapeLine& line : shape->groups[group].lines) {
                lines.push_back(line.path);
            }
            EXPECT_EQ(lines, c.lines[group]) << "group " << group;
        }
    }
}

// Contours are made in one pass over the edges per style array, not one pass per fill
// style: a shape of 30,000 fill styles and 120,000 edges (some 600 KB) reads in a moment.
TEST(MovieModelTest, AShapeOfManyFillStylesReadsEachStylesContours) {
    // The squares lie in rows of 100, which makes 300 rows, and each one has its own style and
    // four edges. Neighbours touch, so their edges meet at shared corners and must still be kept
    // apart by style.
    constexpr int kSquares = 30'000;
    constexpr int32_t kSide = 40;
    SwfShape shape;
    for (int square = 0; square < kSquares; ++square) {
        // The low and the high byte of the number become red and green. As 30,000 is below 65,536,
        // no two squares have the same colour.
        const uint16_t style = shape.AddFillStyle(
            SwfFillStyle::Solid({static_cast<uint8_t>(square), static_cast<uint8_t>(square >> 8), 0, 255}));
        shape.SetStyles(0, style, 0);
        const int32_t left = (square % 100) * kSide;
        const int32_t top = (square / 100) * kSide;
        shape.AddRectangle({Twips{left}, Twips{left + kSide}, Twips{top}, Twips{top + kSide}});
    }
    const auto model = MovieModel::Parse(test::MovieOfFrames({{DefineShape(1, shape, SwfShapeVersion::Shape3)}}));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Diagnostics(), MovieDiagnostics{});
    const ShapeCharacter* read = model->Find<ShapeCharacter>(1);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->groups.size(), 1u);
    const std::vector<ShapeFill>& fills = read->groups[0].fills;
    ASSERT_EQ(fills.size(), static_cast<std::size_t>(kSquares));
    // Looks at the first two squares, the middle one and the last. Square 29,999 is in column 99
    // of row 299 and so starts at (3960, 11960).
    for (const int square : {0, 1, kSquares / 2, kSquares - 1}) {
        SCOPED_TRACE(square);
        const ShapeFill& fill = fills[static_cast<std::size_t>(square)];
        // styleIndex counts from 0, while the style numbers in the shape's edges count from 1, as
        // 0 there means no fill.
        EXPECT_EQ(fill.styleIndex, static_cast<std::size_t>(square));
        ASSERT_EQ(fill.contours.size(), 1u);
        const ShapeContour& contour = fill.contours[0];
        EXPECT_EQ(contour.start, (ShapePoint{(square % 100) * kSide, (square / 100) * kSide}));
        EXPECT_EQ(contour.segments.size(), 4u);
        // The fourth segment ends where the contour began, so the square is closed.
        EXPECT_EQ(contour.segments.back().anchor, contour.start);
    }
}

// A morph shape between a triangle and the same triangle moved, one edge of it bent, with
// its gradient and line changing too. A fifth of the way (ratio 13107) every value lies a
// fifth of the way from its start to its end; a straight edge morphs as the curve through
// its midpoint.
TEST(MovieModelTest, MorphShapesInterpolateEdgesAndStylesByTheRatio) {
    // Builds one end of the morph. Both ends have the same number of edges in the same order, so
    // that each start edge has its partner; only the third corner's edge differs, straight or
    // curved. The gradient's matrix moves with x, so it must be interpolated as well.
    const auto form = [](int32_t x, bool bent, std::vector<SwfGradientStop> stops, SwfLineStyle line) {
        SwfShape shape;
        SwfMatrix placed;
        placed.translateX = Twips{x};
        shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Gradient(SwfFillType::LinearGradient, placed, stops)),
                        shape.AddLineStyle(line));
        shape.MoveTo(Twips{x}, Twips{0});
        shape.LineTo(Twips{x + 1000}, Twips{0});
        if (bent) {
            shape.CurveTo(Twips{x + 1500}, Twips{500}, Twips{x + 1000}, Twips{1000});
        } else {
            shape.LineTo(Twips{x + 1000}, Twips{1000});
        }
        shape.LineTo(Twips{x}, Twips{0});
        return shape;
    };
    const SwfShape start = form(0, false, {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}}, {20, {0, 0, 0, 255}});
    const SwfShape end = form(500, true, {{50, {0, 255, 0, 255}}, {255, {255, 255, 255, 0}}}, {70, {255, 0, 0, 255}});
    // Both versions of the tag must give the same results, so the expected values are shared.
    for (const auto version : {SwfMorphShapeVersion::MorphShape1, SwfMorphShapeVersion::MorphShape2}) {
        const auto model = MovieModel::Parse(test::MovieOfFrames({{DefineMorphShape(1, start, end, version)}}));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->Diagnostics(), MovieDiagnostics{});
        const MorphShapeCharacter* morph = model->Find<MorphShapeCharacter>(1);
        ASSERT_NE(morph, nullptr);
        EXPECT_EQ(morph->BoundsAt(0), start.Bounds());
        EXPECT_EQ(morph->BoundsAt(65535), end.Bounds());

        // The ratio runs from 0 to 65535, and 13107 / 65535 is exactly 0.2.
        const ShapeCharacter fifth = morph->ShapeAt(13107);
        ASSERT_EQ(fifth.groups.size(), 1u);
        const ShapeGroup& group = fifth.groups[0];
        // The shape moves by 500, so a fifth shifts the start to 100. The straight edge from
        // (1000,0) to (1000,1000) counts as a curve with its control at the midpoint (1000,500).
        // The end's control is (2000,500), which gives 1000 + 0.2 * 1000 = 1200.
        const ShapeContour expected =
            Contour({100, 0}, {LineTo(1100, 0), ShapeSegment{true, {1200, 500}, {1100, 1000}}, LineTo(100, 0)});
        ASSERT_EQ(group.fills.size(), 1u);
        EXPECT_EQ(group.fills[0].contours, std::vector<ShapeContour>{expected});
        ASSERT_EQ(group.lines.size(), 1u);
        EXPECT_EQ(group.lines[0].path, expected);
        const ShapeFillStyle& fill = group.fillStyles.at(0);
        EXPECT_EQ(fill.matrix.translateX.value, 100);
        // The first stop's position goes from 0 to 50 and gives 10; its red falls from 255 to 204
        // while green rises to 51. In the second stop alpha falls from 255 to 0, which gives 204.
        EXPECT_EQ(fill.stops, (std::vector<GradientStop>{{10, {204, 51, 0, 255}}, {255, {51, 51, 255, 204}}}));
        // The width goes from 20 to 70 twips: 20 + 0.2 * 50 = 30.
        EXPECT_EQ(group.lineStyles.at(0).widthTwips, 30);
        EXPECT_EQ(group.lineStyles.at(0).color, (SwfRgba{51, 0, 0, 255}));

        // At the full ratio the result must be the end shape itself, with no remainder from
        // rounding.
        const ShapeCharacter last = morph->ShapeAt(65535);
        EXPECT_EQ(last.groups.at(0).fills.at(0).contours,
                  std::vector<ShapeContour>{Contour(
                      {500, 0}, {LineTo(1500, 0), ShapeSegment{true, {2000, 500}, {1500, 1000}}, LineTo(500, 0)})});
        EXPECT_EQ(last.groups.at(0).fillStyles.at(0).stops.at(1).color, (SwfRgba{255, 255, 255, 0}));
    }
}

// The later forms of shapes, places and fonts are read as the older ones. Their bodies
// are the writer's older tags with the later fields put in.
TEST(MovieModelTest, LaterFormsReadAsTheirOlderOnes) {
    const SwfTag shape3 = test::SolidRectangle(1, PixelRect(0, 0, 10, 10), {255, 0, 0, 255});
    // Starts behind the 2-byte id and reads the rectangle, so that Position tells where the bounds
    // end in the body.
    SwfBitReader bounds(shape3.body, 2);
    ReadRect(bounds);
    SwfTag shape4{SwfTagCode::DefineShape4, shape3.body};
    // The edge bounds (here the bounds again) and a flags byte follow the bounds.
    shape4.body.insert(shape4.body.begin() + static_cast<std::ptrdiff_t>(bounds.Position()),
                       shape3.body.begin() + 2,
                       shape3.body.begin() + static_cast<std::ptrdiff_t>(bounds.Position()));
    // The copy doubled the length of the bounds, which was Position - 2, so the flags byte belongs
    // at 2 * Position - 2. If the bounds take 6 bytes, they end at 8, their copy ends at 14, and
    // the flags go to 14.
    shape4.body.insert(shape4.body.begin() + static_cast<std::ptrdiff_t>(2 * bounds.Position() - 2), 0);
    SwfTag place3{SwfTagCode::PlaceObject3, test::Place(1, 1).body};
    // PlaceObject3 has a second flags byte right after the first. Without it the depth and the
    // character id would be read one byte off.
    place3.body.insert(place3.body.begin() + 1, 0);  // no flags of the later kind
    // Only the tag code changes here; the body is that of DefineFont2.
    SwfTag font3{SwfTagCode::DefineFont3, DefineFont2(2, test::BlockGlyphFont()).body};

    SwfPlayer player;
    ASSERT_TRUE(player.Load(test::MovieOfFrames({{shape4, font3, place3}})));
    player.Advance();
    EXPECT_EQ(player.Diagnostics(), MovieDiagnostics{});
    const ShapeCharacter* shape = player.Model()->Find<ShapeCharacter>(1);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->bounds, PixelRect(0, 0, 10, 10));
    EXPECT_EQ(shape->groups.at(0).fills.size(), 1u);
    EXPECT_EQ(player.Root()->Objects().size(), 1u);
    // DefineFont3 measures glyphs in units twenty times finer, so the em square is 1024 * 20 =
    // 20480.
    EXPECT_EQ(player.Model()->Find<FontCharacter>(2)->emSquare, 20480);
}

// --- Damaged movies ---

// The movie without its closing End tag, so that raw bytes can follow its last frame.
std::vector<uint8_t> WithoutEnd(std::vector<uint8_t> movie) {
    // The End tag is two zero bytes. The movie must be uncompressed, or this would cut into the
    // compressed data.
    movie.resize(movie.size() - 2);
    return movie;
}

// Works on its own copy of the tag, so one tag can serve several cases. An offset outside the body
// throws instead of writing past it.
SwfTag Damaged(SwfTag tag, std::size_t offset, uint8_t value) {
    tag.body.at(offset) = value;
    return tag;
}

// Shortens the body itself. The writer then records the shorter length, so the tag stays well
// formed in the movie and only its content ends too early.
SwfTag Cut(SwfTag tag, std::size_t bodyBytes) {
    tag.body.resize(bodyBytes);
    return tag;
}

struct DamageCase {
    const char* name;
    std::vector<uint8_t> movie;
    // Whether Load must succeed. Damage within a tag still lets the movie load; of these cases
    // only the cut header does not.
    bool loads;
    // Four counts. The cases below show their use: tags that are not handled, damaged or duplicate
    // tags, bitmap data that does not decode, and content that is refused.
    MovieDiagnostics expected;
};

std::vector<DamageCase> DamageCases() {
    const SwfTag rectangle = test::SolidRectangle(1, PixelRect(0, 0, 10, 10), {255, 0, 0, 255});
    const std::vector<uint32_t> pixels = Pixels(4, 0xFF00FF00);
    const SwfTag lossless = DefineBitsLossless(7, {2, 2, pixels});
    // The lossless body: id, format, width, height, then zlib data.
    SwfTag huge = Damaged(Damaged(lossless, 3, 0x40), 4, 0x9C);  // width 40000
    huge = Damaged(Damaged(huge, 5, 0x40), 6, 0x9C);             // height 40000
    // The low four bits of the first zlib byte name the method, which has to be 8; 0xFF gives 15,
    // so decoding fails at once.
    const SwfTag badZlib = Damaged(lossless, 7, 0xFF);  // the zlib header
    // Sprite 5 places itself in its own frame, which would nest without end if nothing stopped it.
    const SwfTag selfPlacing = test::SpriteOfFrames(5, {{test::Place(5, 1)}});
    std::vector<uint8_t> compressed = test::MovieOfFrames({{rectangle, test::Place(1, 1)}});
    EXPECT_TRUE(CompressSWF(compressed));
    // Bytes 4 to 7 hold the little-endian length of the uncompressed movie. They are changed after
    // the compression, which leaves the data intact, and the movie must still load with no counts
    // raised.
    compressed[4] = 8;  // the length field says 8 bytes
    compressed[5] = compressed[6] = compressed[7] = 0;
    std::vector<uint8_t> pastEnd = WithoutEnd(test::MovieOfFrames({{rectangle}}));
    // The first two bytes make 0x007F: tag code 1 and length 63, which announces a 4-byte length.
    // That length is 0x3E8, or 1000, but only 4 bytes follow.
    pastEnd.insert(pastEnd.end(), {0x7F, 0x00, 0xE8, 0x03, 0x00, 0x00, 1, 2, 3, 4});
    std::vector<uint8_t> cutHeader = test::MovieOfFrames({{}});
    // The fixed header takes 8 bytes, so 12 bytes end inside the stage rectangle: its 4000 twips
    // need 13 bits per value, which makes 8 bytes in all.
    cutHeader.resize(12);
    SwfBitReader rect(rectangle.body, 2);
    ReadRect(rect);
    // In this shape form the number of fill styles follows the bounds directly. Setting that byte
    // to 200 announces far more styles than the body holds.
    const std::size_t fillCountOffset = rect.Position();
    SwfShape box;
    box.SetStyles(0, box.AddFillStyle(SwfFillStyle::Solid({0, 0, 255, 255})), 0);
    box.AddRectangle(PixelRect(0, 0, 10, 10));
    // Start and end are the same box, since the case that uses it is only about edges missing at
    // the end of the body.
    const SwfTag morph = DefineMorphShape(2, box, box);
    return {
        {"cut header", cutHeader, false, {}},
        {"tag past its end", pastEnd, true, {0, 1, 0, 0}},
        {"bad style count", test::MovieOfFrames({{Damaged(rectangle, fillCountOffset, 200)}}), true,
         {0, 1, 0, 0}},
        {"shape records past the end",
         test::MovieOfFrames({{Cut(rectangle, rectangle.body.size() - 3)}}), true, {0, 1, 0, 0}},
        {"40000 x 40000 lossless", test::MovieOfFrames({{huge}}), true, {0, 0, 0, 1}},
        {"bad zlib", test::MovieOfFrames({{badZlib}}), true, {0, 0, 1, 0}},
        {"self-placing sprite", test::MovieOfFrames({{selfPlacing, test::Place(5, 1)}}), true,
         {0, 0, 0, 1}},
        {"duplicate ids",
         test::MovieOfFrames({{rectangle, test::SolidRectangle(1, PixelRect(0, 0, 5, 5), {0, 0, 255, 255})}}),
         true, {0, 1, 0, 0}},
        {"CWS length field too small", compressed, true, {}},
        {"unknown tag", test::MovieOfFrames({{SwfTag{static_cast<SwfTagCode>(1000), {1, 2, 3}}}}), true,
         {1, 0, 0, 0}},
        {"video", test::MovieOfFrames({{SwfTag{SwfTagCode::DefineVideoStream, {3, 0, 1, 0, 8, 0, 8, 0, 0, 2}},
                                        SwfTag{SwfTagCode::VideoFrame, {3, 0, 0, 0, 1, 2}}}}),
         true, {2, 0, 0, 0}},
        {"morph edges past the end", test::MovieOfFrames({{Cut(morph, morph.body.size() - 3), test::Place(2, 1)}}),
         true, {0, 1, 0, 0}},
    };
}

TEST(MovieModelTest, DamagedMoviesPlayWhatTheyCanAndCountTheRest) {
    for (DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        SwfPlayer player;
        ASSERT_EQ(player.Load(c.movie), c.loads);
        // Goes on past the single frame of these movies. The expected counts stay the same, so
        // showing a damaged frame again must not count its damage again.
        for (int step = 0; step < 3; ++step) {
            player.Advance();
        }
        // There is no model after a failed load. Only the two lossless cases define id 7; for the
        // others the question must leave the counts as they are.
        if (const MovieModel* model = player.Model()) {
            model->BitmapPixels(7);
            model->BitmapPixels(7);  // a refusal is counted once
        }
        // Compared last, because the bitmap counts go up only when the pixels are asked for.
        EXPECT_EQ(player.Diagnostics(), c.expected);
    }
}

TEST(MovieModelTest, TheFirstDefinitionOfAnIdWins) {
    const auto model = MovieModel::Parse(test::MovieOfFrames(
        {{test::SolidRectangle(1, PixelRect(0, 0, 10, 10), {255, 0, 0, 255}),
          test::SolidRectangle(1, PixelRect(0, 0, 5, 5), {0, 0, 255, 255})}}));
    ASSERT_TRUE(model);
    // The first shape is 10 pixels wide and the second 5, so the bounds tell which one was kept.
    // The "duplicate ids" case above checks that the second one is counted.
    EXPECT_EQ(model->Find<ShapeCharacter>(1)->bounds, PixelRect(0, 0, 10, 10));
}

TEST(MovieModelTest, TextsOfOldMoviesBecomeUtf8) {
    SwfEditText field;
    field.bounds = PixelRect(0, 0, 100, 20);
    field.initialText = "caf\xE9 \x80";  // Windows-1252, as a version 5 movie stores it
    // Version 6 is the first whose texts are stored as UTF-8, so these two versions stand on
    // either side of the change.
    for (const uint8_t version : {5, 6}) {
        const auto model = MovieModel::Parse(test::MovieOfFrames(
            {{DefineEditText(1, field)}},
            {.version = version, .widthPixels = 100, .heightPixels = 100, .framesPerSecond = 12}));
        ASSERT_TRUE(model);
        // In version 5, 0xE9 is é and becomes C3 A9, and 0x80 is the euro sign and becomes E2 82
        // AC. In version 6 the same bytes pass through unchanged, even though they are not valid
        // UTF-8.
        EXPECT_EQ(model->Find<EditTextCharacter>(1)->initialText,
                  version == 5 ? "caf\xC3\xA9 \xE2\x82\xAC" : "caf\xE9 \x80");
    }
}

}  // namespace
}  // namespace tarveny
