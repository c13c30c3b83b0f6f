// Start-up, in this order: the window platform, the application object, the program
// folder seeded, the command line read, the main window made, the recording mixer opened,
// the window run until it closes, the mixer closed, the window destroyed (it removes the
// run's temporary folder).
#include "app/run_tarveny.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/command_line.h"
#include "app/quintaloe_dlg.h"
#include "media/recording_mixer.h"
#include "platform/folders.h"
#include "platform/prompt_service.h"
#include "ui/dialogs/dialog_prompt_handler.h"
#include "ui/mfc/ui_application.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

void DescribeApplication() {
    QApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QApplication::setApplicationName(QStringLiteral("Tarveny"));
    QApplication::setDesktopFileName(QStringLiteral("tarveny"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/775.png")));
}

void ReadCommandLine(int argc, char** argv) {
    if (argc < 2 || argv[1] == nullptr) {
        return;
    }
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    const std::string show = StartupShowFromArgument(argv[1], current);
    if (!show.empty()) {
        AppState::SetStartupShow(show);
    }
}

}  // namespace

int RunTarveny(int argc, char** argv) {
    std::unique_ptr<QApplication> application;
    if (QApplication::instance() == nullptr) {
        ChooseWindowPlatform();
        // Qt takes its own arguments out of argv here.
        application = std::make_unique<QApplication>(argc, argv);
        SetPromptHandler(std::make_shared<DialogPromptHandler>());
    }
    DescribeApplication();
    PrepareUiApplication();
    if (!SeedProgramFolder() && !ShippedContentFolder().empty()) {
        SetSeedingFailure(UserContentFolder());
    }
    ReadCommandLine(argc, argv);
    {
        CQuintaloeDlg window;
        OpenRecordingMixer();
        window.DoModal();
        CloseRecordingMixer();
    }
    return 0;
}

}  // namespace tarveny
