/*
 * Extracts the package named on the command line and, by its kind, plays a show, lists several or
 * offers to install a screen saver. Start must run first: it fills kind_, settings_ and the
 * temporary folder that the later steps read. Each path to a show ends in PlayShow, which opens
 * the window directly, after a splash or inside the window given by xscreensaver. An exit code
 * passed back up means the run is over, while an empty result means that windows are open and the
 * event loop has to run. With the snapshot variable set, Report takes the place of windows and
 * dialogs.
 */
#include "viewer/show_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <filesystem>

#include "core/files/folder_listing.h"
#include "core/package/exported_animation.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "platform/screensaver/screen_saver_install.h"
#include "platform/screensaver/xscreensaver_programs.h"
#include "viewer/show_chooser.h"
#include "viewer/show_splash.h"
#include "viewer/show_window.h"

namespace tarveny {
namespace {

constexpr const char* kViewerMovieName = "qvmovie.eam";
// 512 MiB, the limit handed to each reading of a show file.
constexpr uint64_t kViewerMaxShowBytes = 512ull << 20;

// Prints the reason and returns exit code 2 in the type of the start methods, so that a caller can
// fail with a single return.
std::optional<int> ViewerFailure(const QString& message) {
    std::fprintf(stderr, "tarveny-viewer: %s\n", qPrintable(message));
    return 2;
}

// The window that xscreensaver names for a screen saver to draw in; 0 when none.
WId ScreenSaverWindowId() {
    bool valid = false;
    // Base 0 accepts both hexadecimal and decimal text: "0x1f" and "31" both give 31.
    const WId id = qEnvironmentVariable("XSCREENSAVER_WINDOW").toULongLong(&valid, 0);
    return valid ? id : 0;
}

bool MakeViewerExecutable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, error);
    return !error;
}

}  // namespace

ShowViewer::ShowViewer(QStringList arguments)
    : arguments_(std::move(arguments)), settings_(std::make_unique<ShowOutputSettings>()) {}

// Defined here because the unique_ptr needs the complete ShowOutputSettings to delete it, and the
// header only declares that class.
ShowViewer::~ShowViewer() = default;

std::optional<int> ShowViewer::Start() {
    if (arguments_.size() < 2) {
        return ViewerFailure(QStringLiteral("usage: tarveny-viewer PACKAGE [--screensaver]"));
    }
    packagePath_ = arguments_[1];
    // The folder was created together with this object and is removed with it, so the extracted
    // files last as long as the viewer.
    if (!folder_.isValid()) {
        return ViewerFailure(QStringLiteral("cannot create a temporary folder"));
    }
    MoviePackager packager;
    std::string firstText;
    std::string secondText;
    // Fills kind_ and *settings_ along with the folder. The two texts are required by the call and
    // not used afterwards.
    if (!packager.Extract(packagePath_.toStdString(), folder_.path().toStdString(), kind_,
                          firstText, secondText, *settings_)) {
        return ViewerFailure(packagePath_ + QStringLiteral(": the show it carries is damaged"));
    }
    switch (kind_) {
    case kDiscPackageKind:
        return StartDisc();
    case kProgramPackageKind:
    case kScreenSaverPackageKind:
        return StartCarriedShow();
    default:
        return ViewerFailure(packagePath_ + QStringLiteral(": a package of unknown kind"));
    }
}

std::optional<int> ShowViewer::StartCarriedShow() {
    if (kind_ == kScreenSaverPackageKind && !arguments_.contains(QStringLiteral("--screensaver"))) {
        return OfferInstall();
    }
    return PlayShowFile(folder_.filePath(QString::fromLatin1(kViewerMovieName)));
}

// A screen saver started plainly installs itself, as the screen saver dialog installs one.
std::optional<int> ShowViewer::OfferInstall() {
    const QString title = QString::fromStdString(settings_->GetTitle());
    // Tested before the first message box, so that a snapshot run never waits for an answer. No
    // window is passed, so only the text report is written.
    if (qEnvironmentVariableIsSet("TARVENY_VIEWER_SNAPSHOT")) {
        return Report({QStringLiteral("kind: 2"), QStringLiteral("offer: install ") + title}, nullptr);
    }
    if (!IsXScreenSaverInstalled()) {
        QMessageBox::warning(nullptr, title,
                             QStringLiteral("This screen saver installs into xscreensaver, which is not "
                                            "installed. Install the xscreensaver package first."));
        return 1;
    }
    // Closing the box counts as declining, and declining is no error: the exit code is 0.
    if (QMessageBox::question(nullptr, title,
                              QStringLiteral("Install the screen saver \"%1\" into xscreensaver?").arg(title)) !=
        QMessageBox::Yes) {
        return 0;
    }
    const std::string path = NextScreenSaverPath();
    MoviePackager packager;
    // The order matters: the chain stops at the first failure, so the screen saver is registered
    // only once its copy is in place and executable.
    const bool installed =
        packager.CopyWithValue(packagePath_.toStdString(), path, kScreenSaverPackageKind) &&
        MakeViewerExecutable(path) && RegisterScreenSaver(settings_->GetTitle(), path);
    if (!installed) {
        QMessageBox::critical(nullptr, title, QStringLiteral("The screen saver could not be installed."));
        return 1;
    }
    QMessageBox::information(nullptr, title,
                             QStringLiteral("The screen saver \"%1\" is installed and chosen in xscreensaver.").arg(title));
    return 0;
}

std::optional<int> ShowViewer::StartDisc() {
    std::vector<std::string> paths;
    // The folder of the package itself, not the working directory, so the disc's viewer can be
    // started from anywhere.
    const std::string discFolder = QFileInfo(packagePath_).absolutePath().toStdString();
    ListFolderFilesByExtension(discFolder, "eam", SubfolderHandling::Skip, paths);
    std::vector<ShowChooser::Entry> entries;
    for (const std::string& path : paths) {
        // A show that cannot be read is left out and the others are still offered. Only title and
        // thumbnail are kept, so the movies of a full disc do not pile up in memory; PlayShowFile
        // reads the chosen file again.
        std::optional<ExportedAnimation> show = ReadExportedAnimation(path, kViewerMaxShowBytes);
        if (show) {
            entries.push_back({path, std::move(show->title), std::move(show->thumbnailJpeg)});
        }
    }
    if (entries.empty()) {
        return ViewerFailure(QString::fromStdString(discFolder) + QStringLiteral(": no show beside the viewer"));
    }
    if (entries.size() == 1) {
        return PlayShowFile(QString::fromStdString(entries.front().path));
    }
    auto* chooser = new ShowChooser(std::move(entries));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    QStringList titles;
    // The titles come from the chooser because entries has been moved into it and must not be read
    // any more.
    for (const ShowChooser::Entry& entry : chooser->Entries()) {
        titles << QString::fromStdString(entry.title);
    }
    if (qEnvironmentVariableIsSet("TARVENY_VIEWER_SNAPSHOT")) {
        delete chooser;
        return Report({QStringLiteral("kind: 0"), QStringLiteral("shows: ") + titles.join('|')}, nullptr);
    }
    // The chooser stays open when a show starts, so another one can be picked later. The exit code
    // is dropped here, as Start has already returned; a failure is still printed.
    connect(chooser, &ShowChooser::ShowChosen, this, [this](const QString& path) { PlayShowFile(path); });
    chooser->resize(640, 480);
    chooser->show();
    return std::nullopt;
}

std::optional<int> ShowViewer::PlayShowFile(const QString& path) {
    const std::optional<ExportedAnimation> show =
        ReadExportedAnimation(path.toStdString(), kViewerMaxShowBytes);
    if (!show) {
        return ViewerFailure(path + QStringLiteral(": the show is damaged"));
    }
    // The kind is tested too, so that the argument has no effect on a disc or a program package.
    const bool screenSaver = kind_ == kScreenSaverPackageKind &&
                             arguments_.contains(QStringLiteral("--screensaver"));
    return PlayShow(*show, screenSaver);
}

std::optional<int> ShowViewer::PlayShow(const ExportedAnimation& show, bool screenSaver) {
    auto* window = new ShowWindow(screenSaver ? ShowWindowMode::ScreenSaver : ShowWindowMode::Program);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->LoadMovie(show.movie)) {
        // The window was never shown, so no close would trigger WA_DeleteOnClose; it is deleted by
        // hand here and after a snapshot.
        delete window;
        return ViewerFailure(QStringLiteral("the show's movie is damaged"));
    }
    window->setWindowTitle(QString::fromStdString(settings_->GetTitle()));
    const bool fullScreen = !screenSaver && settings_->GetPlayMode() == 1;
    // Shows started from a disc, kind 0, get no splash whatever the settings say.
    const bool splash = !screenSaver && kind_ == kProgramPackageKind && settings_->GetHaveSplash();
    if (qEnvironmentVariableIsSet("TARVENY_VIEWER_SNAPSHOT")) {
        const std::optional<int> code = Report(
            {QStringLiteral("kind: %1").arg(kind_), QStringLiteral("title: ") + window->windowTitle(),
             QStringLiteral("fullscreen: %1").arg(fullScreen ? 1 : 0),
             QStringLiteral("splash: %1").arg(splash ? 1 : 0)},
            window);
        delete window;
        return code;
    }
    if (screenSaver) {
        const WId target = ScreenSaverWindowId();
        QWindow* host = target != 0 ? QWindow::fromWinId(target) : nullptr;
        if (host != nullptr) {
            // Asking for winId makes Qt create the native window; before that windowHandle would
            // return null and there would be nothing to put into the host.
            window->winId();
            window->windowHandle()->setParent(host);
            // Qt does not ask the server for a foreign window's size; xscreensaver's window
            // covers the screen, and a smaller one clips ours.
            const QSize size = host->geometry().isEmpty() ? QGuiApplication::primaryScreen()->size()
                                                           : host->geometry().size();
            window->setGeometry(QRect(QPoint(0, 0), size));
            window->show();
        } else {
            window->ShowOnFullScreen();
        }
        return std::nullopt;
    }
    if (splash) {
        auto* splashWidget = new ShowSplash(*settings_);
        splashWidget->setAttribute(Qt::WA_DeleteOnClose);
        splashWidget->setWindowTitle(window->windowTitle());
        // The larger value counts in each direction: a size hint of 320 x 400 gives a splash of
        // 480 x 400.
        splashWidget->resize(window->sizeHint().expandedTo(QSize(480, 360)));
        // The show's window first: closing the splash while it is the last window shown
        // would end the application.
        connect(splashWidget, &ShowSplash::Finished, this, [splashWidget, window, fullScreen] {
            fullScreen ? window->ShowOnFullScreen() : window->show();
            splashWidget->close();
        });
        splashWidget->show();
        return std::nullopt;
    }
    fullScreen ? window->ShowOnFullScreen() : window->show();
    return std::nullopt;
}

// Splits the variable at its first colon, so the path may contain more of them. "12:/tmp/a.png"
// gives frame 12, the picture "/tmp/a.png" and the report "/tmp/a.png.txt". Without a colon, a
// number before it or a path after it, the run fails.
std::optional<int> ShowViewer::Report(const QStringList& lines, ShowWindow* window) {
    const QString hook = qEnvironmentVariable("TARVENY_VIEWER_SNAPSHOT");
    const int colon = hook.indexOf(':');
    bool valid = false;
    const int frame = hook.left(colon).toInt(&valid);
    const QString png = hook.mid(colon + 1);
    if (colon < 0 || !valid || png.isEmpty()) {
        return ViewerFailure(QStringLiteral("TARVENY_VIEWER_SNAPSHOT is not <frame>:<png path>"));
    }
    // Callers without a show to draw pass null and get the text file alone.
    if (window != nullptr && !window->RenderFrame(frame).save(png, "PNG")) {
        return ViewerFailure(png + QStringLiteral(": cannot be written"));
    }
    QFile report(png + QStringLiteral(".txt"));
    if (!report.open(QIODevice::WriteOnly) || report.write((lines.join('\n') + '\n').toUtf8()) < 0) {
        return ViewerFailure(report.fileName() + QStringLiteral(": cannot be written"));
    }
    return 0;
}

}  // namespace tarveny
