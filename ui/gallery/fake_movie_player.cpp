/*
 * Stands in for a movie player with a styled label, and logs each request as text, in call order,
 * for Calls to give back.
 */
#include <QLabel>
#include <QString>

#include "ui/gallery/gallery_entries.h"

namespace tarveny {

FakeMoviePlayer::FakeMoviePlayer() {
    auto* screen = new QLabel;
    screen->setAlignment(Qt::AlignCenter);
    screen->setAutoFillBackground(true);
    screen->setStyleSheet(
        QStringLiteral("QLabel { background: #1e2a3c; color: #e8eef8; font-size: 20px; }"));
    screen->setText(QStringLiteral("The show plays here"));
    screen_ = screen;
}

QWidget* FakeMoviePlayer::Widget() {
    return screen_;
}

void FakeMoviePlayer::put_Movie(const std::string& path) {
    calls_.push_back("movie " + path);
    // The cast relies on the constructor, which is the one place that sets screen_, having put a
    // QLabel there.
    static_cast<QLabel*>(screen_)->setText(QString::fromStdString("Playing " + path));
}

void FakeMoviePlayer::SetVariable(const std::string& name, const std::string& value) {
    calls_.push_back(name + "=" + value);
}

}  // namespace tarveny
