/*
 * Drives the template preview dialog through its command ids and checks the state of the player
 * inside it. A small movie built in memory is written to a file, the dialog opens that file, and
 * its five frames identify it afterwards: any other frame count means that another movie is
 * loaded. One test cuts the same movie short to see how a refused file is reported, and the last
 * one checks the layout on a grabbed picture.
 */
#include "pages/preview_template_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fstream>

#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_movie.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_screenshots.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A movie of five frames; frame 3 (counted from 0) is labelled "photos".
std::vector<uint8_t> LabelledMovie() {
    SwfMovie movie({.widthPixels = 200, .heightPixels = 150});
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) {
            // The label is added before the frame's ShowFrame, which closes the frame, so it
            // belongs to frame 3 and not to frame 4.
            movie.Add(FrameLabel("photos"));
        }
        movie.ShowFrame();
    }
    return movie.Finish();
}

class PreviewTemplateDlgTest : public test::EnvironmentTest {
protected:
    // The dialog gets the movie's path when it is built, so the file is written first and the
    // dialog is created in the body through a pointer. The stream is a temporary, which closes the
    // file at the end of its statement.
    PreviewTemplateDlgTest() {
        movie_ = (environment_.Root() / "preview.swf").string();
        const std::vector<uint8_t> bytes = LabelledMovie();
        std::ofstream(movie_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        dialog_ = std::make_unique<CPreviewTemplateDlg>(nullptr, movie_, true);
        dialog_->EnsureInitialized();
    }
    const SwfPlayer& Player() const { return dialog_->GetFlash()->Player(); }
    void Type(int32_t id, const std::string& text) { dialog_->SetDlgItemText(id, text); }

    std::string movie_;
    std::unique_ptr<CPreviewTemplateDlg> dialog_;
};

TEST_F(PreviewTemplateDlgTest, GoesToFramesAndLabels) {
    EXPECT_EQ(Player().TotalFrames(), 5);
    EXPECT_TRUE(dialog_->GetFlag());
    Type(CPreviewTemplateDlg::kFrameEditId, "2");
    dialog_->OnCommand(CPreviewTemplateDlg::kGoToFrameId, BN_CLICKED);
    EXPECT_EQ(Player().CurrentFrame(), 2);
    // A negative number is raised to 0 and written back, so the edit box, the stored number and
    // the player agree afterwards.
    Type(CPreviewTemplateDlg::kFrameEditId, "-3");
    dialog_->OnCommand(CPreviewTemplateDlg::kGoToFrameId, BN_CLICKED);
    EXPECT_EQ(dialog_->GetFrameNumber(), 0);
    EXPECT_EQ(Player().CurrentFrame(), 0);
    EXPECT_EQ(dialog_->GetDlgItemText(CPreviewTemplateDlg::kFrameEditId), "0");
    Type(CPreviewTemplateDlg::kLabelEditId, "photos");
    dialog_->OnCommand(CPreviewTemplateDlg::kGoToLabelId, BN_CLICKED);
    EXPECT_EQ(Player().CurrentFrame(), 3);
}

TEST_F(PreviewTemplateDlgTest, StopLoadsTheEmptyMovieAndPlayRestartsTheFile) {
    dialog_->OnCommand(CPreviewTemplateDlg::kStopId, BN_CLICKED);
    EXPECT_FALSE(dialog_->IsPlaying());
    // The dialog's empty movie is recognised just by not having five frames; its own count is left
    // open.
    EXPECT_NE(Player().TotalFrames(), 5);
    // Frame 4 is entered and applied before Play, which shows that Play starts from frame 0 and
    // resets the stored number instead of using it.
    Type(CPreviewTemplateDlg::kFrameEditId, "4");
    dialog_->Apply();
    dialog_->OnCommand(CPreviewTemplateDlg::kPlayId, BN_CLICKED);
    EXPECT_TRUE(dialog_->IsPlaying());
    EXPECT_EQ(Player().TotalFrames(), 5);
    EXPECT_EQ(Player().CurrentFrame(), 0);
    EXPECT_EQ(dialog_->GetFrameNumber(), 0);
}

// A movie the player refuses leaves the control blank, and the page says it could not be
// played once the control is done.
TEST(PreviewTemplateDlgFailureTest, AMovieThatCannotBePlayedIsReported) {
    test::TestEnvironment environment;
    const std::string damaged = (environment.Root() / "damaged.swf").string();
    std::vector<uint8_t> bytes = LabelledMovie();
    // Ten bytes keep the beginning of the file but none of its frames, so the player ends up
    // holding no movie.
    bytes.resize(10);
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CPreviewTemplateDlg dialog(nullptr, damaged, true);
    dialog.EnsureInitialized();
    EXPECT_FALSE(dialog.GetFlash()->Player().HasMovie());
    // The report waits in the event queue, so the events have to be processed before the prompt
    // can be checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(environment.Prompts().Texts(), std::vector<std::string>{std::string(kMovieNotPlayedText)});
}

TEST_F(PreviewTemplateDlgTest, ShowsTheMovieWithItsButtons) {
    const QImage image = test::ShowAndGrab(*dialog_, "preview-template-sample");
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Preview Template");
    const QRect movie = dialog_->GetFlash()->geometry();
    EXPECT_LT(movie.bottom(), dialog_->GetDlgItem(CPreviewTemplateDlg::kPlayId)->geometry().top());
    // The picture is measured in device pixels and the dialog in logical ones, hence the scale
    // factor.
    EXPECT_EQ(image.width(), static_cast<int>(dialog_->width() * test::ScreenScale()));
}

}  // namespace
}  // namespace tarveny
