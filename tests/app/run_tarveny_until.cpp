/*
 * A 10 ms timer, started before the program, works while RunTarveny runs: it looks for a visible
 * CQuintaloeDlg that ready accepts, runs step on it and asks it to close. RunTarvenyWithShow takes
 * the same path with the player page as its condition. The callback refers to locals of this call,
 * so the timer belongs to scope and ends with it.
 */
#include "tests/app/run_tarveny_until.h"

#include <QApplication>
#include <QTimer>

#include "app/quintaloe_dlg.h"
#include "app/run_tarveny.h"
#include "ui/controls/page_container.h"
#include "ui/services/main_window_services.h"

namespace tarveny::test {

bool RunTarvenyUntil(std::vector<std::string> arguments,
                     const std::function<bool(CQuintaloeDlg&)>& ready,
                     const std::function<void(CQuintaloeDlg&)>& step) {
    QObject scope;
    auto* poll = new QTimer(&scope);
    bool ran = false;
    QObject::connect(poll, &QTimer::timeout, [poll, &ran, &ready, &step] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CQuintaloeDlg*>(widget);
            if (window == nullptr || !window->isVisible() || !ready(*window)) {
                continue;
            }
            // Stopped before step, which may open a dialog with its own event loop; a tick in
            // there would run step again.
            poll->stop();
            step(*window);
            ran = true;
            window->RequestClose();
            return;
        }
    });
    poll->start(10);
    // Inserted before the pointers are taken, since inserting moves the strings and would leave
    // argv dangling.
    arguments.insert(arguments.begin(), "tarveny");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int status = RunTarveny(static_cast<int>(arguments.size()), argv.data());
    return status == 0 && ran;
}

bool RunTarvenyWithShow(const std::string& show, const std::function<void(CQuintaloeDlg&)>& step) {
    return RunTarvenyUntil(
        {show},
        [](CQuintaloeDlg& window) { return window.GetPageContainer()->GetCurrentIndex() == kPlayerPage; },
        step);
}

}  // namespace tarveny::test
