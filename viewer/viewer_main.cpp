// tarveny-viewer: plays a self-running package's show (see show_viewer.h).
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "viewer/show_viewer.h"
#include "viewer/termination_signals.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const tarveny::TerminationSignals terminationSignals;
    tarveny::ShowViewer viewer(QApplication::arguments());
    if (const std::optional<int> code = viewer.Start()) {
        return *code;
    }
    if (terminationSignals.Requested()) {
        return 0;
    }
    const int code = QApplication::exec();
    // Windows still open when the loop ends (a termination signal) go here, before the
    // application: their players join their sound threads.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->parentWidget() == nullptr) {
            windows.append(widget);
        }
    }
    for (const QPointer<QWidget>& window : windows) {
        delete window.data();
    }
    return code;
}
