#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

namespace tarveny {

class CShockwaveFlash;

// How a show window plays its movie.
enum class ShowWindowMode {
    // In a window (or full screen), closed by Esc.
    Program = 1,
    // As a screen saver: the show starts again once it stops.
    ScreenSaver,
};

// The window that plays one show's movie through the program's own player. The movie is
// told it plays outside the program ("_root.movie" = "2", as on the player page).
class ShowWindow : public QWidget {
    Q_OBJECT

public:
    ShowWindow(ShowWindowMode mode, QWidget* parent = nullptr);

    // Loads the plain SWF bytes; false when they are no movie.
    bool LoadMovie(const std::vector<uint8_t>& movie);
    // The stage size of the loaded movie in pixels.
    QSize StageSize() const;
    // The stage's size, or the usual stage's before a movie is loaded: a window shown at no
    // size is never put on the screen.
    QSize sizeHint() const override;
    // Full screen on the window's screen. Without a window manager nothing resizes a window
    // that asks for the full screen, so it takes the screen's size itself.
    void ShowOnFullScreen();
    // The movie as it stands at the 0-based frame, drawn at its stage size.
    QImage RenderFrame(int32_t frame);
    // The 0-based frame the playing movie stands at.
    int32_t CurrentFrame() const;

    // Checks whether the movie stopped on its last frame (screen savers start it again).
    void OnWatchTick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnFlashCommand(const QString& command, const QString& arguments);
    void Restart();

    ShowWindowMode mode_;
    CShockwaveFlash* flash_;
};

}  // namespace tarveny
