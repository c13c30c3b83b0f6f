/*
 * Checks how a stage measured in twips, 20 to the pixel, is fitted into a view of a given size.
 * Each scale mode is compared with its visible rectangle and scales, and points are then mapped
 * from stage to view and back. The zoom factor is the share of the stage left in sight.
 */
#include "flash/player/stage_view.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

const SwfRect kShowStage{Twips{0}, Twips{732 * 20}, Twips{0}, Twips{549 * 20}};

TEST(StageViewTest, EachScaleModePlacesTheStage) {
    const struct {
        ScaleMode mode;
        ViewRectangle visible;
        double scaleX;
        double scaleY;
    } cases[] = {
        {ScaleMode::ShowAll, {0, 100, 800, 600}, 800.0 / 732, 800.0 / 732},
        {ScaleMode::NoBorder, {0, 0, 800, 800}, 800.0 / 549, 800.0 / 549},
        {ScaleMode::ExactFit, {0, 0, 800, 800}, 800.0 / 732, 800.0 / 549},
        {ScaleMode::NoScale, {34, 125.5, 732, 549}, 1, 1},
    };
    for (const auto& c : cases) {
        // ShowAll takes the smaller ratio, 800 / 732: the height becomes 549 * 800 / 732 = 600,
        // leaving (800 - 600) / 2 = 100 above.
        const StageView view = MakeStageView(kShowStage, 800, 800, c.mode, 1);
        EXPECT_NEAR(view.visible.x, c.visible.x, 1e-9);
        EXPECT_NEAR(view.visible.y, c.visible.y, 1e-9);
        EXPECT_NEAR(view.visible.width, c.visible.width, 1e-9);
        EXPECT_NEAR(view.visible.height, c.visible.height, 1e-9);
        // The view scales twips, so 20 of them make the scale of one pixel.
        EXPECT_NEAR(view.scaleX * 20, c.scaleX, 1e-12);
        EXPECT_NEAR(view.scaleY * 20, c.scaleY, 1e-12);
        // The stage's centre is the view's centre, and the mapping goes both ways.
        const ViewPoint centre = view.FromStage(732 * 10, 549 * 10);
        EXPECT_NEAR(centre.x, 400, 1e-9);
        EXPECT_NEAR(centre.y, 400, 1e-9);
        const ViewPoint back = view.ToStage(123, 456);
        const ViewPoint again = view.FromStage(back.x, back.y);
        EXPECT_NEAR(again.x, 123, 1e-9);
        EXPECT_NEAR(again.y, 456, 1e-9);
    }
}

TEST(StageViewTest, ZoomNarrowsAboutTheCentre) {
    const StageView whole = MakeStageView(kShowStage, 732, 549, ScaleMode::ShowAll, 1);
    const StageView half = MakeStageView(kShowStage, 732, 549, ScaleMode::ShowAll, 0.5);
    EXPECT_NEAR(half.scaleX, 2 * whole.scaleX, 1e-12);
    // At 0.5 the middle half is in sight, so this point falls on the view's corner.
    const ViewPoint corner = half.FromStage(732 * 5, 549 * 5);  // a quarter in from the top left
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
}

}  // namespace
}  // namespace tarveny
