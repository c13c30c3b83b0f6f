/*
 * Wraps the flash widget for the full-screen dialog, converting standard strings to Qt's on the
 * way in.
 */
#include "pages/flash_movie_player.h"

#include "flash/widget/failed_movie_report.h"

namespace tarveny {

FlashMoviePlayer::FlashMoviePlayer() : flash_(new CShockwaveFlash) {
    ReportFailedMovies(*flash_);
}

FlashMoviePlayer::~FlashMoviePlayer() {
    // The QPointer turns null if a parent deleted the widget, and a widget with a parent is left
    // to it.
    if (flash_ != nullptr && flash_->parent() == nullptr) {
        delete flash_.data();
    }
}

QWidget* FlashMoviePlayer::Widget() {
    return flash_;
}

void FlashMoviePlayer::put_Movie(const std::string& path) {
    flash_->put_Movie(QString::fromStdString(path));
}

void FlashMoviePlayer::SetVariable(const std::string& name, const std::string& value) {
    flash_->SetVariable(QString::fromStdString(name), QString::fromStdString(value));
}

}  // namespace tarveny
