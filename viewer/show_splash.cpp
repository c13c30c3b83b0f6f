/*
 * Builds a centred column of logo, title, author and address, and reports its end once through
 * Finished. The timer started in the constructor and a mouse click both lead to Finish. The widget
 * does not close itself; that is left to whoever receives the signal.
 */
#include "viewer/show_splash.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/package/show_output_settings.h"

namespace tarveny {
namespace {

// The label is created without a parent; the layout hands it to the splash, which then owns it.
QLabel* AddSplashLine(QVBoxLayout* layout, const QString& text, int pointSize) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

}  // namespace

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

ShowSplash::ShowSplash(const ShowOutputSettings& settings, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    if (settings.GetHaveLogo()) {
        const std::vector<uint8_t> jpeg = settings.GetLogo().EncodeJpeg(90);
        QImage logo;
        // A logo that does not decode is left out and the text lines still appear.
        if (logo.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()))) {
            auto* picture = new QLabel;
            picture->setPixmap(QPixmap::fromImage(logo));
            picture->setAlignment(Qt::AlignCenter);
            layout->addWidget(picture);
        }
    }
    AddSplashLine(layout, QString::fromStdString(settings.GetTitle()), 20);
    AddSplashLine(layout, QString::fromStdString(settings.GetAuthor()), 12);
    const QString address = QString::fromStdString(settings.GetUrl());
    QLabel* link = AddSplashLine(layout, address.toHtmlEscaped(), 11);
    if (IsWebAddress(address)) {
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(QString::fromUtf8(QUrl(address).toEncoded()), address.toHtmlEscaped()));
        link->setOpenExternalLinks(true);
    } else {
        // As plain text, an address containing markup is shown letter for letter, so the unescaped
        // string is set again.
        link->setTextFormat(Qt::PlainText);
        link->setText(address);
    }
    layout->addStretch();
    QTimer::singleShot(kSplashMilliseconds, this, &ShowSplash::Finish);
}

void ShowSplash::Finish() {
    // A click may come before the timer fires; the flag keeps Finished from being emitted twice.
    if (!finished_) {
        finished_ = true;
        emit Finished();
    }
}

void ShowSplash::mousePressEvent(QMouseEvent* /*event*/) {
    Finish();
}

}  // namespace tarveny
