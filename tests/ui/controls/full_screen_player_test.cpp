/*
 * Checks where the full-screen player puts its button and movie on desktops of several sizes, and
 * how the dialog starts and closes. The layout cases call the layout function with plain
 * rectangles, so they need no window. The last case drives a dialog by hand, from initializing and
 * showing through the load timer to Esc, while a fake player logs the calls it receives.
 */
#include "ui/controls/full_screen_player_dlg.h"

#include "tests/ui/ui_test_support.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

TEST(FullScreenPlayerTest, TheMovieKeepsItsSizeOnALargeDesktop) {
    const FullScreenPlayerLayout layout =
        LayoutFullScreenPlayer({0, 0, 1280, 1024}, 100, 32, true);
    // The button is centred on 640, so its 100 pixels start at 590. Its 32 rows end 3 above the
    // desktop's bottom: 1024 - 3 - 32 = 989.
    EXPECT_EQ(layout.button, (PixelRect{590, 989, 690, 1021}));
    EXPECT_EQ(layout.movie.Width(), 732);
    EXPECT_EQ(layout.movie.Height(), 549);
    EXPECT_EQ(layout.movie.left, 640 - 366);
}

TEST(FullScreenPlayerTest, BelowTheMovieSizeItShrinksWithItsRatioInsideTheArea) {
    // The areas above the button: 640 × 442, 900 × 403 and 500 × 602 (where the width
    // decides).
    const PixelRect desktops[] = {{0, 0, 640, 480}, {0, 0, 900, 441}, {0, 0, 500, 640}};
    for (const PixelRect& desktop : desktops) {
        const FullScreenPlayerLayout layout = LayoutFullScreenPlayer(desktop, 100, 32, true);
        const PixelRect area{desktop.left, desktop.top, desktop.right, layout.button.top - 3};
        EXPECT_LE(layout.movie.Width(), area.Width());
        EXPECT_LE(layout.movie.Height(), area.Height());
        EXPECT_GE(layout.movie.top, area.top);
        EXPECT_LE(layout.movie.bottom, area.bottom);
        const double ratio = static_cast<double>(layout.movie.Width()) / layout.movie.Height();
        EXPECT_NEAR(ratio, 732.0 / 549.0, 0.01);
    }
    const FullScreenPlayerLayout narrow = LayoutFullScreenPlayer({0, 0, 640, 480}, 100, 32, true);
    // Here the height decides: 442 * 732 / 549 = 589.3, cut to 589.
    EXPECT_EQ(narrow.movie.Width(), 589);
    EXPECT_EQ(narrow.movie.Height(), 442);
    const FullScreenPlayerLayout tall = LayoutFullScreenPlayer({0, 0, 500, 640}, 100, 32, true);
    EXPECT_EQ(tall.movie.Width(), 500);
    EXPECT_EQ(tall.movie.Height(), 375);
}

TEST(FullScreenPlayerTest, TheFirstTickLoadsTheMovieOnceAndEscCloses) {
    auto player = std::make_unique<FakeMoviePlayer>();
    // Taken before the move, because afterwards the dialog owns the player; use it only while the
    // dialog lives.
    FakeMoviePlayer* fake = player.get();
    CFullScreenPlayerDlg dialog(nullptr, "/tmp/show.swf", std::move(player));
    dialog.EnsureInitialized();
    dialog.show();
    ASSERT_TRUE(dialog.HasTimer(CFullScreenPlayerDlg::kLoadTimerId));
    dialog.DeliverTimer(CFullScreenPlayerDlg::kLoadTimerId);
    // A second tick must add nothing, so the log below still holds a single load.
    dialog.DeliverTimer(CFullScreenPlayerDlg::kLoadTimerId);
    EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"movie /tmp/show.swf", "_root.movie=2"}));
    EXPECT_FALSE(dialog.HasTimer(CFullScreenPlayerDlg::kLoadTimerId));
    test::PressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
}

}  // namespace
}  // namespace tarveny
