/*
 * Shows a movie widget over the whole primary screen and computes where it and the close button
 * go. Set-up attaches the controls, sizes the dialog to the screen, places both and starts a
 * timer, whose first tick loads the movie. The layout is plain arithmetic on rectangles and needs
 * no window. The dialog gets its player from its creator; the process-wide factory only serves
 * callers of MakeMoviePlayer.
 */
#include "ui/controls/full_screen_player_dlg.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "ui/controls/hover_button.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kPlayerTemplate = 378;
constexpr int32_t kMovieControlId = 1052;
constexpr int32_t kPlayerCloseBitmap = 428;
constexpr int32_t kMovieWidth = 732;
constexpr int32_t kMovieHeight = 549;
constexpr int32_t kEdgeGap = 3;

MoviePlayerFactory& InstalledMoviePlayerFactory() {
    // Built empty on first use and shared by the setter and MakeMoviePlayer.
    static MoviePlayerFactory factory;
    return factory;
}

}  // namespace

void SetMoviePlayerFactory(MoviePlayerFactory factory) {
    InstalledMoviePlayerFactory() = std::move(factory);
}

std::unique_ptr<MoviePlayerControl> MakeMoviePlayer() {
    const MoviePlayerFactory& factory = InstalledMoviePlayerFactory();
    return factory ? factory() : nullptr;
}

// With a desktop of 1024 by 768 and a button of 100 by 30, the button lands at (462, 735) and the
// area above it ends at y 732. The movie fits at full size, with its corner at (146, 92).
FullScreenPlayerLayout LayoutFullScreenPlayer(const PixelRect& desktop, int32_t buttonWidth,
                                              int32_t buttonHeight, bool hasButton) {
    FullScreenPlayerLayout layout;
    int32_t areaBottom = desktop.bottom - kEdgeGap;
    if (hasButton) {
        const int32_t left = (desktop.left + desktop.right) / 2 - buttonWidth / 2;
        const int32_t top = desktop.bottom - kEdgeGap - buttonHeight;
        layout.button = PixelRect::FromSize(left, top, buttonWidth, buttonHeight);
        areaBottom = top - kEdgeGap;
    } else {
        areaBottom = -kEdgeGap;
    }
    const PixelRect area{desktop.left, desktop.top, desktop.right, areaBottom};
    const int32_t areaWidth = area.Width();
    const int32_t areaHeight = area.Height();
    int32_t width = kMovieWidth;
    int32_t height = kMovieHeight;
    if (areaWidth < kMovieWidth || areaHeight < kMovieHeight) {
        // An empty or inverted area gives a movie of no size and keeps zero out of the divisors in
        // the ratio test below.
        if (areaWidth <= 0 || areaHeight <= 0) {
            width = height = 0;
        } else if (static_cast<double>(kMovieWidth) / areaWidth >
                   static_cast<double>(kMovieHeight) / areaHeight) {
            // The side that needs the stronger reduction sets the scale. An area of 600 by 500
            // compares 1.22 with 1.098, so the width becomes 600 and the height 549 * 600 / 732 =
            // 450. The product is taken in 64 bits so that it cannot overflow.
            width = areaWidth;
            height = static_cast<int32_t>(static_cast<int64_t>(kMovieHeight) * areaWidth /
                                          kMovieWidth);
        } else {
            height = areaHeight;
            width = static_cast<int32_t>(static_cast<int64_t>(kMovieWidth) * areaHeight /
                                         kMovieHeight);
        }
    }
    const int32_t left = (area.left + area.right) / 2 - width / 2;
    const int32_t top = (area.top + area.bottom) / 2 - height / 2;
    // Halving rounds toward zero, which can shift the movie a pixel outside: a 601-wide movie in
    // an area from -601 to 0 gets left -600 and right 1. Clipping brings the right edge back to 0.
    layout.movie = {std::max(left, area.left), std::max(top, area.top),
                    std::min(left + width, area.right), std::min(top + height, area.bottom)};
    return layout;
}

CFullScreenPlayerDlg::CFullScreenPlayerDlg(QWidget* parent, const std::string& moviePath,
                                           std::unique_ptr<MoviePlayerControl> player)
    : CDialog(kPlayerTemplate, parent), moviePath_(moviePath), player_(std::move(player)) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

CFullScreenPlayerDlg::~CFullScreenPlayerDlg() = default;

bool CFullScreenPlayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    closeButton_ = Attach(IDOK, new CHoverButton);
    closeButton_->LoadBitmap(kPlayerCloseBitmap);
    closeButton_->SetToolTipText("Close");
    // Attached before PlaceControls, which looks the movie up by its control id. Without a player
    // or widget the dialog runs with the button alone.
    if (player_ != nullptr && player_->Widget() != nullptr) {
        AttachControl(kMovieControlId, player_->Widget());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        setGeometry(screen->geometry());
    }
    PlaceControls();
    SetTimer(kLoadTimerId, kLoadMilliseconds);
    closeButton_->setFocus();
    return true;
}

void CFullScreenPlayerDlg::PlaceControls() {
    // Measures the client area on each call, so calling this again after a size change puts both
    // controls right.
    const PixelRect desktop = GetClientRect();
    const FullScreenPlayerLayout layout = LayoutFullScreenPlayer(
        desktop, closeButton_ != nullptr ? closeButton_->width() : 0,
        closeButton_ != nullptr ? closeButton_->height() : 0, closeButton_ != nullptr);
    if (closeButton_ != nullptr) {
        closeButton_->move(layout.button.left, layout.button.top);
    }
    if (QWidget* movie = GetDlgItem(kMovieControlId)) {
        movie->setGeometry(layout.movie.left, layout.movie.top, layout.movie.Width(),
                           layout.movie.Height());
    }
}

void CFullScreenPlayerDlg::showEvent(QShowEvent* event) {
    CDialog::showEvent(event);
    PlaceControls();
}

void CFullScreenPlayerDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0x000000);
}

void CFullScreenPlayerDlg::OnTimer(int32_t id) {
    if (id != kLoadTimerId) {
        return;
    }
    // Loaded once: loading on every tick would restart the show every 300 ms.
    KillTimer(kLoadTimerId);
    if (player_ != nullptr) {
        player_->put_Movie(moviePath_);
        player_->SetVariable("_root.movie", "2");
    }
}

bool CFullScreenPlayerDlg::PreTranslateKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        // Ends the dialog as OK, matching the IDOK id of the close button; returning true keeps
        // the key from further handling.
        OnOK();
        return true;
    }
    return CDialog::PreTranslateKey(event);
}

}  // namespace tarveny
