/*
 * The output dialog is tested in three forms, picked by the video type and the video mode flag: an
 * AVI file, a Video CD with a temporary file, and a data disc with a folder. Free space and drives
 * come from functions handed to the dialog, so results do not depend on the machine. The dialog
 * works on the fixture's settings through a pointer, and the tests read its choices back from
 * there. Where a dialog runs modally, the clicks or keys that end it are queued first.
 */
#include "output/video_pages/video_output_dlg.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>

#include <filesystem>

#include "output/settings/show_branding_dlg.h"
#include "output/video/avi_settings.h"
#include "platform/cd/xorriso_cd_writer.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr const char* kOutputShort =
    "There is not enough space on the target drive! Please free up more space or select other drive";
constexpr const char* kOutputEnough = "There is enough space on the target drive.";

class VideoOutputDlgTest : public test::EnvironmentTest {
protected:
    // This also runs when an ASSERT has ended a test early, so a wait whose dialog never opened is
    // not left for the next test.
    ~VideoOutputDlgTest() override { test::CancelModalWaits(); }

    // Both sources are set before EnsureInitialized, because the tests read the labels and the
    // state of OK straight after it. Sizes are in kilobytes. The drive source returns drives_ as
    // it stands when called, so a test fills drives_ before coming here. VideoType is written to
    // the shared settings_, so a second dialog in the same test changes it for the first one too.
    std::unique_ptr<CVideoOutputDlg> MakeDialog(int32_t videoType, bool videoMode, const std::string& path,
                                                int64_t required, int64_t freeKilobytes) {
        settings_.VideoType = videoType;
        auto dialog = std::make_unique<CVideoOutputDlg>(nullptr, path, videoMode, required, &settings_, &owner_);
        dialog->SetFreeSpaceSource([freeKilobytes](const std::string&) { return freeKilobytes; });
        dialog->SetDriveSource([this] { return drives_; });
        dialog->EnsureInitialized();
        return dialog;
    }
    std::string Documents(const char* name = "") const { return (environment_.DocumentsFolder() / name).string(); }
    static CLinkLabel& Label(CVideoOutputDlg& dialog, int32_t id) {
        return dynamic_cast<CLinkLabel&>(*dialog.GetDlgItem(id));
    }

    AviSettings settings_;
    ShowOutputSettings owner_;
    std::vector<CdDrive> drives_;
};

TEST_F(VideoOutputDlgTest, AviModeAsksForTheFileWithoutDeleteCheckOrSettings) {
    auto dialog = MakeDialog(AviSettings::kAvi, true, Documents("movie.avi"), 1000, 5000);
    EXPECT_EQ(dialog->GetCaption(), "Specify an output video file");
    EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kPathLabelId).GetText(), "Output file");
    EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kTimeHintId).GetText(),
              "This process will take a while depending on your computer speed");
    // The dialog is never shown here, so isVisible would be false for all its controls. isHidden
    // tells apart those that were hidden explicitly.
    for (int32_t id : {CVideoOutputDlg::kDeleteCheckId, CVideoOutputDlg::kDeleteLabelId,
                       CVideoOutputDlg::kBrandingId, CVideoOutputDlg::kBrandingLabelId,
                       CVideoOutputDlg::kDriveTitleId, CVideoOutputDlg::kDriveId}) {
        EXPECT_TRUE(dialog->GetDlgItem(id)->isHidden()) << id;
    }
}

TEST_F(VideoOutputDlgTest, VideoCdModeTogglesDeleteTempFile) {
    settings_.DeleteTempFile = true;
    auto dialog = MakeDialog(AviSettings::kVideoCd, true, Documents("movie.mpg"), 1000, 5000);
    EXPECT_EQ(dialog->GetCaption(), "Specify additional settings");
    EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kPathLabelId).GetText(), "Temporary file");
    EXPECT_FALSE(dialog->GetDlgItem(CVideoOutputDlg::kDeleteCheckId)->isHidden());
    EXPECT_TRUE(dialog->GetDlgItem(CVideoOutputDlg::kBrandingId)->isHidden());
    // DeleteTempFile goes from true to false by the check and back to true by the label. Each
    // click writes to the settings at once, without waiting for OK.
    dialog->OnCommand(CVideoOutputDlg::kDeleteCheckId, STN_CLICKED);
    EXPECT_FALSE(settings_.DeleteTempFile);
    dialog->OnCommand(CVideoOutputDlg::kDeleteLabelId, STN_CLICKED);
    EXPECT_TRUE(settings_.DeleteTempFile);
}

TEST_F(VideoOutputDlgTest, DataCdModeShowsSettingsAndNeedsAnExistingFolder) {
    auto dialog = MakeDialog(AviSettings::kVideoCd, false, Documents(), 1000, 5000);
    EXPECT_FALSE(dialog->GetDlgItem(CVideoOutputDlg::kBrandingId)->isHidden());
    EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kBrandingLabelId).GetText(), "Settings");
    EXPECT_TRUE(dialog->GetDlgItem(CVideoOutputDlg::kDeleteCheckId)->isHidden());
    EXPECT_TRUE(dialog->GetDlgItem(CVideoOutputDlg::kDriveId)->isHidden());
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->isEnabled());

    // There is room enough, 5000 against 1000, so only the missing folder can be what disables OK.
    auto missing = MakeDialog(AviSettings::kVideoCd, false, Documents("gone"), 1000, 5000);
    EXPECT_FALSE(missing->GetDlgItem(IDOK)->isEnabled());
    // A chosen folder that does not exist is not taken.
    dialog->TakeChosenPath(Documents("gone"));
    EXPECT_EQ(dialog->GetPath(), Documents());
}

// A Video CD goes to a writer or, as a data disc can, to a disc image kept beside the
// video: the image entry is offered with a writer and without one, where it is all there is.
TEST_F(VideoOutputDlgTest, AVideoCdOffersTheWritersAndTheDiscImage) {
    // One row gives the drives found, the entries expected in the list, whether the image is
    // picked by hand, and the DiscWriter expected after OK.
    struct Case {
        const char* name;
        std::vector<CdDrive> drives;
        std::vector<std::string> entries;
        bool chooseImage;
        const char* writer;
    };
    const CdDrive reader{"/dev/sr1", "VEND", "Reader", false};
    const CdDrive writer{"/dev/sr0", "VEND", "Writer", true};
    // Its last field is true, as for the real writer, but its address begins with "stdio:" and the
    // first case expects no entry for it.
    const CdDrive file{"stdio:/tmp/disc.iso", "", "", true};
    const Case cases[] = {
        {"no writer", {reader, file}, {"Disc image file (CUE/BIN)"}, false, ""},
        {"a writer, burnt", {reader, writer}, {"VEND: Writer (/dev/sr0)", "Disc image file (CUE/BIN)"}, false,
         "/dev/sr0"},
        {"a writer, image chosen", {writer}, {"VEND: Writer (/dev/sr0)", "Disc image file (CUE/BIN)"}, true, ""},
    };
    for (const Case& drive : cases) {
        SCOPED_TRACE(drive.name);
        drives_ = drive.drives;
        // Both fields start with values that OK must replace. In the first case DiscImageChosen
        // starts true and has to end false, and "/dev/old" has to be gone.
        settings_.DiscWriter = "/dev/old";
        settings_.DiscImageChosen = !drive.chooseImage;
        auto dialog = MakeDialog(AviSettings::kSuperVideoCd, true, Documents("movie.mpg"), 1000, 5000);
        EXPECT_FALSE(dialog->GetDlgItem(CVideoOutputDlg::kDriveId)->isHidden());
        EXPECT_EQ(dialog->DriveEntries(), drive.entries);
        // The first entry is chosen at first: the first writer, or the image without one.
        EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kDriveId).GetText(), drive.entries.front());
        if (drive.chooseImage) {
            // Entries are counted from one: with two entries this passes 2, which selects the disc
            // image at the end of the list.
            dialog->SelectDrive(static_cast<int32_t>(drive.entries.size()));
            EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kDriveId).GetText(), "Disc image file (CUE/BIN)");
        }
        test::WhenModalOpens([&dialog](QWidget&) { QTest::mouseClick(dialog->GetDlgItem(IDOK), Qt::LeftButton); });
        ASSERT_EQ(dialog->DoModal(), IDOK);
        // Without a writer nothing was chosen over one: the job says no writer was found.
        EXPECT_EQ(settings_.DiscImageChosen, drive.chooseImage);
        EXPECT_EQ(settings_.DiscWriter, drive.writer);
    }
}

TEST_F(VideoOutputDlgTest, TheVerdictComparesFreeWithRequiredSpace) {
    // The labels divide kilobytes by 1000, not 1024: 5,000,000 reads "5,000 MB", where 1024 would
    // give about 4,883.
    auto shortDialog = MakeDialog(AviSettings::kAvi, true, Documents("movie.avi"), 5'000'000, 4'000'000);
    CLinkLabel& verdict = Label(*shortDialog, CVideoOutputDlg::kVerdictId);
    EXPECT_EQ(verdict.GetText(), kOutputShort);
    EXPECT_EQ(verdict.GetTextColor(), FindLabelStyle(12)->textColor);
    EXPECT_FALSE(shortDialog->GetDlgItem(IDOK)->isEnabled());
    EXPECT_EQ(Label(*shortDialog, CVideoOutputDlg::kRequiredId).GetText(), "5,000 MB");
    EXPECT_EQ(Label(*shortDialog, CVideoOutputDlg::kFreeId).GetText(), "4,000 MB");

    // Exactly as much free as required is enough, so the comparison must not ask for more than the
    // requirement.
    auto enough = MakeDialog(AviSettings::kAvi, true, Documents("movie.avi"), 5'000'000, 5'000'000);
    EXPECT_EQ(Label(*enough, CVideoOutputDlg::kVerdictId).GetText(), kOutputEnough);
    EXPECT_EQ(Label(*enough, CVideoOutputDlg::kVerdictId).GetTextColor(), FindLabelStyle(9)->textColor);
    EXPECT_TRUE(enough->GetDlgItem(IDOK)->isEnabled());
}

TEST_F(VideoOutputDlgTest, AFailedFreeSpaceQueryCountsAsNothingFree) {
    // The source returns -1 for a failed query. It is shown as 0 MB, and a requirement of a single
    // kilobyte is then enough to disable OK.
    auto dialog = MakeDialog(AviSettings::kAvi, true, Documents("movie.avi"), 1, -1);
    EXPECT_EQ(Label(*dialog, CVideoOutputDlg::kFreeId).GetText(), "0 MB");
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->isEnabled());
}

TEST_F(VideoOutputDlgTest, AnExistingFileAnsweredNoKeepsTheDialogOpen) {
    const std::string path = Documents("movie.avi");
    test::WriteTestFile(path, "old video");
    auto dialog = MakeDialog(AviSettings::kAvi, true, path, 1000, 5000);
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    // After the answer No the dialog is still running, so Escape is needed to let DoModal return.
    // The IDCANCEL result also proves that the click on OK was not accepted.
    test::WhenModalOpens([&dialog](QWidget&) {
        QTest::mouseClick(dialog->GetDlgItem(IDOK), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        test::PressKey(*dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"A file with the same name already exist.\n\nOverwrite?"});

    // The file is still there, so the same dialog asks again when reopened, and this time the
    // answer lets OK through.
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    test::WhenModalOpens([&dialog](QWidget&) { QTest::mouseClick(dialog->GetDlgItem(IDOK), Qt::LeftButton); });
    EXPECT_EQ(dialog->DoModal(), IDOK);
}

TEST_F(VideoOutputDlgTest, BrowseTakesAFileInAnExistingFolder) {
    auto dialog = MakeDialog(AviSettings::kAvi, true, Documents("movie.avi"), 1000, 5000);
    // Only the folder has to exist: holiday.avi is not on disk and is accepted, while the same
    // name under "gone" is refused and leaves the earlier path in place.
    dialog->TakeChosenPath(Documents("holiday.avi"));
    EXPECT_EQ(dialog->GetPath(), Documents("holiday.avi"));
    EXPECT_EQ(dialog->GetDlgItemText(CVideoOutputDlg::kPathId), Documents("holiday.avi"));
    dialog->TakeChosenPath(Documents("gone/holiday.avi"));
    EXPECT_EQ(dialog->GetPath(), Documents("holiday.avi"));
}

TEST_F(VideoOutputDlgTest, BrowseOffersTheVideoFilesOfTheTypeInThePathsFolder) {
    auto dialog = MakeDialog(AviSettings::kVideoCd, true, Documents("movie.mpg"), 1000, 5000);
    const std::string chosen = Documents("holiday.mpg");
    const std::filesystem::path folder = environment_.DocumentsFolder();
    test::WhenModalOpens([chosen, folder](QWidget& modal) {
        auto& files = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(files.windowTitle().toStdString(), "Specify where you want to save the output video file");
        EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("VCD, SVCD, DVD Video file (*.mpg)")});
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        ASSERT_FALSE(files.selectedFiles().isEmpty());
        // The proposed name is the path's, without its extension.
        const std::filesystem::path proposed = files.selectedFiles().front().toStdString();
        EXPECT_EQ(proposed.stem(), "movie");
        EXPECT_EQ(proposed.parent_path(), folder);
        files.selectFile(QString::fromStdString(chosen));
        // accept is protected in QFileDialog, so it is invoked by name through the meta-object. On
        // the same thread the call runs at once.
        QMetaObject::invokeMethod(&files, "accept");
    });
    dialog->OnCommand(CVideoOutputDlg::kBrowseId, BN_CLICKED);
    EXPECT_EQ(dialog->GetPath(), chosen);
}

TEST_F(VideoOutputDlgTest, SettingsOpensTheBrandingDialogOnTheDialogsOwnCopy) {
    // The title is set before the dialog is built, so it has to travel from the owner through the
    // dialog to the branding dialog. Escape then leaves the dialog's settings as they were.
    owner_.SetTitle("Summer");
    auto dialog = MakeDialog(AviSettings::kVideoCd, false, Documents(), 1000, 5000);
    test::WhenModalOpens([](QWidget& modal) {
        auto& branding = dynamic_cast<CShowBrandingDlg&>(modal);
        EXPECT_EQ(branding.GetHelpContext(), 8);
        EXPECT_EQ(branding.GetSettings().GetTitle(), "Summer");
        test::PressKey(branding, Qt::Key_Escape);
    });
    dialog->OnCommand(CVideoOutputDlg::kBrandingId, BN_CLICKED);
    EXPECT_EQ(dialog->GetOutputSettings().GetTitle(), "Summer");
}

}  // namespace
}  // namespace tarveny
