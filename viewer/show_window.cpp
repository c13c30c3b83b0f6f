/*
 * Hosts the Flash player in a black window without margins and feeds it a movie from memory.
 * LoadMovie has to succeed before frames are rendered, since the stage size comes from the loaded
 * model. In screen saver mode the show is kept going by two routes that meet in Restart: a timer
 * that notices a movie stopped at its end, and the movie's own "finish" command.
 */
#include "viewer/show_window.h"

#include <QDir>
#include <QKeyEvent>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

#include "flash/widget/shockwave_flash.h"

namespace tarveny {
namespace {

constexpr int kShowWatchMilliseconds = 500;

}  // namespace

ShowWindow::ShowWindow(ShowWindowMode mode, QWidget* parent)
    : QWidget(parent), mode_(mode), flash_(new CShockwaveFlash(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(flash_);
    setStyleSheet(QStringLiteral("background: black"));
    connect(flash_, &CShockwaveFlash::FSCommand, this, &ShowWindow::OnFlashCommand);
    // The viewer reports on its standard error, as it does every failure.
    connect(flash_, &CShockwaveFlash::MovieFailed, this, [](const QString& reason) {
        std::fprintf(stderr, "tarveny-viewer: this movie could not be played: %s\n", qPrintable(reason));
    });
    if (mode_ == ShowWindowMode::ScreenSaver) {
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, &ShowWindow::OnWatchTick);
        watch->start(kShowWatchMilliseconds);
    }
}

bool ShowWindow::LoadMovie(const std::vector<uint8_t>& movie) {
    // The player loads files: the movie goes through a private temporary file, read in full
    // before put_Movie returns.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tarveny-viewer-XXXXXX.swf"));
    if (!file.open() ||
        file.write(reinterpret_cast<const char*>(movie.data()), static_cast<qint64>(movie.size())) !=
            static_cast<qint64>(movie.size())) {
        return false;
    }
    // Closing writes out what is still buffered, so the player finds the complete file. The file
    // itself is removed when this method returns.
    file.close();
    flash_->put_Movie(file.fileName());
    // The player's model tells whether the movie was loaded; without one the caller gets false.
    if (flash_->Player().Model() == nullptr) {
        return false;
    }
    flash_->SetVariable(QStringLiteral("_root.movie"), QStringLiteral("2"));
    return true;
}

// The stage is measured in twips, 20 to a pixel: xMin 0 and xMax 11000 give a width of 550. Empty
// when no movie is loaded.
QSize ShowWindow::StageSize() const {
    const auto* model = flash_->Player().Model();
    if (model == nullptr) {
        return {};
    }
    const auto& stage = model->Stage();
    return {static_cast<int>((stage.xMax.value - stage.xMin.value) / 20),
            static_cast<int>((stage.yMax.value - stage.yMin.value) / 20)};
}

QImage ShowWindow::RenderFrame(int32_t frame) {
    flash_->GotoFrame(frame);
    const QSize size = StageSize();
    return flash_->Snapshot(size.width(), size.height());
}

void ShowWindow::OnWatchTick() {
    const auto& player = flash_->Player();
    // Frames count from 0, so the last of 100 is 99, and 99 + 1 >= 100 restarts it. A movie that
    // has stopped at frame 40 is left alone.
    if (!player.IsPlaying() && player.CurrentFrame() + 1 >= player.TotalFrames()) {
        Restart();
    }
}

void ShowWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShowWindow::OnFlashCommand(const QString& command, const QString& /*arguments*/) {
    // In program mode the command is ignored, so the show stays as the movie left it.
    if (mode_ == ShowWindowMode::ScreenSaver && command == QStringLiteral("finish")) {
        Restart();
    }
}

void ShowWindow::Restart() {
    // Play is called after the jump because the movie may have been stopped.
    flash_->GotoFrame(0);
    flash_->Play();
}

}  // namespace tarveny
