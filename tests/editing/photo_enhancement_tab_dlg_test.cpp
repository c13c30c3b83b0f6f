/*
 * Runs the photo effects page on a real document with small one-colour photos, and judges the
 * results by colours, stored bytes, button states and prompts. Open builds the page inside a host
 * widget, Choose picks an effect through a replaced menu, and Press clicks a button and waits for
 * its work to end. A choice or a slider move changes just the preview; Apply, Apply All, Restore,
 * Undo and Redo change the photo bytes in the document. The recording window notes what the page
 * tells the rest of the program.
 */
#include "editing/photo_enhancement_tab_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QMenu>

#include "core/files/file_bytes.h"
#include "media/effects/adjustable_photo_effect.h"
#include "show/template/photo_slot.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/controls/picture_frame.h"
#include "ui/controls/skin_slider.h"
#include "ui/effects/effect_params_dlg.h"
#include "ui/lists/effect_photo_strip.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// Colours here hold red in the lowest byte, then green, then blue, the order in which CentreOf
// packs them.
constexpr uint32_t kEnhanceRed = 0x0000E0;
// The negative of kEnhanceRed: red 0xE0 becomes 255 - 224 = 31, which is 0x1F, and the zero green
// and blue become 0xFF.
constexpr uint32_t kEnhanceCyan = 0xFFFF1F;
// A menu id counts the entries from 1 and is not the effect's own id: entry 19 gives the effect
// whose id is 9.
constexpr int32_t kNegativeMenuId = 15;

// Needs a picture with at least one pixel. Rows follow each other without padding, three bytes a
// pixel: for 150 x 150 the centre starts at (75 * 150 + 75) * 3 = 33975.
uint32_t CentreOf(const Picture& picture) {
    const size_t at = (static_cast<size_t>(picture.GetHeight() / 2) * picture.GetWidth() + picture.GetWidth() / 2) * 3;
    const uint8_t* pixel = picture.GetPixels() + at;
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
}

// Allows each channel to be off by up to 24, since the photos pass through lossy JPEG coding. 0xE0
// against 0xF8 still passes; one more fails. Channels are compared one by one, so an error in one
// can't be offset by another.
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
            return false;
        }
    }
    return true;
}

// The page, recording its progress texts and counting its previews.
class RecordingEffectsPage final : public CPhotoEnhancementTabDlg {
public:
    using CPhotoEnhancementTabDlg::CPhotoEnhancementTabDlg;
    // The text is noted before the base class runs, and the base's answer is passed on, so
    // recording doesn't alter the page's behaviour.
    bool SetProgress(float fraction, const std::string& text) override {
        progress.push_back(text);
        return CPhotoEnhancementTabDlg::SetProgress(fraction, text);
    }
    void UpdateEffectPreview() override {
        ++previews;
        CPhotoEnhancementTabDlg::UpdateEffectPreview();
    }
    std::vector<std::string> progress;
    int previews = 0;
};

class PhotoEnhancementTest : public test::EditingPageTest {
protected:
    // n red photos; the page open on them, laid out, with the first photo selected.
    void Open(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(document_->AddPhoto(WritePhoto("red" + std::to_string(i) + ".jpg", kEnhanceRed), false, 0));
            // Loads the photo now, so that the tests can read its bytes from the slot straight
            // away.
            document_->GetPhotoSlot(i)->LoadPhotoIfNeeded();
        }
        host_.resize(900, 620);
        page_ = std::make_unique<RecordingEffectsPage>(&host_);
        page_->Create(&host_);
        page_->setGeometry(0, 0, 900, 620);
        page_->Layout(0, 0, 900, 620);
        // Thumbnails then load just where a test calls Load on an item. This has to come before
        // OnActivate.
        page_->GetStrip()->PauseLoading();
        // Stands in for the popup menu, which would wait for a user. It keeps the entry texts and
        // answers with the value menuChoice has at the time of the call.
        page_->SetMenuRunner([this](QMenu& menu, QPoint) {
            menuTexts.clear();
            for (const QAction* action : menu.actions()) {
                menuTexts.push_back(action->text().toStdString());
            }
            return menuChoice;
        });
        page_->OnActivate();
    }
    // The choice must be stored first, because the click runs the menu and reads it before
    // returning.
    void Choose(int32_t menuId) {
        menuChoice = menuId;
        page_->OnCommand(CPhotoEnhancementTabDlg::kEffectLabelId, STN_CLICKED);
    }
    bool Enabled(int id) { return page_->GetDlgItem(id)->isEnabled(); }
    // Decodes the bytes stored in the document, so it tells whether a photo was really changed and
    // not merely previewed.
    uint32_t PhotoCentre(int index) {
        Picture photo;
        EXPECT_TRUE(photo.LoadJpegFromMemory(document_->GetPhotoSlot(index)->GetEditedPhotoBytes()));
        return CentreOf(photo);
    }
    // Presses the button and lets the work it starts on the worker end.
    void Press(int id) {
        page_->OnCommand(id, BN_CLICKED);
        // Without the wait, a test could look at the photo or the history while the worker is
        // still busy.
        ASSERT_TRUE(test::WaitForBusyWork(*page_));
    }

    // Declared before the page, so the page is destroyed first and leaves its parent. In the other
    // order the host would delete its child and page_ would delete it again.
    QWidget host_;
    std::unique_ptr<RecordingEffectsPage> page_;
    std::vector<std::string> menuTexts;
    int32_t menuChoice = 0;
};

TEST_F(PhotoEnhancementTest, WithoutPhotosThePreviewIsWhiteAndNothingApplies) {
    Open(0);
    const Picture& preview = page_->GetPreviewPicture();
    EXPECT_EQ(preview.GetWidth(), 150);
    EXPECT_EQ(preview.GetHeight(), 150);
    EXPECT_EQ(CentreOf(preview), 0xFFFFFFu);
    for (int id : {CPhotoEnhancementTabDlg::kApplyId, CPhotoEnhancementTabDlg::kApplyAllId,
                   CPhotoEnhancementTabDlg::kRestoreId, CPhotoEnhancementTabDlg::kEffectLabelId}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(PhotoEnhancementTest, TheMenuListsTheEffectsAndStoneEngravedHasNoSlider) {
    Open(1);
    Choose(19);
    ASSERT_EQ(menuTexts.size(), 23u);
    EXPECT_EQ(menuTexts.front(), "Mozaik");
    EXPECT_EQ(menuTexts[9], "Dip in Water");
    EXPECT_EQ(menuTexts[18], "Stone Engraved");
    EXPECT_EQ(menuTexts.back(), "Add Color");
    EXPECT_EQ(page_->GetEffect().GetId(), 9);
    EXPECT_FALSE(page_->GetPanel()->GetSlider(1)->isVisible());
}

TEST_F(PhotoEnhancementTest, TheSameEffectKeepsItsValuesAnotherOneStartsAfresh) {
    Open(1);
    // The page hands out its effect as const; the cast lets the test plant a value as a slider
    // would. The reference is not used once another effect has been chosen.
    auto& mozaik = const_cast<AdjustablePhotoEffect&>(dynamic_cast<const AdjustablePhotoEffect&>(page_->GetEffect()));
    const int32_t initial = mozaik.GetParamValue(1);
    mozaik.SetParamValue(1, initial + 3);
    Choose(1);
    // The same address shows that choosing the current effect again keeps the object, and with it
    // the planted value.
    EXPECT_EQ(&page_->GetEffect(), &mozaik);
    EXPECT_EQ(mozaik.GetParamValue(1), initial + 3);
    Choose(2);
    Choose(1);
    EXPECT_EQ(dynamic_cast<const AdjustablePhotoEffect&>(page_->GetEffect()).GetParamValue(1), initial);
    Choose(0);
    EXPECT_EQ(page_->GetEffect().GetId(), 2) << "no choice changes nothing";
}

TEST_F(PhotoEnhancementTest, APanelSliderRendersThePreviewOnEveryMoveAndLeavesThePhoto) {
    Open(1);
    const std::vector<uint8_t> before = document_->GetPhotoSlot(0)->GetEditedPhotoBytes();
    host_.show();
    CSkinSlider& slider = *page_->GetPanel()->GetSlider(1);
    ASSERT_TRUE(slider.isVisible());
    // Five pixels past the thumb's left edge, so that the press takes hold of the thumb.
    const int thumb = SliderThumbLeft(0, slider.width(), slider.GetPos(), slider.GetMaximum()) + 5;
    // Opening the page may already have rendered previews; the count starts from the drag.
    page_->previews = 0;
    test::SendMouse(slider, QEvent::MouseButtonPress, {thumb, 5}, Qt::LeftButton);
    test::SendMouse(slider, QEvent::MouseMove, {thumb + 10, 5}, Qt::LeftButton);
    test::SendMouse(slider, QEvent::MouseMove, {thumb + 20, 5}, Qt::LeftButton);
    EXPECT_EQ(page_->previews, 2);
    test::SendMouse(slider, QEvent::MouseButtonRelease, {thumb + 20, 5}, Qt::NoButton);
    // The release may render once more or not; both are accepted.
    EXPECT_GE(page_->previews, 2);
    EXPECT_EQ(document_->GetPhotoSlot(0)->GetEditedPhotoBytes(), before);
    // Two empty byte vectors would also have compared equal above.
    EXPECT_FALSE(document_->GetPhotoSlot(0)->GetEditedPhotoBytes().empty());
}

TEST_F(PhotoEnhancementTest, NegativeOnARedPhotoStoresCyanAndTellsThePages) {
    Open(1);
    // A saved show is unmodified, so the modified flag checked later can come just from the apply.
    ASSERT_TRUE(document_->Save({}, "Saving"));
    ASSERT_FALSE(document_->IsModified());
    Choose(kNegativeMenuId);
    EXPECT_TRUE(Near(CentreOf(page_->GetPreviewPicture()), kEnhanceCyan)) << "the preview";
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceRed)) << "a preview leaves the photo";
    // The thumbnail must be loaded beforehand, or the check that it was dropped would prove
    // nothing.
    page_->GetStrip()->GetItem(0)->Load();
    Press(CPhotoEnhancementTabDlg::kApplyId);
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceCyan));
    EXPECT_TRUE(document_->IsModified());
    EXPECT_EQ(window_.photoBroadcasts, std::vector<PhotoSlot*>{document_->GetPhotoSlot(0)});
    // The recording window just notes the broadcast, so the test passes it on to the page itself.
    page_->OnPhotoChanged(document_->GetPhotoSlot(0));
    EXPECT_FALSE(page_->GetStrip()->GetItem(0)->IsLoaded()) << "the thumbnail draws again";
}

TEST_F(PhotoEnhancementTest, UndoAndRedoFollowTheApplies) {
    Open(1);
    const auto buttons = [this] {
        return std::pair{Enabled(CPhotoEnhancementTabDlg::kUndoId), Enabled(CPhotoEnhancementTabDlg::kRedoId)};
    };
    EXPECT_EQ(buttons(), std::pair(false, false)) << "after activation";
    Choose(kNegativeMenuId);
    Press(CPhotoEnhancementTabDlg::kApplyId);
    EXPECT_EQ(buttons(), std::pair(true, false));
    Press(CPhotoEnhancementTabDlg::kUndoId);
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceRed));
    EXPECT_EQ(buttons(), std::pair(false, true));
    Press(CPhotoEnhancementTabDlg::kRedoId);
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceCyan));
    Press(CPhotoEnhancementTabDlg::kUndoId);
    // Applying another effect after an undo drops the redo step: the pair goes from undo off and
    // redo on to undo on and redo off.
    Choose(2);
    Press(CPhotoEnhancementTabDlg::kApplyId);
    EXPECT_EQ(buttons(), std::pair(true, false)) << "an apply after undo";
    // Selecting a photo starts its history afresh, even if it is the photo already selected.
    page_->OnPhotoSelected(page_->GetStrip()->GetItem(0));
    EXPECT_EQ(buttons(), std::pair(false, false)) << "after selection";
}

TEST_F(PhotoEnhancementTest, ApplyAllCountsThePhotosAndGivesTheSelectedOneStep) {
    Open(3);
    Choose(kNegativeMenuId);
    // The refusal is tried first, while the photos are still red and a change would show.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    Press(CPhotoEnhancementTabDlg::kApplyAllId);
    EXPECT_TRUE(Near(PhotoCentre(1), kEnhanceRed)) << "No changes nothing";
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    page_->progress.clear();
    Press(CPhotoEnhancementTabDlg::kApplyAllId);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(PhotoCentre(i), kEnhanceCyan)) << i;
    }
    // The worker's progress reaches the page by queued calls, the latest of each burst.
    ASSERT_FALSE(page_->progress.empty());
    for (const std::string& text : page_->progress) {
        EXPECT_EQ(text.rfind("Photo (", 0), 0u) << text;
    }
    EXPECT_EQ(page_->progress.back(), "Photo (3/3) Applying effect... (100%)");
    // Two states, the photo as selected and the one after the effect: changing three photos adds
    // one step to the selected photo's history.
    EXPECT_EQ(page_->GetHistory().GetCount(), 2);
    EXPECT_EQ(Prompts().back(), "Are you sure you want to apply current effect to all photos?\n\nThis process cannot be undone.");

    page_->OnPhotoSelected(page_->GetStrip()->GetItem(2));
    EXPECT_EQ(page_->GetHistory().GetCount(), 1) << "another photo drops the history";
}

TEST_F(PhotoEnhancementTest, RestorePutsBackTheFirstLoadedPhotoAsAStep) {
    Open(1);
    Choose(kNegativeMenuId);
    Press(CPhotoEnhancementTabDlg::kApplyId);
    Press(CPhotoEnhancementTabDlg::kRestoreId);
    EXPECT_EQ(document_->GetPhotoSlot(0)->GetEditedPhotoBytes(), document_->GetPhotoSlot(0)->GetOriginalPhotoBytes());
    // The states are the loaded photo, the negative and the loaded photo again. Restore adds a
    // step instead of going back, so one undo returns to the negative.
    EXPECT_EQ(page_->GetHistory().GetCount(), 3);
    Press(CPhotoEnhancementTabDlg::kUndoId);
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceCyan));
}

TEST_F(PhotoEnhancementTest, APhotoThatDoesNotDecodeIsNamedAndTheOthersChange) {
    Open(3);
    // Four bytes that are no JPEG, so decoding this photo fails.
    document_->GetPhotoSlot(1)->SetEditedPhotoBytes({1, 2, 3, 4});
    Choose(kNegativeMenuId);
    page_->OnPhotoSelected(page_->GetStrip()->GetItem(1));
    Press(CPhotoEnhancementTabDlg::kApplyId);
    EXPECT_EQ(Prompts().back(), "Unable to apply the effect to this photo.");
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    Press(CPhotoEnhancementTabDlg::kApplyAllId);
    // The prompt counts photos from 1, so the slot with index 1 is named as 2.
    EXPECT_EQ(Prompts().back(), "The effect could not be applied to these photos: 2");
    EXPECT_TRUE(Near(PhotoCentre(0), kEnhanceCyan));
    EXPECT_TRUE(Near(PhotoCentre(2), kEnhanceCyan));
}

TEST_F(PhotoEnhancementTest, AFullDiscOnSaveKeepsTheEarlierFileWhole) {
    Open(1);
    Press(CPhotoEnhancementTabDlg::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    const std::string show = document_->GetFilePath();
    const auto before = ReadFileBytes(show);
    ASSERT_TRUE(before.has_value());
    Choose(kNegativeMenuId);
    Press(CPhotoEnhancementTabDlg::kApplyId);
    {
        // Files can't grow past half the saved show's size while this object lives, which makes
        // the save fail partway as on a full disc. The block ends the limit before the checks
        // below.
        test::ScopedFileSizeLimit limit(before->size() / 2);
        Press(CPhotoEnhancementTabDlg::kSaveId);
    }
    EXPECT_EQ(Prompts().back(), "Failed to save the show to disk!");
    EXPECT_TRUE(document_->IsModified());
    EXPECT_EQ(ReadFileBytes(show), before);
}

TEST_F(PhotoEnhancementTest, EscapeLeadsToTheCollectPhotosPage) {
    Open(1);
    // Opening the page may have recorded calls of its own; just those made by Escape should
    // remain.
    window_.calls.clear();
    page_->OnCancel();
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowPage 9 activate"});
}

// A photo picked in the strip shows in the large view at once, before anything is applied:
// what is on the screen (the window's backing store) is the picked photo.
TEST_F(PhotoEnhancementTest, TheLargePhotoFollowsTheSelectionAtOnce) {
    constexpr uint32_t kEnhanceBlue = 0xE00000;
    Open(1);
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("blue.jpg", kEnhanceBlue), false, 0));
    document_->GetPhotoSlot(1)->LoadPhotoIfNeeded();
    // Activated a second time because the blue photo was added after Open had filled the page.
    page_->OnActivate();
    for (int i = 0; i < 2; ++i) {
        page_->GetStrip()->GetItem(i)->Load();
    }
    host_.show();
    // Lets the pending paint events run, so that the grab sees the page as drawn.
    QApplication::processEvents();
    const QRect view = page_->GetPhotoView()->geometry();
    const auto onScreen = [this, &view] {
        const QImage screen = host_.screen()->grabWindow(host_.winId()).toImage();
        return test::ColorAt(screen, view.center());
    };
    // Red must be on the screen first, or the later blue would not prove a change.
    ASSERT_TRUE(Near(onScreen(), kEnhanceRed)) << std::hex << onScreen();
    page_->OnItemDoubleClicked(page_->GetStrip()->GetItem(1));
    QApplication::processEvents();
    EXPECT_TRUE(Near(onScreen(), kEnhanceBlue)) << "the picked photo shows at once: " << std::hex << onScreen();
}

TEST_F(PhotoEnhancementTest, ThePageShowsThePhotoAndTheEffectPreview) {
    Open(2);
    Choose(kNegativeMenuId);
    page_->GetStrip()->GetItem(0)->Load();
    page_->GetStrip()->GetItem(1)->Load();
    const QImage image = test::ShowAndGrab(host_, "photo-effects-page-sample");
    const QRect preview = page_->GetPreview()->geometry();
    EXPECT_TRUE(Near(test::ColorAt(image, preview.center()), kEnhanceCyan)) << "the preview in the effect's colour";
    const QRect strip = page_->GetStrip()->geometry();
    EXPECT_EQ(test::ColorAt(image, strip.topLeft() + QPoint(13, strip.height() / 2)), 0xFBF8F3u) << "strip";
}

}  // namespace
}  // namespace tarveny
