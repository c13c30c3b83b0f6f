#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/editing/editing_page_fixture.h"
#include "tests/support/fake_online_service.h"

namespace tarveny {

class CDialog;

namespace test {

// The colours of the road show's two photos, in their order.
extern const QColor kOnlineRoadFirstPhoto;
extern const QColor kOnlineRoadSecondPhoto;

// What the online roads start from: a saved show "Lake" of two photos on a template of the
// content library, the program's state reset so that RunTarveny starts anew with the show's
// path, and a fake online service named by the settings and the server configuration as
// the one server, answering the configuration check. Each road scripts the rest.
class OnlineRoadTest : public EditingPageTest {
protected:
    OnlineRoadTest();
    ~OnlineRoadTest() override;

    std::string show_;
    int32_t secondsPerPhoto_ = 0;
    FakeOnlineService service_;
};

// Runs the action on the next modal window of that class, from the event loop of its modal
// run.
template <class Dialog>
void WhenModalOfClassOpens(std::function<void(Dialog&)> action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("WhenModalOpens"));
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* modal = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            modal != nullptr && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(*modal);
        }
    });
    poll->start();
}

// Delivers the timer of the dialog until the condition holds, giving the network a moment
// in between; false, with a failure, after thirty seconds.
bool TickUntil(CDialog& dialog, int32_t timer, const std::function<bool()>& done);

// Gives the control the focus and types the text into it.
void TypeInto(CDialog& dialog, int32_t id, const QString& text);

// Loads the movie into our player as a visitor's page does (no variable set), advances it
// until it raises FSCommand("start", "1"), then for half a photo's time, and gives the
// stage (732 x 549) as it shows then; a null picture when the movie does not load or the
// first photo never starts within a minute of frames.
QImage MovieStageHalfWayThroughFirstPhoto(const std::vector<uint8_t>& movie, int32_t secondsPerPhoto);

}  // namespace test
}  // namespace tarveny
