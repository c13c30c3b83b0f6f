/*
 * Drives a movie player from a timer and paints it into a Qt widget. Loading a movie starts a
 * schedule; each tick compares the clock with it, advances the player by the frames due and asks
 * for a repaint, which renders the player's current state. The player and the schedule read the
 * same pausable clock, so a pause holds both. Loads, ticks, jumps and mouse input are followed by
 * a failure check, which stops the timer and raises the signal.
 */
#include "flash/widget/shockwave_flash.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {

constexpr int64_t kMostFramesPerTick = 4;
constexpr double kMostTicksPerSecond = 120;
// Frames due are counted with this much slack, so that a clock standing exactly on a
// frame's start is not taken for just before it.
constexpr double kFrameSlack = 1e-6;

}  // namespace

// player_ is built from clock_, so clock_ has to stay declared before it in the class. The wrapper
// lasts as long as the widget; SetClock swaps only the source inside it, and the player keeps its
// pointer.
CShockwaveFlash::CShockwaveFlash(QWidget* parent, std::shared_ptr<const PlayerClock> clock)
    : QWidget(parent),
      clock_(std::make_shared<PausableClock>(clock ? std::move(clock)
                                                   : std::make_shared<SteadyPlayerClock>())),
      player_(clock_) {
    // Without tracking, Qt sends move events only while a button is held, and the player would
    // miss plain hovering.
    setMouseTracking(true);
    player_.EnableSoundOutput();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CShockwaveFlash::OnTick);
    player_.SetFsCommandHandler([this](const std::string& command, const std::string& arguments) {
        emit FSCommand(QString::fromStdString(command), QString::fromStdString(arguments));
    });
}

CShockwaveFlash::~CShockwaveFlash() = default;

void CShockwaveFlash::put_Movie(const QString& path) {
    timer_.stop();
    failureReported_ = false;
    if (player_.LoadFile(path.toStdString())) {
        RestartSchedule();
        // At 24 frames a second 41.67 ms rounds to 42. The error does not add up, because OnTick
        // counts frames from the clock, not from ticks. Above 120 frames a second the timer stays
        // at 8 ms and a tick may advance several frames.
        const double interval = 1000.0 / std::min(player_.FrameRate(), kMostTicksPerSecond);
        timer_.setInterval(std::max(1, static_cast<int>(std::lround(interval))));
        if (!clock_->IsPaused()) {
            timer_.start();
        }
    }
    CheckFailure();
    update();
}

void CShockwaveFlash::CheckFailure() {
    if (player_.Failure().empty() || failureReported_) {
        return;
    }
    // Set before the signal goes out, so a directly connected slot that calls back into the
    // control cannot raise it twice for one movie.
    failureReported_ = true;
    timer_.stop();
    update();
    emit MovieFailed(QString::fromStdString(player_.Failure()));
}

void CShockwaveFlash::SetClock(std::shared_ptr<const PlayerClock> clock) {
    clock_->SetSource(std::move(clock));
    // The old start time was read from another source; measured against the new one it could give
    // a huge or negative count of due frames.
    RestartSchedule();
}

void CShockwaveFlash::put_BackgroundColor(int32_t color) {
    player_.SetBackgroundColor(color);
    update();
}

void CShockwaveFlash::SetVariable(const QString& name, const QString& value) {
    player_.SetVariable(name.toStdString(), value.toStdString());
}

QString CShockwaveFlash::GetVariable(const QString& name) const {
    return QString::fromStdString(player_.GetVariable(name.toStdString()));
}

void CShockwaveFlash::TGotoLabel(const QString& target, const QString& label) {
    player_.TGotoLabel(target.toStdString(), label.toStdString());
    CheckFailure();
    update();
}

void CShockwaveFlash::GotoFrame(int32_t frame) {
    player_.GotoFrame(frame);
    CheckFailure();
    update();
}

void CShockwaveFlash::Zoom(int32_t percent) {
    player_.Zoom(percent);
    update();
}

void CShockwaveFlash::StopPlay() {
    player_.StopPlay();
}

void CShockwaveFlash::Play() {
    player_.Play();
}

void CShockwaveFlash::SetPaused(bool paused) {
    clock_->SetPaused(paused);
    if (paused) {
        timer_.stop();
    } else if (player_.HasMovie()) {
        timer_.start();
    }
}

QImage CShockwaveFlash::Snapshot(int32_t width, int32_t height) {
    return renderer_.RenderFrame(player_, width, height);
}

void CShockwaveFlash::RestartSchedule() {
    scheduleStart_ = clock_->Milliseconds();
    framesScheduled_ = 0;
}

void CShockwaveFlash::OnTick() {
    if (clock_->IsPaused() || !player_.HasMovie()) {
        return;
    }
    const double elapsedFrames =
        static_cast<double>(clock_->Milliseconds() - scheduleStart_) * player_.FrameRate() / 1000.0;
    // At 25 frames a second, 120 ms after the start gives 3 frames; with 2 already advanced, 1 is
    // due.
    const int64_t due = static_cast<int64_t>(std::floor(elapsedFrames + kFrameSlack)) - framesScheduled_;
    if (due <= 0) {
        return;
    }
    const int64_t frames = std::min(due, kMostFramesPerTick);
    // The movie is checked before each step, since an advance may end it.
    for (int64_t frame = 0; frame < frames && player_.HasMovie(); ++frame) {
        player_.Advance();
    }
    CheckFailure();
    // With 10 frames due, 4 run and the other 6 are dropped by counting afresh from now.
    if (due > kMostFramesPerTick) {
        RestartSchedule();
    } else {
        framesScheduled_ += frames;
    }
    update();
}

// The frame is rendered at the screen's pixels, so that a screen at scale 2 shows the
// movie as sharp as it is.
void CShockwaveFlash::paintEvent(QPaintEvent* /*event*/) {
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    // The image is kept between paints and made anew only when the pixel size changes: 300 by 200
    // at scale 1.5 needs 450 by 300.
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
    }
    renderer_.Render(player_, frame_);
    QPainter painter(this);
    painter.drawImage(rect(), frame_);
}

ViewPoint CShockwaveFlash::WidgetPoint(QMouseEvent* event) {
    const QPointF position = event->position();
    return ViewPoint{position.x(), position.y()};
}

void CShockwaveFlash::mouseMoveEvent(QMouseEvent* event) {
    player_.MouseMove(WidgetPoint(event), width(), height());
    CheckFailure();
    update();
}

void CShockwaveFlash::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        player_.MouseDown(WidgetPoint(event), width(), height());
        CheckFailure();
        update();
    }
}

void CShockwaveFlash::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        player_.MouseUp(WidgetPoint(event), width(), height());
        CheckFailure();
        update();
    }
}

}  // namespace tarveny
