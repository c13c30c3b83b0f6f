/*
 * Drives the AVI codec dialog through its real controls and checks both the text it shows and the
 * values it returns. Each test starts from the same known values, then types into an edit, hands
 * over a compressor or opens a modal dialog. Modal tests register a callback first, because the
 * call that opens the dialog does not return until that callback has closed it.
 */
#include "output/video_pages/avi_codec_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "output/video/fourcc.h"
#include "output/video/video_codecs.h"
#include "output/video_pages/codec_chooser_dlg.h"
#include "tests/output/video_pages/video_page_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/link_label.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

class AviCodecDlgTest : public test::EnvironmentTest {
protected:
    AviCodecDlgTest() : dialog_(nullptr) {
        // In order: width, height, frame rate, codec, quality, key rate and data rate. Tests that
        // expect a change to be refused, or the chooser to open on the current state, compare
        // against these numbers.
        dialog_.SetValues({640, 480, 29.97003f, kFourccUncompressed, 9000, 15, 10});
        dialog_.EnsureInitialized();
    }
    // A waiting callback may hold a pointer to this fixture. The destructor body runs before
    // dialog_ is destroyed, so the wait is dropped while that pointer is still valid.
    ~AviCodecDlgTest() override { test::CancelModalWaits(); }

    void Type(int32_t id, const char* text) {
        // Setting the text from code is not a user edit in Qt, so the dialog is told to apply it
        // in a separate call. The reference cast throws if the id belongs to another kind of
        // control, which fails the test at once.
        dynamic_cast<QLineEdit&>(*dialog_.GetDlgItem(id)).setText(QString::fromUtf8(text));
        dialog_.ApplyAndUpdate();
    }
    std::string CodecLabel() const {
        return dynamic_cast<CLinkLabel&>(*dialog_.GetDlgItem(CAviCodecDlg::kCodecNameId)).GetText();
    }

    CAviCodecDlg dialog_;
};

TEST_F(AviCodecDlgTest, ValuesAreBroughtIntoTheirRanges) {
    struct Clamp {
        int32_t edit;
        const char* typed;
        const char* shown;
    };
    // The rows run in order on one dialog, so each starts from what the row before left behind.
    // They cover rounding down (803 becomes 800), the lower limits (height 5 becomes 16, rate 0
    // becomes 0.1), the upper rate limit (250 becomes 100) and a value that passes unchanged.
    const Clamp clamps[] = {
        {CAviCodecDlg::kWidthId, "803", "800"},      {CAviCodecDlg::kWidthId, "18", "16"},
        {CAviCodecDlg::kWidthId, "642", "640"},      {CAviCodecDlg::kHeightId, "5", "16"},
        {CAviCodecDlg::kHeightId, "601", "600"},     {CAviCodecDlg::kFrameRateId, "0", "0.1"},
        {CAviCodecDlg::kFrameRateId, "250", "100"},  {CAviCodecDlg::kFrameRateId, "12.5", "12.5"},
    };
    for (const Clamp& clamp : clamps) {
        SCOPED_TRACE(clamp.typed);
        Type(clamp.edit, clamp.typed);
        EXPECT_EQ(dialog_.GetDlgItemText(clamp.edit), clamp.shown);
    }
    // These are the results of the last row for each edit: 642 gave 640, 601 gave 600, and 12.5
    // stayed. They show that the corrected number reaches the values and not just the text.
    EXPECT_EQ(dialog_.GetValues().Width, 640);
    EXPECT_EQ(dialog_.GetValues().Height, 600);
    EXPECT_FLOAT_EQ(dialog_.GetValues().Fps, 12.5f);
    // Not a number: the rate stays.
    Type(CAviCodecDlg::kFrameRateId, "fast");
    EXPECT_FLOAT_EQ(dialog_.GetValues().Fps, 12.5f);
}

TEST_F(AviCodecDlgTest, TheLabelNamesTheCompressor) {
    EXPECT_EQ(CodecLabel(), "<Uncompressed>");
    for (const VideoCompressor& compressor : VideoCompressors()) {
        SCOPED_TRACE(compressor.name);
        ASSERT_TRUE(dialog_.TakeCompressor(compressor.fourcc, 5000, 12, 20));
        EXPECT_EQ(CodecLabel(), compressor.name);
    }
    // Each pass of the loop handed over the same three numbers, so the check holds whichever
    // compressor came last.
    EXPECT_EQ(dialog_.GetValues().Quality, 5000);
    EXPECT_EQ(dialog_.GetValues().KeyRate, 12);
    EXPECT_EQ(dialog_.GetValues().DataRate, 20);
}

TEST_F(AviCodecDlgTest, ACompressorRefusingTheFrameSizeChangesNothing) {
    Type(CAviCodecDlg::kHeightId, "481");
    EXPECT_FALSE(dialog_.TakeCompressor(kFourccXvid, 5000, 12, 20));
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"This CODEC does not accept current width, height you selected."});
    // The refused call carried quality 5000, so finding 9000 here proves that nothing was taken
    // over before the refusal.
    EXPECT_EQ(dialog_.GetValues().CompCodec, kFourccUncompressed);
    EXPECT_EQ(dialog_.GetValues().Quality, 9000);
    EXPECT_EQ(CodecLabel(), "<Uncompressed>");
}

TEST_F(AviCodecDlgTest, ChangeOpensTheChooserOnTheCurrentCompressor) {
    test::WhenModalOpens([](QWidget& modal) {
        auto& chooser = dynamic_cast<CCodecChooserDlg&>(modal);
        EXPECT_EQ(chooser.GetCaption(), "Choose AVI CODEC");
        EXPECT_EQ(chooser.GetChoice().codec, kFourccUncompressed);
        EXPECT_EQ(chooser.GetDlgItemText(CCodecChooserDlg::kQualityId), "9000");
        EXPECT_EQ(chooser.GetDlgItemText(CCodecChooserDlg::kKeyRateId), "15");
        EXPECT_EQ(chooser.GetDlgItemText(CCodecChooserDlg::kDataRateId), "10");
        auto& list = dynamic_cast<QComboBox&>(*chooser.GetDlgItem(CCodecChooserDlg::kCompressorListId));
        // The entry is looked up by its codec value, so the test does not depend on the order of
        // the list.
        list.setCurrentIndex(list.findData(kFourccMotionJpeg));
        dynamic_cast<QLineEdit&>(*chooser.GetDlgItem(CCodecChooserDlg::kQualityId)).setText(QStringLiteral("20000"));
        QTest::mouseClick(chooser.GetDlgItem(IDOK), Qt::LeftButton);
    });
    dialog_.OnCommand(CAviCodecDlg::kChangeId, BN_CLICKED);
    EXPECT_EQ(dialog_.GetValues().CompCodec, kFourccMotionJpeg);
    // The 20000 typed in the chooser comes back limited to 10000.
    EXPECT_EQ(dialog_.GetValues().Quality, 10000);
    EXPECT_EQ(CodecLabel(), "Motion JPEG");
}

TEST_F(AviCodecDlgTest, TabWalksTheEditsEscapeCancelsAndEnterAppliesWithoutClosing) {
    EXPECT_EQ(test::NextTabStop(dialog_.GetDlgItem(CAviCodecDlg::kWidthId)),
              dialog_.GetDlgItem(CAviCodecDlg::kHeightId));
    EXPECT_EQ(test::NextTabStop(dialog_.GetDlgItem(CAviCodecDlg::kHeightId)),
              dialog_.GetDlgItem(CAviCodecDlg::kFrameRateId));
    // Runs while DoModal below is waiting. Enter must correct the width and leave the dialog open;
    // Escape then closes it, and without that DoModal would not return.
    test::WhenModalOpens([this](QWidget&) {
        auto& width = dynamic_cast<QLineEdit&>(*dialog_.GetDlgItem(CAviCodecDlg::kWidthId));
        width.setText(QStringLiteral("803"));
        test::PressKey(width, Qt::Key_Return);
        EXPECT_TRUE(dialog_.isVisible());
        EXPECT_EQ(dialog_.GetDlgItemText(CAviCodecDlg::kWidthId), "800");
        test::PressKey(dialog_, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace tarveny
