// tarveny-viewer: plays a self-running package's show (see show_viewer.h).
#include <QApplication>

#include "viewer/show_viewer.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tarveny::ShowViewer viewer(QApplication::arguments());
    if (const std::optional<int> code = viewer.Start()) {
        return *code;
    }
    return QApplication::exec();
}
