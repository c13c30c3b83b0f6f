#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>

namespace tarveny {

class ShowOutputSettings;
class ShowWindow;
struct ExportedAnimation;

// The viewer of a self-running package: it extracts the package given into a private
// temporary folder and acts by its kind: 1 plays the show it carries (after the splash),
// 0 plays the ".eam" shows beside it (a chooser when there are several), 2 plays its show
// as a screen saver with --screensaver and, started plainly, offers to install itself into
// xscreensaver.
//
// Test hook: TARVENY_VIEWER_SNAPSHOT="<frame>:<png path>" renders the 0-based frame of the
// show that would play into the PNG, writes what the viewer would show into "<png path>.txt"
// (kind, title, full screen, splash, the chooser's titles) and ends the run.
class ShowViewer : public QObject {
    Q_OBJECT

public:
    // arguments: the program, the package path, then the package's own arguments.
    explicit ShowViewer(QStringList arguments);
    ~ShowViewer() override;

    // Starts the viewer. The exit code when the run is already over (an error, printed, or
    // the test hook); nothing when the event loop should run.
    std::optional<int> Start();

private:
    // Kinds 1 and 2: the show the package carries.
    std::optional<int> StartCarriedShow();
    std::optional<int> StartDisc();
    std::optional<int> OfferInstall();
    std::optional<int> PlayShow(const ExportedAnimation& show, bool screenSaver);
    std::optional<int> PlayShowFile(const QString& path);
    std::optional<int> Report(const QStringList& lines, ShowWindow* window);

    QStringList arguments_;
    QString packagePath_;
    QTemporaryDir folder_;
    std::unique_ptr<ShowOutputSettings> settings_;
    int32_t kind_ = -1;
};

}  // namespace tarveny
