#pragma once

#include <QWidget>

namespace tarveny {

class ShowOutputSettings;

// The splash shown before a program's show: the logo (when HaveLogo), the title, the author
// and the web address, which is a link only when it is an http or https address. It ends
// after 3 seconds or at a click.
class ShowSplash : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSplashMilliseconds = 3000;

    explicit ShowSplash(const ShowOutputSettings& settings, QWidget* parent = nullptr);

    // Ends the splash (the timer calls it; tests may too).
    void Finish();

signals:
    void Finished();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool finished_ = false;
};

// True for an address the splash may open: http:// or https://.
bool IsWebAddress(const QString& address);

}  // namespace tarveny
