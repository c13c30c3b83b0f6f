/*
 * Drives an EditorPreview owned by a small dialog, with a Flash control whose player runs on a
 * clock moved by hand, so the tests don't wait on real time. Build calls the test's build function
 * with a scratch path, shows the movie written there and starts the poll timer on the dialog.
 * PlayFrames moves the movie on and TickPoll delivers the timer; the dialog passes it to Poll and
 * counts a true answer as a jump. The tests follow a preview that finishes, one left early and one
 * that fails to build.
 */
#include "editing/editor_preview.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "core/files/program_folders.h"
#include "flash/player/player_clock.h"
#include "flash/widget/shockwave_flash.h"
#include "tests/editing/edit_mode_movie.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPreviewTestTimer = 124;
// In whole numbers 1000 / 12 is 83, a little short of a twelfth of a second. The added 1 gives 84,
// so one advance covers a full frame at 12 frames a second.
constexpr int64_t kPreviewTestFrameMilliseconds = 1000 / 12 + 1;

// An editor that hands its poll timer's ticks to the preview, as the editors do.
class PreviewOwner final : public CAppDialog {
public:
    PreviewOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}

    // Null until MakePreview runs, which is why OnTimer tests it first. As a member it is
    // destroyed before the CAppDialog base.
    std::unique_ptr<EditorPreview> preview;
    int jumps = 0;

protected:
    void OnTimer(int32_t id) override {
        if (preview != nullptr && id == preview->TimerId() && preview->Poll()) {
            ++jumps;
        }
    }
};

bool PreviewShowsEmptyMovie(const CShockwaveFlash& flash) {
    return flash.Player().HasMovie() && flash.Player().TotalFrames() == 1;
}

uint32_t PreviewCentreColour(CShockwaveFlash& flash) {
    const QImage image = flash.Snapshot(flash.width(), flash.height());
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

int PreviewTestFilesInScratch() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(GetScratchFolder())) {
        count += entry.path().filename().string().starts_with("prev") ? 1 : 0;
    }
    return count;
}

class EditorPreviewTest : public test::EnvironmentTest {
protected:
    // The new preview is constructed before the assignment destroys the old one, so for a moment
    // both share the owner, the control and the timer id.
    void MakePreview(EditorPreview::BuildFunction build) {
        owner_.preview = std::make_unique<EditorPreview>(owner_, *flash_, kPreviewTestTimer,
                                                          QStringLiteral("editIntro"),
                                                          std::move(build));
    }
    void MakeWorkingPreview() {
        MakePreview([this](const std::string& path) {
            ++builds_;
            test::WriteTestFile(path, test::EditModeMovie());
            return true;
        });
    }
    // The player's timer ticks with the clock moved on by whole frames.
    void PlayFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // The clock moves before the tick, so that the tick finds one more frame due.
            clock_->Advance(kPreviewTestFrameMilliseconds);
            flash_->OnTick();
        }
    }
    void TickPoll() { owner_.DeliverTimer(kPreviewTestTimer); }

    // The clock and the owner must stay declared above the control, whose initialiser uses both.
    std::shared_ptr<ManualPlayerClock> clock_ = std::make_shared<ManualPlayerClock>();
    PreviewOwner owner_;
    CShockwaveFlash* flash_ = new CShockwaveFlash(&owner_, clock_);
    int builds_ = 0;
};

TEST_F(EditorPreviewTest, ABuiltPreviewRunsInEditModeUntilTheMovieIsReady) {
    flash_->resize(366, 275);
    MakeWorkingPreview();
    ASSERT_TRUE(owner_.preview->Build());
    EXPECT_EQ(builds_, 1);
    EXPECT_EQ(flash_->GetVariable("_root.movie"), "5");
    EXPECT_FALSE(flash_->get_Menu());
    EXPECT_TRUE(owner_.HasTimer(kPreviewTestTimer));
    // The file is already gone while the movie still plays, so the preview doesn't read it again.
    EXPECT_EQ(PreviewTestFilesInScratch(), 0);

    PlayFrames(test::kEditModeFramesBeforeFinish);
    TickPoll();
    EXPECT_EQ(owner_.jumps, 0) << "no jump before \"finish\"";
    EXPECT_TRUE(owner_.HasTimer(kPreviewTestTimer));

    PlayFrames(1);
    ASSERT_EQ(flash_->GetVariable("_root.finish"), "1");
    TickPoll();
    EXPECT_EQ(owner_.jumps, 1);
    EXPECT_FALSE(owner_.HasTimer(kPreviewTestTimer));
    EXPECT_EQ(PreviewCentreColour(*flash_), test::EditLabelColour("editIntro"));
}

TEST_F(EditorPreviewTest, LeavingBeforeTheMovieIsReadyStopsThePollAndShowsTheEmptyMovie) {
    MakeWorkingPreview();
    ASSERT_TRUE(owner_.preview->Build());
    PlayFrames(1);
    owner_.preview->Leave();
    EXPECT_FALSE(owner_.HasTimer(kPreviewTestTimer));
    EXPECT_TRUE(PreviewShowsEmptyMovie(*flash_));
    // This is the state a running poll would jump on. Neither a late timer tick nor a direct Poll
    // may react to it after Leave.
    flash_->SetVariable("_root.finish", "1");
    TickPoll();
    EXPECT_FALSE(owner_.preview->Poll());
    EXPECT_EQ(owner_.jumps, 0);
    EXPECT_EQ(PreviewTestFilesInScratch(), 0);
}

TEST_F(EditorPreviewTest, APreviewThatCannotBeBuiltShowsTheEmptyMovie) {
    // A working preview comes first, so that a poll is running and a real movie is showing when
    // the failing one takes over.
    MakeWorkingPreview();
    ASSERT_TRUE(owner_.preview->Build());
    MakePreview([](const std::string& path) {
        test::WriteTestFile(path, std::string("half a movie"));
        return false;
    });
    EXPECT_FALSE(owner_.preview->Build());
    EXPECT_TRUE(PreviewShowsEmptyMovie(*flash_));
    EXPECT_FALSE(owner_.HasTimer(kPreviewTestTimer)) << "the old preview's poll stopped";
    EXPECT_EQ(PreviewTestFilesInScratch(), 0) << "the failed build's file was deleted";
}

TEST_F(EditorPreviewTest, EachBuildTakesAFreshFile) {
    std::vector<std::string> paths;
    MakePreview([&paths](const std::string& path) {
        EXPECT_FALSE(fs::exists(path));
        paths.push_back(path);
        test::WriteTestFile(path, test::EditModeMovie());
        return true;
    });
    ASSERT_TRUE(owner_.preview->Build());
    ASSERT_TRUE(owner_.preview->Build());
    ASSERT_EQ(paths.size(), 2u);
    // The names differ even though the first file is deleted after its build, so a name is not
    // taken again at once.
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_EQ(fs::path(paths[0]).parent_path(), fs::path(GetScratchFolder()));
}

}  // namespace
}  // namespace tarveny
