#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/drawing/pixel_rect.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {

class CHoverButton;

// The movie player the full-screen dialog shows. The player page hands over the movie
// widget of the flash player through this interface, so that ui/ does not depend on it;
// tests and the gallery give a stand-in.
class MoviePlayerControl {
public:
    virtual ~MoviePlayerControl() = default;
    // The widget; the dialog takes it as a child (and so owns it).
    virtual QWidget* Widget() = 0;
    virtual void put_Movie(const std::string& path) = 0;
    virtual void SetVariable(const std::string& name, const std::string& value) = 0;
};

// Makes the program's movie player for previews opened away from the player page (the
// compression dialog's test movie). The application installs the flash player's at start-up;
// without a factory, MakeMoviePlayer gives nullptr.
using MoviePlayerFactory = std::function<std::unique_ptr<MoviePlayerControl>()>;
void SetMoviePlayerFactory(MoviePlayerFactory factory);
std::unique_ptr<MoviePlayerControl> MakeMoviePlayer();

// The places of the player's Close button and movie on a desktop: the button (of its
// size) centred with its bottom 3 pixels above the desktop's; the movie 732 × 549, or
// smaller with that ratio when the area above the button is smaller, centred in that area
// and kept inside it.
struct FullScreenPlayerLayout {
    PixelRect button;
    PixelRect movie;
};
FullScreenPlayerLayout LayoutFullScreenPlayer(const PixelRect& desktop, int32_t buttonWidth,
                                              int32_t buttonHeight, bool hasButton);

// Plays a show's movie over the whole screen on black, with one Close button below it.
// The movie is loaded, and its "_root.movie" set to "2", by the first tick of timer 15
// after the window appears; Close or Esc end the dialog.
class CFullScreenPlayerDlg : public CDialog {
public:
    static constexpr int32_t kLoadTimerId = 15;
    static constexpr int32_t kLoadMilliseconds = 300;

    CFullScreenPlayerDlg(QWidget* parent, const std::string& moviePath,
                         std::unique_ptr<MoviePlayerControl> player);
    ~CFullScreenPlayerDlg() override;

    bool PreTranslateKey(QKeyEvent& event) override;
    MoviePlayerControl* GetPlayer() const { return player_.get(); }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnTimer(int32_t id) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceControls();

    std::string moviePath_;
    std::unique_ptr<MoviePlayerControl> player_;
    CHoverButton* closeButton_ = nullptr;
};

}  // namespace tarveny
