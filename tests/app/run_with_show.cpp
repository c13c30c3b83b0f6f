/*
 * The program is started with two arguments, its name and the show's path, while a 10 ms timer
 * polls its top-level windows. Once a visible CQuintaloeDlg is on the player page, the timer runs
 * step on it and asks it to close. RunTarveny blocks until the program ends, so ran is read after
 * the callback's last chance to set it.
 */
#include "tests/app/run_with_show.h"

#include <QApplication>
#include <QTimer>

#include "app/quintaloe_dlg.h"
#include "app/run_tarveny.h"
#include "ui/controls/page_container.h"
#include "ui/services/main_window_services.h"

namespace tarveny::test {

bool RunTarvenyWithShow(const std::string& show, const std::function<void(CQuintaloeDlg&)>& step) {
    QObject scope;
    auto* poll = new QTimer(&scope);
    bool ran = false;
    QObject::connect(poll, &QTimer::timeout, [poll, &ran, &step] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CQuintaloeDlg*>(widget);
            if (window == nullptr || !window->isVisible() ||
                window->GetPageContainer()->GetCurrentIndex() != kPlayerPage) {
                continue;
            }
            // A nested event loop inside step must find the timer stopped, or step would start a
            // second time.
            poll->stop();
            step(*window);
            ran = true;
            window->RequestClose();
            return;
        }
    });
    poll->start(10);
    // Local copies, because argv needs writable characters and show is const.
    std::string program = "tarveny";
    std::string path = show;
    char* argv[] = {program.data(), path.data(), nullptr};
    const int status = RunTarveny(2, argv);
    return status == 0 && ran;
}

}  // namespace tarveny::test
