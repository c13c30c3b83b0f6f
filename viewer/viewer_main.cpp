// tarveny-viewer: plays a self-running package's show (see show_viewer.h).
#include <QApplication>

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
    return QApplication::exec();
}
