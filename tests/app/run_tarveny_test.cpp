/*
 * Runs the whole program with a command line and looks at the page it ends up on after its first
 * tick. The window belongs to the program, so the fixture holds only the environment and the fake
 * document, and the tests judge by the page, the prompts and the document's calls.
 */
#include "app/run_tarveny.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/quintaloe_dlg.h"
#include "platform/profile.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/controls/page_container.h"
#include "ui/services/app_state.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

class RunTarvenyTest : public ::testing::Test {
protected:
    RunTarvenyTest() : document_(environment_.DocumentsFolder() / "untitled") {
        AppState::Reset();
        // Set for the whole process, so it also holds for tests that run later in it.
        setenv("TARVENY_AUDIO", "null", 1);
        SetShowDocument(&document_);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
    }
    ~RunTarvenyTest() override { SetShowDocument(nullptr); }

    // Runs the program with the arguments and closes its window once the first tick has
    // run; gives the page shown then, or -1 when the program did not end well.
    static int32_t PageAfterTheFirstTick(std::vector<std::string> arguments) {
        // Stays -1 if the window is never looked at, which matches no page.
        int32_t page = -1;
        // The first function tells when to stop: a missing key reads as 1, so it waits until the
        // tick has stored 0. The second notes the page.
        const bool ended = test::RunTarvenyUntil(
            std::move(arguments),
            [](CQuintaloeDlg&) { return AppProfile().GetInt("GUI", "FirstTimeRun", 1) == 0; },
            [&page](CQuintaloeDlg& window) { page = window.GetPageContainer()->GetCurrentIndex(); });
        return ended ? page : -1;
    }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
};

TEST_F(RunTarvenyTest, AShowOnTheCommandLinePlaysAfterTheFirstTick) {
    const std::filesystem::path show = environment_.DocumentsFolder() / "My show.qvm";
    std::ofstream(show) << "show";
    // The path has a space and comes in quotes, yet the document must be given it without them.
    EXPECT_EQ(PageAfterTheFirstTick({"\"" + show.string() + "\"", "ignored second argument"}),
              kPlayerPage);
    EXPECT_EQ(document_.calls.front(), "Load " + show.string());
    EXPECT_EQ(AppProfile().GetInt("GUI", "FirstTimeRun", -1), 0);
}

TEST_F(RunTarvenyTest, ADamagedShowOnTheCommandLineIsReported) {
    const std::filesystem::path show = environment_.DocumentsFolder() / "damaged.qvm";
    std::ofstream(show) << "show";
    document_.damaged.insert(show.string());
    EXPECT_EQ(PageAfterTheFirstTick({show.string()}), kMainMenuPage);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Failed to open your show"});
}

TEST_F(RunTarvenyTest, AMissingShowIsIgnored) {
    // No such file is made; unlike a damaged show, it is neither loaded nor reported.
    EXPECT_EQ(PageAfterTheFirstTick({(environment_.DocumentsFolder() / "missing.qvm").string()}),
              kMainMenuPage);
    EXPECT_TRUE(document_.calls.empty());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

}  // namespace
}  // namespace tarveny
