/*
 * Checks the pure arithmetic that places a pop-up at an anchor and keeps it on the screen.
 */
#include "ui/dialogs/popup_placement.h"

namespace tarveny {
namespace {

struct PlacementCase {
    const char* what;
    PixelRect anchor;
    PopupPlacement placement;
    PixelPoint expected;
};

// A pop-up that would pass the right edge ends at the anchor's right: 700 + 240 is over 800, so it
// starts at 790 - 240 = 550. Too low, it ends at the anchor's bottom when over it, 590 - 160 =
// 430, or at its top when below it, 500 - 160 = 340.
TEST(PopupPlacementTest, PopUpsStayOnTheScreenAndNeverAtNegativePlaces) {
    // A 240 × 160 pop-up on an 800 × 600 screen.
    const PlacementCase cases[] = {
        {"over the anchor", {100, 100, 200, 140}, PopupPlacement::OverAnchor, {100, 100}},
        {"below the anchor", {100, 100, 200, 140}, PopupPlacement::BelowAnchor, {100, 140}},
        {"at the bottom-right corner, over: ends at the anchor's right and bottom",
         {700, 560, 790, 590}, PopupPlacement::OverAnchor, {550, 430}},
        {"at the bottom-right corner, below: above and to the left", {700, 500, 790, 520},
         PopupPlacement::BelowAnchor, {550, 340}},
        {"a small screen corner", {10, 10, 100, 50}, PopupPlacement::OverAnchor, {10, 10}},
        {"never negative", {0, 0, 100, 50}, PopupPlacement::BelowAnchor, {0, 50}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(PlacePopup(240, 160, c.anchor, 800, 600, c.placement), c.expected) << c.what;
    }
    // Neither side has room: 100 - 240 and 50 - 160 are negative, so both coordinates are held at
    // 0.
    EXPECT_EQ(PlacePopup(240, 160, {50, 50, 100, 80}, 200, 150, PopupPlacement::BelowAnchor),
              (PixelPoint{0, 0}));
}

}  // namespace
}  // namespace tarveny
