#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "flash/widget/widget_clocks.h"

namespace tarveny {

// The stand-in for the Shockwave Flash control, with the operations the pages call by
// their names. A timer runs the player at the movie's frame rate: each tick advances as
// many frames as the clock says are due (at most 4; beyond that the schedule starts
// again from now, so a slow machine drops pictures, not time) and repaints once. The
// widget paints the stage at its size and passes the mouse to the player. The movie's
// sound goes to platform's default audio device; while paused, nothing is fed. A movie
// that cannot be loaded, or that the player stops over its budgets, leaves the control
// blank and raises MovieFailed once.
class CShockwaveFlash : public QWidget {
    Q_OBJECT

public:
    // The play time comes from `clock` (tests give a hand-set one), or from a steady
    // clock; pausing holds it.
    explicit CShockwaveFlash(QWidget* parent = nullptr,
                             std::shared_ptr<const PlayerClock> clock = nullptr);
    ~CShockwaveFlash() override;

    // Loads the movie file, read in full before this returns: the caller may delete the
    // file at once. A file that cannot be read, is no movie or is over the movie's budget
    // blanks the control and raises MovieFailed.
    void put_Movie(const QString& path);
    // Only stored: there is no context menu.
    void put_Menu(bool enabled) { menu_ = enabled; }
    bool get_Menu() const { return menu_; }
    // 0xRRGGBB, or -1 for the movie's own background.
    void put_BackgroundColor(int32_t color);
    void SetVariable(const QString& name, const QString& value);
    QString GetVariable(const QString& name) const;
    void TGotoLabel(const QString& target, const QString& label);
    // 0-based; past the end, the last frame.
    void GotoFrame(int32_t frame);
    // 50 zooms in, 200 out, 10000 back to the whole movie.
    void Zoom(int32_t percent);
    void StopPlay();
    void Play();

    // The play time comes from that clock from now on (tests give a hand-set one to a
    // control that a dialog made); the frames due are counted from now.
    void SetClock(std::shared_ptr<const PlayerClock> clock);
    // Holds the timer and the clock.
    void SetPaused(bool paused);
    bool IsPaused() const { return clock_->IsPaused(); }

    // The stage as the widget would show it at that size, in place of a screen grab.
    QImage Snapshot(int32_t width, int32_t height);

    const SwfPlayer& Player() const { return player_; }

signals:
    void FSCommand(const QString& command, const QString& arguments);
    // The movie could not be loaded, or was stopped while it played (see
    // SwfPlayer::Failure for the reason, which this gives).
    void MovieFailed(const QString& reason);

public slots:
    // One tick of the timer (tests call it with their clock set).
    void OnTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RestartSchedule();
    // After each call of the player: a movie it refused or stopped ends the timer and is
    // reported, once.
    void CheckFailure();
    static ViewPoint WidgetPoint(QMouseEvent* event);

    std::shared_ptr<PausableClock> clock_;
    SwfPlayer player_;
    MovieRenderer renderer_;
    QTimer timer_;
    QImage frame_;
    bool menu_ = false;
    bool failureReported_ = false;
    int64_t scheduleStart_ = 0;   // clock milliseconds
    int64_t framesScheduled_ = 0;  // frames advanced since the schedule started
};

}  // namespace tarveny
