#include "app/run_tarveny.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <fstream>

#include "app/quintaloe_dlg.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/controls/page_container.h"
#include "ui/services/app_state.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// Closes the main window once its first tick has run, noting the page it showed then.
class WindowCloser {
public:
    WindowCloser() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(5);
    }
    int32_t pageAtClose = -1;

private:
    void Poll() {
        if (AppProfile().GetInt("GUI", "FirstTimeRun", 1) != 0) {
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<CQuintaloeDlg*>(widget); window && window->isVisible()) {
                pageAtClose = window->GetPageContainer()->GetCurrentIndex();
                poll_.stop();
                window->RequestClose();
            }
        }
    }
    QTimer poll_;
};

class RunTarvenyTest : public ::testing::Test {
protected:
    RunTarvenyTest() : document_(environment_.DocumentsFolder() / "untitled") {
        AppState::Reset();
        setenv("TARVENY_AUDIO", "null", 1);
        SetShowDocument(&document_);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
    }
    ~RunTarvenyTest() override { SetShowDocument(nullptr); }

    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "tarveny");
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        return RunTarveny(static_cast<int>(arguments.size()), argv.data());
    }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
};

TEST_F(RunTarvenyTest, AShowOnTheCommandLinePlaysAfterTheFirstTick) {
    const std::filesystem::path show = environment_.DocumentsFolder() / "My show.qvm";
    std::ofstream(show) << "show";
    WindowCloser closer;
    EXPECT_EQ(Run({"\"" + show.string() + "\"", "ignored second argument"}), 0);
    EXPECT_EQ(closer.pageAtClose, kPlayerPage);
    EXPECT_EQ(document_.calls.front(), "Load " + show.string());
    EXPECT_EQ(AppProfile().GetInt("GUI", "FirstTimeRun", -1), 0);
}

TEST_F(RunTarvenyTest, ADamagedShowOnTheCommandLineIsReported) {
    const std::filesystem::path show = environment_.DocumentsFolder() / "damaged.qvm";
    std::ofstream(show) << "show";
    document_.damaged.insert(show.string());
    WindowCloser closer;
    EXPECT_EQ(Run({show.string()}), 0);
    EXPECT_EQ(closer.pageAtClose, kMainMenuPage);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Failed to open your show"});
}

TEST_F(RunTarvenyTest, AMissingShowIsIgnored) {
    WindowCloser closer;
    EXPECT_EQ(Run({(environment_.DocumentsFolder() / "missing.qvm").string()}), 0);
    EXPECT_TRUE(document_.calls.empty());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

}  // namespace
}  // namespace tarveny
