// tarveny-gallery: every dialog and control of the program with sample data.
//   tarveny-gallery                      a window that lists the entries; a click opens one
//   tarveny-gallery --open NAME          opens one entry
//   tarveny-gallery --screenshots FOLDER writes FOLDER/NAME.png for every entry and an
//                                        index.html that shows them all
// The crash handler is installed: after a crash the program starts again with
// --crash-report to show the error report.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/crash_handler.h"
#include "platform/imaging/imaging_service.h"
#include "platform/prompt_service.h"
#include "ui/dialogs/crash_report_start.h"
#include "ui/dialogs/dialog_prompt_handler.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/ui_application.h"

namespace {

using tarveny::GalleryEntry;

// The entry's name replaces whatever title the builder gave the window. The caller has to keep the
// result, as destroying it takes the window off the screen at once.
std::unique_ptr<QWidget> OpenEntry(const GalleryEntry& entry) {
    std::unique_ptr<QWidget> window = entry.build();
    window->setWindowTitle(QString::fromStdString(entry.name));
    window->show();
    return window;
}

// Gives up when the folder or the index cannot be made. A picture that cannot be saved is reported
// and turns the result to false, but the remaining entries are still written and the index lists
// them all.
bool WriteScreenshots(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tarveny-gallery: cannot make %s\n", qPrintable(folder));
        return false;
    }
    QFile index(folder + QStringLiteral("/index.html"));
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QTextStream html(&index);
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tarveny gallery</title>"
            "<style>body{font-family:sans-serif;background:#e8ecf0}figure{display:inline-block;"
            "margin:12px;vertical-align:top}img{box-shadow:0 2px 8px #8898a8}</style></head>"
            "<body><h1>Tarveny gallery</h1>\n";
    bool written = true;
    for (const GalleryEntry& entry : tarveny::GalleryEntries()) {
        std::unique_ptr<QWidget> window = OpenEntry(entry);
        // Runs the events waiting after show, such as layout and first painting, before the window
        // is grabbed. Work that finishes later on another thread may be missing from the picture.
        QApplication::processEvents();
        const QString name = QString::fromStdString(entry.name);
        if (!window->grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "tarveny-gallery: cannot write %s.png\n", qPrintable(name));
            written = false;
        }
        // Pictures are referred to by bare file name, so the folder can be moved as a whole.
        html << "<figure><img src=\"" << name << ".png\"><figcaption>" << name
             << "</figcaption></figure>\n";
    }
    html << "</body></html>\n";
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt settles its window platform when the QApplication is made, so a choice has to come before
    // it.
    tarveny::ChooseWindowPlatform();
    QApplication application(argc, argv);
    tarveny::PrepareUiApplication();
    // Declared ahead of the window holders below, so it is destroyed after the windows they own.
    tarveny::ImagingSession imaging;
    tarveny::SetPromptHandler(std::make_shared<tarveny::DialogPromptHandler>());
    // Checked before the options below, which would answer any other argument with the usage text.
    if (tarveny::RunCrashReportIfAsked(argc, argv)) {
        return 0;
    }
    const tarveny::CrashHandler crashHandler;

    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) {
        return WriteScreenshots(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    // Keeps the opened windows alive until main returns; a window the user closes stays in here,
    // hidden.
    std::vector<std::unique_ptr<QWidget>> open;
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        const GalleryEntry* entry = tarveny::FindGalleryEntry(argv[2]);
        // Exit code 2 stands for an unknown name or wrong usage, 1 for failed screenshots.
        if (entry == nullptr) {
            std::fprintf(stderr, "tarveny-gallery: no entry %s\n", argv[2]);
            return 2;
        }
        open.push_back(OpenEntry(*entry));
        return application.exec();
    }
    if (argc != 1) {
        std::fprintf(stderr,
                     "usage: tarveny-gallery [--open NAME | --screenshots FOLDER]\n");
        return 2;
    }
    QListWidget list;
    list.setWindowTitle(QStringLiteral("Tarveny gallery"));
    for (const GalleryEntry& entry : tarveny::GalleryEntries()) {
        list.addItem(QString::fromStdString(entry.name));
    }
    QObject::connect(&list, &QListWidget::itemActivated, &list, [&open](QListWidgetItem* item) {
        // The item's text is the lookup key, so it must stay the entry's exact name. Activating an
        // item again opens a further window.
        if (const GalleryEntry* entry = tarveny::FindGalleryEntry(item->text().toStdString())) {
            open.push_back(OpenEntry(*entry));
        }
    });
    list.resize(320, 600);
    list.show();
    // Reached in list mode only, as the other modes have returned by now.
    tarveny::ShowPendingCrashReport();
    return application.exec();
}
