// The decorate page's rules that need no window: the drop's stage point, the sliders, the
// movie exchange's texts, names and menus, and the control refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/decorate/decorate_controls.h"
#include "editing/decorate/decoration_drop.h"
#include "editing/decorate/decoration_names.h"
#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "tests/support/scoped_locale.h"

namespace tarveny {
namespace {

// The stage is 732 by 549 units and the movie is drawn centred in the control at a 4:3 shape. Here
// it is 366 by 274 with 137 rows left free above it, so row 274 is (274 - 137) / 274 of the way
// down, and times 549 that gives 274.5. Column 183 is half of 366, which gives 366.
TEST(DecorationDropTest, TheCentreOfATallControlIsTheStageCentre) {
    const PixelRect control{0, 0, 366, 549};
    EXPECT_EQ(ShownMovieSizeIn(366, 549), (ShownMovieSize{366, 274}));
    const auto stage = DropPointOnStage(control, {183, 274});
    ASSERT_TRUE(stage.has_value());
    EXPECT_DOUBLE_EQ(stage->x, 366.0);
    EXPECT_DOUBLE_EQ(stage->y, 274.5);
}

// A drop counts when it hits the drawn movie, not merely the control around it. The control starts
// at (100, 50) here, so a mapping that forgot to subtract the origin would fail these points.
TEST(DecorationDropTest, PointsInTheLetterboxBandInsertNothing) {
    const PixelRect control{100, 50, 466, 599};
    // The movie is 274 high, centred: rows 50 + 137 .. 50 + 411.
    EXPECT_FALSE(DropPointOnStage(control, {283, 60}).has_value());
    // Row 590 is still inside the control, which ends at 599, but below the movie's last row 461.
    // Row 324 is 274 rows down and hits the movie; column 90 lies left of the control's edge at
    // 100.
    EXPECT_FALSE(DropPointOnStage(control, {283, 590}).has_value());
    EXPECT_TRUE(DropPointOnStage(control, {283, 324}).has_value());
    EXPECT_FALSE(DropPointOnStage(control, {90, 324}).has_value());
}

// The stage bounds are inclusive at both ends: (732, 549) belongs to it, while a hundredth beyond
// either side does not. Row 411 is the free 137 rows plus the movie's 274, so it maps to exactly
// 549.
TEST(DecorationDropTest, TheFarCornerOfTheStageIsOnIt) {
    const auto corner = MapControlPointToStage({0, 0, 366, 549}, {366, 411});
    ASSERT_TRUE(corner.has_value());
    EXPECT_DOUBLE_EQ(corner->x, 732.0);
    EXPECT_DOUBLE_EQ(corner->y, 549.0);
    EXPECT_TRUE(IsOnStage(*corner));
    EXPECT_FALSE(IsOnStage({732.01, 549}));
    EXPECT_FALSE(IsOnStage({-0.01, 0}));
}

// A control of no width shows a movie of no size, and there is no scale to divide by. Both mapping
// functions report that as an empty optional instead of a point.
TEST(DecorationDropTest, EmptyControlsMapNothing) {
    EXPECT_EQ(ShownMovieSizeIn(0, 549), (ShownMovieSize{0, 0}));
    EXPECT_FALSE(MapControlPointToStage({10, 10, 10, 559}, {10, 100}).has_value());
    EXPECT_FALSE(DropPointOnStage({10, 10, 10, 559}, {10, 100}).has_value());
}

// The smaller of the two fits wins. At 500 by 400 the width decides and the height is 500 * 549 /
// 732 = 375; at 800 by 549 the height decides and the width stays 732. Fractions are dropped, not
// rounded: 366 wide gives 274.5 and so 274, and a 1 by 1 control gives a height of 0.
TEST(DecorationDropTest, ShownSizesAreTruncatedFromFloatingPointRatios) {
    const struct {
        int32_t width, height;
        ShownMovieSize shown;
    } cases[] = {
        {500, 400, {500, 375}}, {732, 549, {732, 549}}, {800, 549, {732, 549}},
        {1464, 549, {732, 549}}, {366, 549, {366, 274}}, {1, 1, {1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownMovieSizeIn(c.width, c.height), c.shown) << c.width << " x " << c.height;
    }
}

// The scale slider has two slopes. Up to position 499 the scale is (position + 1) / 5, so 498
// gives 99.8 and 499 gives 100; from 500 on it is position - 399, so 500 gives 101 and 1000 gives
// 601. Small scales thus get finer steps than large ones, and no position gives a scale of 0.
TEST(DecorationSlidersTest, ScaleAndRotationMapToAndFromPositions) {
    const struct {
        int32_t position;
        double scale;
    } scales[] = {{0, 0.2}, {498, 99.8}, {499, 100}, {500, 101}, {1000, 601}};
    for (const auto& c : scales) {
        EXPECT_NEAR(ScaleOfSliderPosition(c.position), c.scale, 1e-9) << c.position;
    }
    // The way back is scale * 5 up to 100 and scale + 400 above it. It is not the exact inverse:
    // 601 comes from position 1000 but goes back to 1001. Anyone making the two agree changes what
    // the page shows after a drag.
    EXPECT_EQ(SliderPositionOfScale(100), 500);
    EXPECT_EQ(SliderPositionOfScale(50), 250);
    EXPECT_EQ(SliderPositionOfScale(601), 1001);
    // A released slider shows one position further right.
    EXPECT_EQ(SliderPositionOfScale(ScaleOfSliderPosition(700)), 701);
    // Rotation takes ten positions to the degree with 1800 as upright, so 45 degrees is 1800 + 450
    // = 2250. Unlike the scale, it has no offset between the two directions.
    EXPECT_DOUBLE_EQ(RotationOfSliderPosition(0), -180.0);
    EXPECT_DOUBLE_EQ(RotationOfSliderPosition(3600), 180.0);
    EXPECT_DOUBLE_EQ(RotationOfSliderPosition(1800), 0.0);
    EXPECT_EQ(SliderPositionOfRotation(45), 2250);
    EXPECT_EQ(SliderPositionOfRotation(-180), 0);
}

// The movie reports its selection as text. Blanks around the number are accepted, while empty,
// non-numeric, negative and overflowing texts all become -1. SelectedPlace adds the check against
// the used places: with three of them "2 " is place 2, but "3" parses as 3 and is still no place.
TEST(MovieExchangeTest, SelectionTextsReadAsPlaces) {
    const struct {
        const char* text;
        int32_t number;
        int32_t placeOfThree;  // with three used places
    } cases[] = {
        {"", -1, -1},   {"abc", -1, -1}, {"3", 3, -1},  {"3 ", 3, -1}, {"2 ", 2, 2},
        {"0", 0, 0},    {"-1", -1, -1},  {"12", 12, -1}, {"99999999999", -1, -1},
        {" 1", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSelectionText(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(SelectedPlace(c.text, 3), c.placeOfThree) << '"' << c.text << '"';
    }
    // Places count from 0, so with ten in use 9 is the last valid one and a number equal to the
    // count is already out of range.
    EXPECT_EQ(SelectedPlace("9", 10), 9);
    EXPECT_EQ(SelectedPlace("10", 10), -1);
}

// A German locale writes a decimal comma, so formatting or parsing that followed the global locale
// would give "80,000000" or stop at the point in "123.5". Without that locale on the machine the
// test would prove nothing, so it is skipped rather than passed.
TEST(MovieExchangeTest, GeometryTextsIgnoreTheLocale) {
    const test::ScopedGlobalLocale german("de_DE.UTF-8");
    if (!german.IsActive()) {
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    }
    // Flipping is carried by the sign of the horizontal scale alone; the vertical scale has no
    // flip argument. The texts have six decimals even for whole numbers.
    EXPECT_EQ(ScaleXText(80, true), "-80.000000");
    EXPECT_EQ(ScaleYText(80), "80.000000");
    EXPECT_EQ(ScaleXText(80, false), "80.000000");
    EXPECT_EQ(RotationText(-12.5f), "-12.500000");
    EXPECT_EQ(ParsePositionText("123.5"), 123.5f);
    EXPECT_EQ(ParsePositionText("-7"), -7.0f);
    // Text that converts to a number can still be refused: a value as far out as -100000, and the
    // "nan" and "inf" that common float parsers accept. The caller gets an empty optional and must
    // not treat it as position 0.
    EXPECT_FALSE(ParsePositionText("-100000").has_value());
    EXPECT_FALSE(ParsePositionText("nan").has_value());
    EXPECT_FALSE(ParsePositionText("inf").has_value());
    EXPECT_FALSE(ParsePositionText("").has_value());
    EXPECT_FALSE(ParsePositionText("x").has_value());
}

// The place number sits in the middle of the name, before the axis letter, and rotation has no
// axis. The number is the place counted from 0, without an offset.
TEST(MovieExchangeTest, VariablesNameThePlace) {
    EXPECT_EQ(PositionXVariable(3), "_root.pos3X");
    EXPECT_EQ(PositionYVariable(0), "_root.pos0Y");
    EXPECT_EQ(ScaleXVariable(9), "_root.scale9X");
    EXPECT_EQ(ScaleYVariable(1), "_root.scale1Y");
    EXPECT_EQ(RotationVariable(2), "_root.rot2");
}

// Underscores become blanks, and a name of up to 12 characters is shown whole. A longer one keeps
// its first 10 characters and gets three dots, so 13 characters become "Thirteen c...". The count
// is in characters, not bytes: the last long row holds two-byte letters, and a cut after 10 bytes
// would keep five of them.
TEST(DecorationNamesTest, ObjectLabelsCutWholeCharacters) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"Thirteen_char", "Thirteen c..."},
        {"My_Star", "My Star"},
        {"Caf\xC3\xA9_au_lait", "Caf\xC3\xA9 au lait"},  // 12 characters, 13 bytes
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xx",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectLabelText(c.name), c.label) << c.name;
    }
}

// Each icon comes from the folder above the component file, whatever its case and with either kind
// of slash. Entry numbers start at 1 and run against the places: with four decorations entry 1 is
// place 3 and entry 4 is place 0.
TEST(DecorationNamesTest, TheObjectMenuListsTheHighestPlaceFirst) {
    const std::vector<PlacedDecoration> places = {
        {"Big_Star", "/clips/Facial Fun/Big_Star.kvc", 0},
        {"Hello", "C:\\clips\\speech bubble\\Round.kvc", 1},
        {"Cheer", "/clips/Crowd Sound/Cheer.kvc", 2},
        {"Me", "/clips/Record Your Voice/Me.kvc", 3},
    };
    const std::vector<ObjectMenuEntry> entries = ObjectMenuEntries(places);
    ASSERT_EQ(entries.size(), 4u);
    const ObjectMenuEntry expected[] = {
        {"Me", kVoiceMenuIcon, 1, 3},
        {"Cheer", kSoundMenuIcon, 2, 2},
        {"Hello", kBubbleMenuIcon, 3, 1},
        {"Big Star", kClipArtMenuIcon, 4, 0},
    };
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].text, expected[k].text);
        EXPECT_EQ(entries[k].icon, expected[k].icon);
        EXPECT_EQ(entries[k].number, expected[k].number);
        EXPECT_EQ(entries[k].place, expected[k].place);
    }
    // The way back is count - number, so entry 1 of 3 is place 2. Entry 0 and any number above the
    // count give -1, which a caller must check before using it as an index.
    EXPECT_EQ(PlaceOfObjectMenuEntry(1, 3), 2);
    EXPECT_EQ(PlaceOfObjectMenuEntry(3, 3), 0);
    EXPECT_EQ(PlaceOfObjectMenuEntry(0, 3), -1);
    EXPECT_EQ(PlaceOfObjectMenuEntry(4, 3), -1);
}

// In Sound mode the folders with "sound" in their names are listed, in any case; ClipArt mode
// lists the rest without the speech bubble and voice folders. Sorting ignores case too: a plain
// byte order would put "animals" after "Zoo".
TEST(DecorationNamesTest, CategoryMenusFilterByMode) {
    const std::vector<std::string> folders = {"misc sound", "Facial Fun", "Speech Bubble", "animals",
                                              "Record Your Voice", "Crowd Sound", "Animal Sound",
                                              "Funny Sound", "Human Sound", "Zoo"};
    EXPECT_EQ(CategoryMenuFolders(folders, GalleryMode::Sound),
              (std::vector<std::string>{"Animal Sound", "Crowd Sound", "Funny Sound", "Human Sound",
                                        "misc sound"}));
    EXPECT_EQ(CategoryMenuFolders(folders, GalleryMode::ClipArt),
              (std::vector<std::string>{"animals", "Facial Fun", "Zoo"}));
    // Speech bubbles and voices each have one fixed category, so there is nothing to choose and
    // the menu stays empty.
    EXPECT_TRUE(CategoryMenuFolders(folders, GalleryMode::SpeechBubble).empty());
    EXPECT_TRUE(CategoryMenuFolders(folders, GalleryMode::Voice).empty());
    std::vector<std::string> many;
    for (int32_t k = 0; k < 300; ++k) {
        many.push_back("Folder " + std::to_string(1000 + k));
    }
    // The menu holds at most 299 folders. Of 300 names from "Folder 1000" to "Folder 1299" the
    // last one in sort order is dropped, without an error.
    const std::vector<std::string> listed = CategoryMenuFolders(many, GalleryMode::ClipArt);
    ASSERT_EQ(listed.size(), 299u);
    EXPECT_EQ(listed.back(), "Folder 1298");
}

// The hide-photo component is known by its file name alone, compared as a whole and without regard
// to case, after a slash or a backslash. A folder of that name does not count, nor does a name
// with one more letter.
TEST(DecorationNamesTest, GalleryModesAndHidePhoto) {
    EXPECT_STREQ(LookOfGalleryMode(GalleryMode::ClipArt).category, "Facial Fun");
    EXPECT_STREQ(LookOfGalleryMode(GalleryMode::SpeechBubble).category, "Speech Bubble");
    EXPECT_FALSE(LookOfGalleryMode(GalleryMode::SpeechBubble).captions);
    EXPECT_STREQ(LookOfGalleryMode(GalleryMode::Sound).category, "Crowd Sound");
    EXPECT_STREQ(LookOfGalleryMode(GalleryMode::Voice).category, "Record Your Voice");
    EXPECT_TRUE(IsHidePhotoComponent("/x/Facial Fun/hide_PHOTO.KVC"));
    EXPECT_TRUE(IsHidePhotoComponent("C:\\a\\Hide_photo.kvc"));
    EXPECT_FALSE(IsHidePhotoComponent("/x/Hide_photo.kvc/other.kvc"));
    EXPECT_FALSE(IsHidePhotoComponent("/x/Hide_photos.kvc"));
}

// The control refresh: a row per case.
struct ControlCase {
    // Rows fill these fields by position, so the table's columns must keep this order. Two swapped
    // flags would still compile and would check the wrong control.
    const char* name;
    DecoratePageFacts facts;
    // Expected: visible controls among delete, scale, flip, more, loop, play, record, text,
    // colour 1, colour 2, alignment; and the flags below.
    bool deleteVisible, scaleVisible, flipVisible, moreVisible, loopVisible, playVisible,
        recordVisible, textVisible, color1Visible, color2Visible, alignmentVisible;
    bool deleteEnabled, forwardEnabled, behindEnabled;
};

// A speech bubble, kind 1. One flag drives both colours, and the alignment is set to 2 even when
// the bubble has none, so a refresh that looked at the value instead of hasAlignment would be
// caught.
SelectedDecorationFacts Bubble(bool text, bool colours, bool alignment, bool canFlip) {
    SelectedDecorationFacts d;
    d.subKind = 1;
    d.hasEditableText = text;
    d.hasColor1 = colours;
    d.hasColor2 = colours;
    d.hasAlignment = alignment;
    d.alignment = 2;
    d.canFlip = canFlip;
    d.hasMoreSettings = true;
    return d;
}

// Kinds 0, 2 and 3 are used for clip-art, sound and voice. Looping is on for all of them, so the
// clip-art row proves that the loop control depends on the kind and not on the flag.
SelectedDecorationFacts OfKind(int32_t subKind, bool more) {
    SelectedDecorationFacts d;
    d.subKind = subKind;
    d.hasMoreSettings = more;
    d.loop = true;
    return d;
}

// By default the middle one of three places is selected, so it can move both ways. Tests of the
// ends pass their own index.
DecoratePageFacts Selected(SelectedDecorationFacts decoration, int32_t index = 1, int32_t used = 3) {
    DecoratePageFacts facts;
    facts.initialised = true;
    facts.photoCount = 3;
    facts.photoSelected = true;
    facts.selectionIndex = index;
    facts.usedPlaces = used;
    facts.decoration = decoration;
    return facts;
}

DecoratePageFacts Busy(DecoratePageFacts facts) {
    facts.busy = true;
    return facts;
}

// Two places are used but the selection index keeps its default, so the decoration's controls must
// depend on the selection, not on the photo having decorations.
DecoratePageFacts NoneSelected() {
    DecoratePageFacts facts;
    facts.initialised = true;
    facts.photoCount = 3;
    facts.photoSelected = true;
    facts.usedPlaces = 2;
    return facts;
}

// Being busy turns controls off but does not hide them, so the busy row equals the clip-art row
// except for its last three flags. Place 2 of 3 can move behind but not forward, and the sole
// decoration on a photo can do neither.
TEST(DecorateControlsTest, TheRefreshFollowsTheSelectedDecoration) {
    const ControlCase cases[] = {
        // name, facts, del scale flip more loop play rec text c1 c2 align, delE fwdE behE
        {"clip-art", Selected(OfKind(0, true)), 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
        {"bubble with all", Selected(Bubble(true, true, true, true)), 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1,
         1, 1, 1},
        {"bubble without text", Selected(Bubble(false, false, false, false)), 1, 1, 0, 1, 0, 0, 0, 0,
         0, 0, 0, 1, 1, 1},
        {"sound", Selected(OfKind(2, true), 0, 1), 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0},
        {"sound without settings", Selected(OfKind(2, false), 2, 3), 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,
         1, 0, 1},
        {"voice", Selected(OfKind(3, true)), 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1},
        {"none", NoneSelected(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"busy", Busy(Selected(OfKind(0, true))), 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // Moving forward shares its visibility column with delete, and rotation shares one with scale.
    // Navigation and dragging from the gallery depend on being busy alone in these rows, so they
    // are checked without a column.
    for (const ControlCase& c : cases) {
        const DecorateControlLooks looks = ComputeDecorateControls(c.facts);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(looks.deleteButton.visible, c.deleteVisible);
        EXPECT_EQ(looks.moveForward.visible, c.deleteVisible);
        EXPECT_EQ(looks.scale.visible, c.scaleVisible);
        EXPECT_EQ(looks.rotation.visible, c.scaleVisible);
        EXPECT_EQ(looks.flip.visible, c.flipVisible);
        EXPECT_EQ(looks.moreSettings.visible, c.moreVisible);
        EXPECT_EQ(looks.loop.visible, c.loopVisible);
        EXPECT_EQ(looks.play.visible, c.playVisible);
        EXPECT_EQ(looks.record.visible, c.recordVisible);
        EXPECT_EQ(looks.text.visible, c.textVisible);
        EXPECT_EQ(looks.color1.visible, c.color1Visible);
        EXPECT_EQ(looks.color2.visible, c.color2Visible);
        EXPECT_EQ(looks.alignment[0].visible, c.alignmentVisible);
        EXPECT_EQ(looks.deleteButton.enabled, c.deleteEnabled);
        EXPECT_EQ(looks.moveForward.enabled, c.forwardEnabled);
        EXPECT_EQ(looks.moveBehind.enabled, c.behindEnabled);
        EXPECT_EQ(looks.navigationEnabled, !c.facts.busy);
        EXPECT_EQ(looks.galleryDragAllowed, !c.facts.busy);
    }
}

// The alignment value is the index of the pressed button, so value 2 presses the third. The mode
// is left at its default here, which presses the first mode button.
TEST(DecorateControlsTest, PressedLooksShowTheDecorationsState) {
    SelectedDecorationFacts flippedBubble = Bubble(true, true, true, true);
    flippedBubble.flipped = true;
    const DecorateControlLooks looks = ComputeDecorateControls(Selected(flippedBubble));
    EXPECT_TRUE(looks.flip.pressed);
    EXPECT_FALSE(looks.alignment[0].pressed);
    EXPECT_FALSE(looks.alignment[1].pressed);
    EXPECT_TRUE(looks.alignment[2].pressed);
    EXPECT_TRUE(looks.modeButtons[0].pressed);
    EXPECT_FALSE(looks.modeButtons[3].pressed);
    const DecorateControlLooks sound = ComputeDecorateControls(Selected(OfKind(2, true)));
    EXPECT_TRUE(sound.loop.pressed);
}

// Three states share one looks variable, computed anew each time: voice mode on a changed show, no
// photo at all, and a page that is not initialised. Save follows the modified flag, which is why
// it is gone in the second state.
TEST(DecorateControlsTest, ModesPhotosAndSavingShapeThePageRow) {
    DecoratePageFacts voice = NoneSelected();
    voice.mode = GalleryMode::Voice;
    voice.modified = true;
    DecorateControlLooks looks = ComputeDecorateControls(voice);
    EXPECT_TRUE(looks.modeButtons[3].pressed);
    EXPECT_FALSE(looks.categoryLabel.visible);
    EXPECT_TRUE(looks.recordNewVoice.visible);
    EXPECT_TRUE(looks.recordNewVoice.enabled);
    EXPECT_TRUE(looks.save.visible);
    DecoratePageFacts noPhoto;
    noPhoto.initialised = true;
    noPhoto.mode = GalleryMode::Voice;
    looks = ComputeDecorateControls(noPhoto);
    EXPECT_FALSE(looks.recordNewVoice.enabled);
    EXPECT_FALSE(looks.importSound.enabled);
    EXPECT_FALSE(looks.galleryDragAllowed);
    EXPECT_FALSE(looks.save.visible);
    EXPECT_FALSE(looks.objectLabel.visible);
    // A valid selection is not enough before the page is initialised: the same facts that show
    // delete and scale in the table above show neither here.
    DecoratePageFacts before = Selected(OfKind(0, true));
    before.initialised = false;
    looks = ComputeDecorateControls(before);
    EXPECT_FALSE(looks.deleteButton.visible);
    EXPECT_FALSE(looks.scale.visible);
}

}  // namespace
}  // namespace tarveny
