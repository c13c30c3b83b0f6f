// Start-up, in this order: the window platform, the application object, the crash handler
// (and the report of an earlier crash), the program folder seeded, the command line read,
// the document made with its server configuration and the online services over it, the
// main window made, the recording mixer opened, the window run until it closes, the mixer
// closed, the document destroyed, the window destroyed (it removes the run's temporary
// folder).
#include "app/run_tarveny.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/command_line.h"
#include "ui/services/quintaloe_doc_access.h"
#include "app/quintaloe_dlg.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "media/recording_mixer.h"
#include "online/document_server_config.h"
#include "online/ui/app_online_services.h"
#include "pages/flash_movie_player.h"
#include "platform/crash_handler.h"
#include "platform/folders.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/crash_report_start.h"
#include "ui/dialogs/dialog_prompt_handler.h"
#include "ui/mfc/ui_application.h"
#include "ui/services/edited_show.h"
#include "ui/services/app_state.h"
#include "ui/services/online_services.h"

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

// The application's document, unless the caller installed one (the tests' stand-in), with
// the online services over its server configuration.
class PrimaryDocument {
public:
    PrimaryDocument() {
        if (GetShowDocument() != nullptr) {
            return;
        }
        document_ = QuintaloeDoc::CreatePrimary(false);
        document_->LoadServerConfig();
        access_ = std::make_unique<QuintaloeDocAccess>(*document_);
        SetShowDocument(access_.get());
        SetEditedShow(document_.get());
        serverConfig_ = std::make_unique<DocumentServerConfig>(*document_);
        online_ = std::make_unique<AppOnlineServices>(*serverConfig_);
        SetOnlineServices(online_.get());
    }
    ~PrimaryDocument() { Destroy(); }
    PrimaryDocument(const PrimaryDocument&) = delete;
    PrimaryDocument& operator=(const PrimaryDocument&) = delete;

    void Destroy() {
        if (access_ != nullptr) {
            SetOnlineServices(nullptr);
            SetShowDocument(nullptr);
            SetEditedShow(nullptr);
        }
        online_.reset();
        serverConfig_.reset();
        access_.reset();
        document_.reset();
    }

private:
    std::unique_ptr<QuintaloeDoc> document_;
    std::unique_ptr<QuintaloeDocAccess> access_;
    std::unique_ptr<DocumentServerConfig> serverConfig_;
    std::unique_ptr<AppOnlineServices> online_;
};

// The hidden temporary copies that saves killed half-way left in the shows folder and its
// show folders.
void RemoveAbandonedShowCopies() {
    const std::string shows = GetShowsFolder();
    RemoveAbandonedTemporaryFiles(shows);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shows, error)) {
        if (entry.is_directory(error)) {
            RemoveAbandonedTemporaryFiles(entry.path().string());
        }
    }
}

}  // namespace

int RunTarveny(int argc, char** argv) {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<CrashHandler> crashHandler;
    if (QApplication::instance() == nullptr) {
        ChooseWindowPlatform();
        // Qt takes its own arguments out of argv here.
        application = std::make_unique<QApplication>(argc, argv);
        crashHandler = std::make_unique<CrashHandler>();
        SetPromptHandler(std::make_shared<DialogPromptHandler>());
        if (RunCrashReportIfAsked(argc, argv)) {
            return 0;
        }
        ShowPendingCrashReport();
    }
    DescribeApplication();
    PrepareUiApplication();
    SetMoviePlayerFactory([] { return std::make_unique<FlashMoviePlayer>(); });
    if (!SeedProgramFolder() && !ShippedContentFolder().empty()) {
        SetSeedingFailure(UserContentFolder());
    }
    ReadCommandLine(argc, argv);
    RemoveAbandonedShowCopies();
    PrimaryDocument document;
    auto window = std::make_unique<CQuintaloeDlg>();
    OpenRecordingMixer();
    window->DoModal();
    CloseRecordingMixer();
    document.Destroy();
    window.reset();
    return 0;
}

}  // namespace tarveny
