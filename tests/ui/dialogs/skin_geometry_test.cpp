/*
 * Checks the geometry of the skinned window frame: hit testing, sizing cursors, resize tracking
 * and the slices that the skin is drawn with. The functions work on plain numbers, rectangles and
 * state flags, so no window is opened. The state decides which boxes and sizing areas count; a hit
 * on a sizing area carries a kind, and that kind selects both the cursor and the edges that
 * TrackResizeRect moves. Rectangles are given as left, top, right, bottom.
 */
#include "ui/dialogs/skin_geometry.h"

namespace tarveny {
namespace {

constexpr PixelRect kClient{0, 0, 1000, 700};
// The default state has a close box and drags elsewhere. Main window mode adds the minimise and
// maximise boxes and the sizing areas, while resizable gives a dialog sizing areas too.
constexpr SkinWindowState kDialog{};
constexpr SkinWindowState kMainWindow{.mainWindowMode = true};
constexpr SkinWindowState kLockedMainWindow{.mainWindowMode = true, .closeLocked = true};
constexpr SkinWindowState kMaximizedMainWindow{.mainWindowMode = true, .maximized = true};
constexpr SkinWindowState kResizable{.resizable = true};

struct HitCase {
    const char* what;
    SkinWindowState state;
    PixelPoint point;
    SkinHitResult expected;
};

TEST(SkinGeometryTest, ClicksLandOnTheBoxesSizingAreasOrDragging) {
    // The boxes are tested first, then the sizing areas, and dragging is what remains. Where two
    // boxes overlap, at 946, minimise comes before maximise. A locked close box no longer counts,
    // so 995, 2 becomes the top-right corner and 985, 10 a drag. A maximised window stops after
    // the boxes, so its middle gives Nothing instead of Drag.
    const HitCase cases[] = {
        {"close box", kDialog, {985, 10}, {SkinHit::Close}},
        {"minimise box wins its overlap with maximise", kMainWindow, {946, 10}, {SkinHit::Minimize}},
        {"maximise box", kMainWindow, {960, 10}, {SkinHit::Maximize}},
        {"a dialog has no minimise box", kDialog, {946, 10}, {SkinHit::Drag}},
        {"close lock falls through to sizing", kLockedMainWindow, {995, 2}, {SkinHit::Sizing, kSizeTopRight}},
        {"close lock falls through to dragging", kLockedMainWindow, {985, 10}, {SkinHit::Drag}},
        {"maximised stops after the boxes", kMaximizedMainWindow, {500, 300}, {SkinHit::Nothing}},
        {"maximised keeps its close box", kMaximizedMainWindow, {985, 10}, {SkinHit::Close}},
        {"no sizing for a fixed dialog", kDialog, {5, 690}, {SkinHit::Drag}},
        {"bottom-left corner", kResizable, {5, 690}, {SkinHit::Sizing, kSizeBottomLeft}},
        {"bottom-right corner", kResizable, {990, 690}, {SkinHit::Sizing, kSizeBottomRight}},
        {"top-left corner", kMainWindow, {10, 5}, {SkinHit::Sizing, kSizeTopLeft}},
        {"top edge", kMainWindow, {500, 2}, {SkinHit::Sizing, kSizeTop}},
        {"left edge", kMainWindow, {2, 300}, {SkinHit::Sizing, kSizeLeft}},
        {"right edge", kMainWindow, {997, 300}, {SkinHit::Sizing, kSizeRight}},
        {"bottom edge", kMainWindow, {500, 697}, {SkinHit::Sizing, kSizeBottom}},
        {"the client area drags", kMainWindow, {500, 300}, {SkinHit::Drag}},
    };
    for (const HitCase& hit : cases) {
        EXPECT_EQ(HitTestSkin(kClient, hit.point, hit.state), hit.expected) << hit.what;
    }
}

TEST(SkinGeometryTest, CaptionStripEndsBeforeTheBoxes) {
    // A point 20 pixels down is in the strip and one 25 down is not. Across, the strip has already
    // ended at 928, 72 pixels short of the right edge.
    EXPECT_TRUE(IsInCaptionStrip(kClient, {500, 20}));
    EXPECT_FALSE(IsInCaptionStrip(kClient, {928, 20}));
    EXPECT_FALSE(IsInCaptionStrip(kClient, {500, 25}));
}

struct ResizeCase {
    int32_t kind;
    PixelPoint mouse;
    PixelRect expected;
};

TEST(SkinGeometryTest, TrackResizeMovesTheEdgesOfTheKindDownToTheMinimum) {
    // The edges of the kind follow the mouse and the opposite ones stay put. Dragging the left
    // edge to 300 would leave a width of 700, so it stops at 1000 - 785 = 215. An edge kind
    // ignores the other coordinate, such as the 999 here. Negative positions are kept, so a window
    // can grow past the origin.
    const ResizeCase cases[] = {
        // Dragged far towards the bottom-right, the top-left corner stops at 785 × 570
        // with the bottom-right corner fixed.
        {kSizeTopLeft, {900, 650}, {215, 130, 1000, 700}},
        {kSizeTopLeft, {-20, -30}, {-20, -30, 1000, 700}},
        {kSizeBottomRight, {100, 100}, {0, 0, 785, 570}},
        {kSizeBottomRight, {1200, 800}, {0, 0, 1200, 800}},
        {kSizeTopRight, {1100, 50}, {0, 50, 1100, 700}},
        {kSizeBottomLeft, {-10, 710}, {-10, 0, 1000, 710}},
        {kSizeLeft, {300, 999}, {215, 0, 1000, 700}},
        {kSizeTop, {999, -50}, {0, -50, 1000, 700}},
        {kSizeRight, {900, 5}, {0, 0, 900, 700}},
        {kSizeBottom, {5, 600}, {0, 0, 1000, 600}},
    };
    for (const ResizeCase& resize : cases) {
        EXPECT_EQ(TrackResizeRect(kClient, resize.kind, resize.mouse, 785, 570), resize.expected)
            << "kind " << resize.kind;
    }
}

TEST(SkinGeometryTest, SizingCursorsFollowTheAreas) {
    EXPECT_EQ(CursorOfSizingKind(kSizeTopLeft), SizingCursor::SizeNwse);
    EXPECT_EQ(CursorOfSizingKind(kSizeBottomLeft), SizingCursor::SizeNesw);
    EXPECT_EQ(CursorOfSizingKind(kSizeRight), SizingCursor::SizeWe);
    EXPECT_EQ(CursorOfSizingKind(kSizeBottom), SizingCursor::SizeNs);
    // One point can give different cursors: 990, 690 is the bottom-right corner of the main window
    // but ordinary dragging area in a fixed dialog. Over the close box the arrow stays.
    EXPECT_EQ(CursorAtPoint(kClient, {990, 690}, kMainWindow), SizingCursor::SizeNwse);
    EXPECT_EQ(CursorAtPoint(kClient, {985, 10}, kMainWindow), SizingCursor::Arrow);
    EXPECT_EQ(CursorAtPoint(kClient, {990, 690}, kDialog), SizingCursor::Arrow);
}

TEST(SkinGeometryTest, NineSliceOfAPopUpNarrowerThanTheCornersHasNoNegativeSizes) {
    // The order is fixed: four corners, then the top, bottom, left and right edges. Corners keep
    // their size, while edges stretch a strip one pixel thick. The top corners are 200 and 80
    // wide, more than the 230 available, so they overlap. The top edge would run from 200 back to
    // 150; it is held at 200 to 200, with no width.
    const std::vector<SkinSlice> slices = SkinSlices(300, 160, 230, 151);
    const std::vector<SkinSlice> expected = {
        {{0, 0, 200, 50}, {0, 0, 200, 50}},
        {{220, 0, 300, 50}, {150, 0, 230, 50}},
        {{0, 110, 50, 160}, {0, 101, 50, 151}},
        {{250, 110, 300, 160}, {180, 101, 230, 151}},
        {{200, 0, 201, 50}, {200, 0, 200, 50}},
        {{200, 110, 201, 160}, {50, 101, 180, 151}},
        {{0, 50, 50, 51}, {0, 50, 50, 101}},
        {{250, 50, 300, 51}, {180, 50, 230, 101}},
    };
    // An ASSERT, because the loop below uses the same index for both vectors and must not run past
    // the shorter one.
    ASSERT_EQ(slices.size(), expected.size());
    for (size_t index = 0; index < slices.size(); ++index) {
        EXPECT_EQ(slices[index].source, expected[index].source) << index;
        EXPECT_EQ(slices[index].destination, expected[index].destination) << index;
    }
    // The centre is what a border of 50 pixels leaves: 230 - 50 = 180 and 151 - 50 = 101.
    EXPECT_EQ(SkinCentre(230, 151), (PixelRect{50, 50, 180, 101}));
}

TEST(SkinGeometryTest, NineSliceStretchesTheEdgesOfAWideWindow) {
    const std::vector<SkinSlice> slices = SkinSlices(420, 300, 800, 600);
    // With enough room the top edge fills the gap between its corners, from 200 to 800 - 80 = 720.
    // The bottom corners are only 50 wide, so that edge runs from 50 to 750, and the sides run
    // from 50 to 550.
    EXPECT_EQ(slices[4].destination, (PixelRect{200, 0, 720, 50}));
    EXPECT_EQ(slices[5].destination, (PixelRect{50, 550, 750, 600}));
    EXPECT_EQ(slices[6].destination, (PixelRect{0, 50, 50, 550}));
    EXPECT_EQ(slices[7].destination, (PixelRect{750, 50, 800, 550}));
}

}  // namespace
}  // namespace tarveny
