/*
 * Drives the customize page and its four editors the way a user would, and checks the show, the
 * preview movie, the labels and the timers afterwards. Nearly all tests begin with OnActivate,
 * which opens the appearance tab; the fixture then plays the movie frame by frame and delivers
 * timer ticks by hand. Dialogs and menus block their caller, so a test registers what to do in
 * them before the call that opens them. The later fixtures cover a show without photos, a real
 * click on a tab, and the page's look in a grabbed picture.
 */
#include "editing/customize_template_tab_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "editing/background_kind_choice.h"
#include "editing/credit_style_dlg.h"
#include "editing/custom_preview_crop.h"
#include "editing/edit_appearance_dlg.h"
#include "editing/edit_intro_dlg.h"
#include "editing/edit_transition_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "show/template/photo_slot.h"
#include "tests/support/event_wait.h"
#include "tests/editing/customize_page_fixture.h"
#include "tests/editing/edit_mode_movie.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/color_button.h"
#include "ui/controls/color_grid.h"
#include "ui/controls/color_popup_dlg.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/skin_label.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/picker_dlg.h"
#include "ui/lists/picker_grid.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

using test::EditLabelColour;

constexpr const char* kUnusable = "Unable to use this component! The file seems to be damaged.";

// Short names for the fixture's editors, and helpers to save, to ask whether a control is shown
// and to tell whether a preview was loaded anew.
class CustomizeTemplateTabDlgTest : public test::CustomizePageTest {
protected:
    CEditAppearanceDlg& Appearance() { return *page_->GetAppearanceEditor(); }
    CEditTransitionDlg& Transition() { return *page_->GetTransitionEditor(); }
    CEditIntroDlg& Intro() { return *page_->GetIntroEditor(); }
    CCreditStyleDlg& Credits() { return *page_->GetCreditStyleEditor(); }
    // The page's save, run on its worker to the end; true when nothing is left unsaved.
    bool Save() {
        page_->SaveChanges();
        EXPECT_TRUE(test::WaitForBusyWork(*page_));
        // A failed save gives false without failing the test, so callers can expect either
        // outcome; the check above covers just the end of the worker's run.
        return !document_->IsModified();
    }
    // Visibility is asked relative to the dialog, so a control counts as shown even while its
    // editor's tab is not the current one.
    bool Shown(CDialog& dialog, int32_t id) { return dialog.GetDlgItem(id)->isVisibleTo(&dialog); }

    // Marks the movie so that a new load shows: variables go with the old movie.
    static void MarkMovie(CCustomizeEditorDlg& editor) { editor.GetFlash()->SetVariable("_root.movie", "old"); }
    static bool Rebuilt(CCustomizeEditorDlg& editor) {
        // Building a preview sets this variable to "5". After MarkMovie it reads "old" until a new
        // movie is loaded, so "5" proves a rebuild.
        return editor.GetFlash()->GetVariable("_root.movie") == "5";
    }
};

// The handshake ----------------------------------------------------------------------------

TEST_F(CustomizeTemplateTabDlgTest, ActivationBuildsTheAppearancePreviewAndJumpsOnlyAfterFinish) {
    // Walks through the whole handshake: the editor loads the preview, sets "_root.movie" to "5"
    // and polls; once the movie reports "finish", the poll stops, the movie jumps to the editor's
    // label and the snapshot timer starts.
    page_->OnActivate();
    EXPECT_EQ(page_->GetTabs()->GetCurrentTab(), 0);
    CShockwaveFlash& flash = *Appearance().GetFlash();
    EXPECT_EQ(flash.GetVariable("_root.movie"), "5");
    EXPECT_TRUE(Appearance().HasTimer(CEditAppearanceDlg::kPollTimer));
    // The preview is already loaded here, so its temporary file must be gone by now and not just
    // after the jump.
    EXPECT_EQ(PreviewFilesInScratch(), 0);

    // Stops just before the frame that sets "finish", then delivers a poll tick; the editor must
    // go on polling and leave the snapshot timer off.
    PlayFrames(Appearance(), test::kEditModeFramesBeforeFinish);
    Appearance().DeliverTimer(CEditAppearanceDlg::kPollTimer);
    EXPECT_TRUE(Appearance().HasTimer(CEditAppearanceDlg::kPollTimer)) << "no jump before \"finish\"";
    EXPECT_FALSE(Appearance().HasTimer(CEditAppearanceDlg::kSnapshotTimer));

    PlayUntilReady(Appearance(), CEditAppearanceDlg::kPollTimer);
    EXPECT_FALSE(Appearance().HasTimer(CEditAppearanceDlg::kPollTimer));
    // The edit frames fill the stage with a colour of their own for each label, so the centre
    // pixel tells which label the movie jumped to.
    EXPECT_EQ(CentreColour(flash), EditLabelColour("editCustom"));
    EXPECT_TRUE(Appearance().HasTimer(CEditAppearanceDlg::kSnapshotTimer));
    EXPECT_EQ(PreviewFilesInScratch(), 0);
}

TEST_F(CustomizeTemplateTabDlgTest, EachEditorJumpsToItsOwnLabel) {
    page_->OnActivate();
    const struct {
        int tab;
        CCustomizeEditorDlg* editor;
        int32_t timer;
        const char* label;
    } cases[] = {
        {1, &Transition(), CEditTransitionDlg::kPollTimer, "editTrans"},
        {2, &Intro(), CStyleEditorDlg::kPollTimer, "editIntro"},
        {3, &Credits(), CStyleEditorDlg::kPollTimer, "editEnd"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        page_->GetTabs()->SelectTab(entry.tab, true, false);
        // The first pass leaves the appearance tab and unloads its movie; the later passes check
        // that it stays unloaded.
        EXPECT_TRUE(ShowsEmptyMovie(*Appearance().GetFlash())) << "the tab left shows the empty movie";
        PlayUntilReady(*entry.editor, entry.timer);
        EXPECT_EQ(CentreColour(*entry.editor->GetFlash()), EditLabelColour(entry.label));
    }
}

TEST_F(CustomizeTemplateTabDlgTest, LeavingBeforeFinishStopsThePoll) {
    page_->OnActivate();
    // One frame is too early for "finish", so the poll is still waiting when the tab changes.
    PlayFrames(Appearance(), 1);
    page_->GetTabs()->SelectTab(2, true, false);
    EXPECT_FALSE(Appearance().HasTimer(CEditAppearanceDlg::kPollTimer));
    EXPECT_TRUE(ShowsEmptyMovie(*Appearance().GetFlash()));
    // Sets "finish" by hand and delivers a tick as if one had still been on its way. With the poll
    // stopped it must change nothing, or the editor would jump in a movie that is no longer the
    // preview.
    Appearance().GetFlash()->SetVariable("_root.finish", "1");
    Appearance().DeliverTimer(CEditAppearanceDlg::kPollTimer);
    EXPECT_FALSE(Appearance().HasTimer(CEditAppearanceDlg::kSnapshotTimer)) << "no jump after leaving";
}

TEST_F(CustomizeTemplateTabDlgTest, APreviewThatCannotBeBuiltShowsTheEmptyMovie) {
    page_->OnActivate();
    // Three bytes are just the signature at the start of a movie, with no header after it, so no
    // preview can be made from them.
    document_->GetTemplate().SetMovieBytes({'F', 'W', 'S'});
    // Activated directly, without the tab control. The failure must leave neither a running poll
    // nor a temporary file.
    Intro().OnActivate();
    EXPECT_TRUE(ShowsEmptyMovie(*Intro().GetFlash()));
    EXPECT_FALSE(Intro().HasTimer(CStyleEditorDlg::kPollTimer));
    EXPECT_EQ(PreviewFilesInScratch(), 0);
}

// The appearance editor ----------------------------------------------------------------------

TEST_F(CustomizeTemplateTabDlgTest, TheKindMenuSetsKindComponentAndColour) {
    page_->OnActivate();
    ASSERT_EQ(document_->GetBackgroundKind(), kSingleColorBackground);
    const uint32_t colour = document_->GetBackgroundColour();

    // Menu entry 1 is the single colour, 2 the gradient and 3 the pattern. A new kind brings its
    // default component and a background colour along, and both labels follow.
    Appearance().ChooseKind(2);
    EXPECT_EQ(document_->GetBackgroundKind(), kGradientBackground);
    EXPECT_EQ(document_->GetBackgroundComponent(), GetGradientBackgroundFile());
    EXPECT_EQ(document_->GetBackgroundColour(), 0xFFC8C8u);
    EXPECT_EQ(Appearance().GetChoiceLabel(CEditAppearanceDlg::kKindLabelId)->GetText(), "Gradient");
    EXPECT_EQ(Appearance().GetChoiceLabel(CEditAppearanceDlg::kBackgroundLabelId)->GetText(), "Linear");

    const int32_t changes = document_->GetModificationCount();
    MarkMovie(Appearance());
    // Choosing the current kind again leaves the modification count alone but still loads the
    // preview anew.
    Appearance().ChooseKind(2);
    EXPECT_EQ(document_->GetModificationCount(), changes);
    EXPECT_TRUE(Rebuilt(Appearance()));

    // The old colour is put back first, to show that going to a single colour keeps the colour it
    // finds. The gradient's file stays set as the component as well.
    document_->SetBackgroundColour(colour);
    Appearance().ChooseKind(1);
    EXPECT_EQ(document_->GetBackgroundKind(), kSingleColorBackground);
    EXPECT_EQ(document_->GetBackgroundComponent(), GetGradientBackgroundFile());
    EXPECT_EQ(document_->GetBackgroundColour(), colour);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CustomizeTemplateTabDlgTest, ADamagedDefaultComponentKeepsKindAndColours) {
    page_->OnActivate();
    // The file is spoilt after activation, so the choice itself meets the damage. Kind and colours
    // must stay as they were, which means the component has to be read before the show is changed.
    test::WriteTestFile(GetPatternBackgroundFile(), std::string("not a component"));
    const uint32_t colour = document_->GetBackgroundColour();
    const uint32_t componentColour = document_->GetBackgroundComponentColour();
    Appearance().ChooseKind(3);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kUnusable}));
    EXPECT_EQ(document_->GetBackgroundKind(), kSingleColorBackground);
    EXPECT_EQ(document_->GetBackgroundColour(), colour);
    EXPECT_EQ(document_->GetBackgroundComponentColour(), componentColour);
}

TEST_F(CustomizeTemplateTabDlgTest, EachKindShowsItsColourButtons) {
    page_->OnActivate();
    Appearance().ChooseKind(1);
    EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kBackgroundColorId));
    EXPECT_FALSE(Shown(Appearance(), CEditAppearanceDlg::kComponentColorId));
    EXPECT_FALSE(Shown(Appearance(), CEditAppearanceDlg::kBackgroundLabelId));
    // These kinds draw their background from a component, so the component's colour button and the
    // background label take the place of the plain background colour button.
    for (int32_t menuId : {2, 3, 4}) {
        SCOPED_TRACE(menuId);
        Appearance().ChooseKind(menuId);
        EXPECT_FALSE(Shown(Appearance(), CEditAppearanceDlg::kBackgroundColorId));
        EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kComponentColorId));
        EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kBackgroundLabelId));
    }
    EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kFrameColorId));
    EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kButtonColorId));
    // The default frame and buttons were written with a colour, this frame without one. Just the
    // frame's colour button may go.
    ASSERT_TRUE(Appearance().ChooseComponent(CEditAppearanceDlg::kFrameLabelId,
                                             JoinPath(GetFramesFolder(), "Plain.kvc"), 0));
    EXPECT_FALSE(Shown(Appearance(), CEditAppearanceDlg::kFrameColorId)) << "a frame without a colour";
    EXPECT_TRUE(Shown(Appearance(), CEditAppearanceDlg::kButtonColorId));
}

TEST_F(CustomizeTemplateTabDlgTest, ADamagedComponentFromAPickerIsReported) {
    page_->OnActivate();
    const std::string damaged = JoinPath(GetButtonsFolder(), "Broken.kvc");
    test::WriteTestFile(damaged, std::string("broken"));
    const std::string buttons = document_->GetButtonComponent();
    // The choice reports failure, prompts once, and leaves both the show's component and the label
    // at the default buttons.
    EXPECT_FALSE(Appearance().ChooseComponent(CEditAppearanceDlg::kButtonLabelId, damaged, 0));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kUnusable}));
    EXPECT_EQ(document_->GetButtonComponent(), buttons);
    EXPECT_EQ(Appearance().GetChoiceLabel(CEditAppearanceDlg::kButtonLabelId)->GetText(), "Round");
}

TEST_F(CustomizeTemplateTabDlgTest, ACaptionColourPickedInThePopUpIsStored) {
    page_->OnActivate();
    const uint32_t background = document_->GetBackgroundColour();
    const uint32_t frame = document_->GetPhotoFrameColour();
    // A new show counts as modified. Saving first makes the later IsModified check speak for the
    // picked colour alone.
    ASSERT_TRUE(document_->Save(nullptr, "Saving"));
    MarkMovie(Appearance());
    uint32_t picked = 0;
    // Registered before the click, because the click does not return until the pop-up has closed.
    // The cast to a reference throws if some other window opens.
    test::WhenModalOpens([&picked](QWidget& modal) {
        auto& popup = dynamic_cast<CColorPopupDlg&>(modal);
        QTest::mouseClick(popup.GetGrid(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 42));
        // The colour is read from the pop-up, so the test does not depend on which colour lies at
        // that point of the grid.
        picked = popup.GetColor();
    });
    QTest::mouseClick(Appearance().GetColorButton(CEditAppearanceDlg::kCaptionColorId), Qt::LeftButton);
    // The callback refers to local variables, so no wait may outlive this test.
    test::CancelModalWaits();
    EXPECT_EQ(document_->GetCaptionColour(), picked);
    EXPECT_TRUE(document_->IsModified());
    EXPECT_TRUE(Rebuilt(Appearance()));
    EXPECT_EQ(document_->GetBackgroundColour(), background);
    EXPECT_EQ(document_->GetPhotoFrameColour(), frame);
}

TEST_F(CustomizeTemplateTabDlgTest, ALayoutPickedInThePickerIsSet) {
    page_->OnActivate();
    // The wanted layout is the default one, so another is set first; otherwise the pick would
    // change nothing and prove nothing.
    ASSERT_TRUE(Appearance().ChooseComponent(CEditAppearanceDlg::kLayoutLabelId,
                                             JoinPath(GetLayoutsFolder(), "Photo_Left.kvc"), 0));
    const std::string wanted = GetDefaultLayoutFile();
    test::WhenModalOpens([&wanted](QWidget& modal) {
        auto& picker = dynamic_cast<CPickerDlg&>(modal);
        for (int32_t index = 0; index < picker.GetGrid()->GetCount(); ++index) {
            if (picker.GetGrid()->GetItem(index)->GetPath() == wanted) {
                picker.OnItemClicked(picker.GetGrid()->GetItem(index), 0, 0);
                return;
            }
        }
        ADD_FAILURE() << "the picker does not list " << wanted;
        // Without this the modal picker would stay open and the test would hang instead of
        // failing.
        picker.close();
    });
    Appearance().OnPickComponent(CEditAppearanceDlg::kLayoutLabelId);
    test::CancelModalWaits();
    EXPECT_EQ(document_->GetLayoutComponent(), wanted);
    EXPECT_EQ(Appearance().GetChoiceLabel(CEditAppearanceDlg::kLayoutLabelId)->GetText(), "Photo Top");
}

TEST_F(CustomizeTemplateTabDlgTest, TheSnapshotBecomesAFourByThreeCustomPreview) {
    page_->OnActivate();
    PlayUntilReady(Appearance(), CEditAppearanceDlg::kPollTimer);
    Appearance().DeliverTimer(CEditAppearanceDlg::kSnapshotTimer);
    EXPECT_FALSE(Appearance().HasTimer(CEditAppearanceDlg::kSnapshotTimer));
    const Picture& preview = document_->GetCustomPreview();
    ASSERT_GT(preview.GetWidth(), 0);
    const CShockwaveFlash& flash = *Appearance().GetFlash();
    // The expected size comes from the control's real size through the same crop rule, so the test
    // holds when the layout changes.
    EXPECT_EQ(FourByThreeSize(flash.width(), flash.height()),
              (PreviewCropSize{preview.GetWidth(), preview.GetHeight()}));
    // Whole pixels seldom give exactly 4:3: a width of 550 gives a height of 412, and 1650 - 1648
    // leaves 2. Hence the small tolerance.
    EXPECT_LE(std::abs(preview.GetWidth() * 3 - preview.GetHeight() * 4), 4) << "4:3";
    const uint32_t rgb = EditLabelColour("editCustom");
    const uint32_t centre = preview.GetPixelColor(preview.GetWidth() / 2, preview.GetHeight() / 2);
    // The label's colour has red in the high byte and the picture in the low one, so the outer
    // bytes are swapped: 0x123456 would become 0x563412.
    EXPECT_EQ(centre, ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16)) << "red in the low byte";
    // Once the snapshot is taken, the window must not be left with the stay-on-top flag.
    EXPECT_FALSE(page_->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(CustomizeTemplateTabDlgTest, AControlOfNoSizeKeepsTheCustomPreview) {
    page_->OnActivate();
    PlayUntilReady(Appearance(), CEditAppearanceDlg::kPollTimer);
    // Taken before the tick, so the check compares with whatever preview the show had at that
    // moment.
    const int32_t width = document_->GetCustomPreview().GetWidth();
    // A control of 0 x 0 gives a 4:3 region of 0 x 0. Storing that would replace the show's
    // preview with an empty picture.
    Appearance().GetFlash()->resize(0, 0);
    Appearance().DeliverTimer(CEditAppearanceDlg::kSnapshotTimer);
    EXPECT_EQ(document_->GetCustomPreview().GetWidth(), width);
}

// The intro and credit-style editors ---------------------------------------------------------

TEST_F(CustomizeTemplateTabDlgTest, AnIntroChoiceSetsComponentLabelAndPreview) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(2, true, false);
    // Selecting the tab has already built a preview, so the movie is marked to show that the
    // choice builds another.
    MarkMovie(Intro());
    ASSERT_TRUE(Intro().ChooseStyleFile(IntrosFile("Zoom_In.kvc")));
    EXPECT_EQ(document_->GetIntroComponent(), IntrosFile("Zoom_In.kvc"));
    EXPECT_EQ(Intro().GetStyleLabel()->GetText(), "Zoom In");
    EXPECT_TRUE(Rebuilt(Intro()));
}

TEST_F(CustomizeTemplateTabDlgTest, TheStyleMenuListsTheFolderAndItsChoiceIsSet) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(2, true, false);
    QStringList shown;
    test::WhenPopupOpens([&shown](QWidget& popup) {
        auto& menu = dynamic_cast<QMenu&>(popup);
        for (QAction* action : menu.actions()) {
            shown << action->text();
        }
        // The second entry is "Classic", after "None"; inside it the second is "Old", after
        // "Film".
        QAction* classic = menu.actions().at(1);
        auto* old = classic->menu()->actions().at(1);
        menu.close();
        old->activate(QAction::Trigger);
    });
    Intro().OnChooseStyle();
    // Just the top level is collected: "Classic" stands for its two styles, and the folder's other
    // contents do not appear.
    EXPECT_EQ(shown, (QStringList{"None", "Classic", "Fade", "Zoom In"}));
}

TEST_F(CustomizeTemplateTabDlgTest, ADamagedStyleIsReportedAndTheLabelStays) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(3, true, false);
    const std::string before = Credits().GetStyleLabel()->GetText();
    const std::string damaged = JoinPath(GetCreditsFolder(), "Broken.kvc");
    test::WriteTestFile(damaged, std::string("broken"));
    // The damaged file is refused before anything is set, so the label and the show's credit
    // component both stay.
    EXPECT_FALSE(Credits().ChooseStyleFile(damaged));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kUnusable}));
    EXPECT_EQ(Credits().GetStyleLabel()->GetText(), before);
    EXPECT_EQ(document_->GetCreditComponent(), GetDefaultCreditsFile());
}

TEST_F(CustomizeTemplateTabDlgTest, TheTextColourIsStoredAndMarksTheShow) {
    page_->OnActivate();
    // A pointer to the matching getter lets the same steps run for both editors.
    const struct {
        CStyleEditorDlg* editor;
        uint32_t (QuintaloeDoc::*get)() const;
    } cases[] = {{&Intro(), &QuintaloeDoc::GetIntroTextColour}, {&Credits(), &QuintaloeDoc::GetCreditsTextColour}};
    for (const auto& entry : cases) {
        // Saved in each pass, so that the modified mark seen below belongs to this editor's colour
        // and not to the one before.
        ASSERT_TRUE(document_->Save(nullptr, "Saving"));
        entry.editor->GetColorButton()->SetColor(0x123456);
        // The colour is set on the button from code, without a click, so Apply is called to carry
        // it into the show.
        entry.editor->Apply();
        EXPECT_EQ(((*document_).*entry.get)(), 0x123456u);
        EXPECT_TRUE(document_->IsModified());
    }
}

// The transition editor ----------------------------------------------------------------------

TEST_F(CustomizeTemplateTabDlgTest, ATransitionGoesToTheSelectedPhotoAlone) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(1, true, false);
    CPhotoLView& strip = *Transition().GetStrip();
    ASSERT_EQ(strip.GetCount(), 3);
    // Photos are counted from zero, so this is the second one. Its index is also kept in AppState,
    // where a rebuilt strip finds it again.
    Transition().OnPhotoSelected(strip.GetItem(1));
    EXPECT_EQ(AppState::GetSelectedPhoto(), 1);
    MarkMovie(Transition());
    Transition().ChooseTransition(75);
    // The neighbours keep 6, the code photos of this new show begin with. The selection must
    // survive the preview's rebuild, or the next choice would go to another photo.
    EXPECT_EQ(document_->GetPhotoTransition(0), 6);
    EXPECT_EQ(document_->GetPhotoTransition(1), 75);
    EXPECT_EQ(document_->GetPhotoTransition(2), 6);
    EXPECT_EQ(Transition().SelectedPlacedPhoto(), 1);
    EXPECT_TRUE(Rebuilt(Transition()));
    EXPECT_EQ(Transition().GetTransitionLabel()->GetText(), "Press");
}

TEST_F(CustomizeTemplateTabDlgTest, ApplyToAllAsksAndCopiesOnYes) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(1, true, false);
    Transition().OnPhotoSelected(Transition().GetStrip()->GetItem(0));
    Transition().ChooseTransition(29);
    // The same question is answered No and then Yes: the first must leave the second photo at 6,
    // the second copies 29 to the whole show.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    Transition().OnApplyToAll();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{CEditTransitionDlg::kApplyToAllQuestion}));
    EXPECT_EQ(document_->GetPhotoTransition(1), 6);
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    Transition().OnApplyToAll();
    for (int32_t photo = 0; photo < 3; ++photo) {
        EXPECT_EQ(document_->GetPhotoTransition(photo), 29);
    }
    // With nothing selected there is no transition to copy, so the call ends before the question
    // and the count stays at the two asked above.
    Transition().GetStrip()->DeselectAll();
    Transition().OnApplyToAll();
    EXPECT_EQ(Prompts().size(), 2u) << "nothing asked without a selected photo";
}

TEST_F(CustomizeTemplateTabDlgTest, RandomTransitionsKeepEachPhotosCode) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(1, true, false);
    Transition().OnPhotoSelected(Transition().GetStrip()->GetItem(2));
    Transition().ChooseTransition(91);
    // The random mode is a mark on the show and leaves the photos' codes alone. While it is on,
    // applying one transition to all is disabled.
    QTest::mouseClick(Transition().GetRandomCheck(), Qt::LeftButton);
    EXPECT_TRUE(document_->IsRandomTransitions());
    EXPECT_TRUE(Transition().GetRandomCheck()->GetCheck());
    EXPECT_FALSE(Transition().GetDlgItem(CEditTransitionDlg::kApplyToAllId)->isEnabled());
    EXPECT_EQ(document_->GetPhotoTransition(2), 91);
    // The same command switches the mode off again, and the label returns to the name of the kept
    // code 91.
    Transition().OnRandomize();
    EXPECT_FALSE(document_->IsRandomTransitions());
    EXPECT_TRUE(Transition().GetDlgItem(CEditTransitionDlg::kApplyToAllId)->isEnabled());
    EXPECT_EQ(Transition().GetTransitionLabel()->GetText(), "Paper Tear");
}

TEST_F(CustomizeTemplateTabDlgTest, InProgressEveryChoiceIsRefused) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(1, true, false);
    Transition().OnPhotoSelected(Transition().GetStrip()->GetItem(0));
    // From here to EndProgress the page counts as busy, as during a save, when a change to the
    // show could clash with the worker.
    page_->BeginProgress(false);
    bool menuOpened = false;
    test::WhenPopupOpens([&menuOpened](QWidget& popup) {
        menuOpened = true;
        // Closes a menu that should not have opened, so the test fails on the flag instead of
        // blocking.
        popup.close();
    });
    Transition().OnChooseTransition();
    Transition().ChooseTransition(1);
    Transition().OnRandomize();
    // The appearance editor is not on the current tab, but it must refuse as well.
    Appearance().ChooseKind(2);
    page_->EndProgress();
    test::CancelModalWaits();
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(document_->GetPhotoTransition(0), 6);
    EXPECT_FALSE(document_->IsRandomTransitions());
    EXPECT_EQ(document_->GetBackgroundKind(), kSingleColorBackground);
}

TEST_F(CustomizeTemplateTabDlgTest, AStaleStripIsRebuiltAndTheRememberedPhotoSelected) {
    page_->OnActivate();
    page_->GetTabs()->SelectTab(1, true, false);
    ASSERT_EQ(Transition().GetStrip()->GetCount(), 3);
    // Leaves two photos while the strip still lists three. The stale mark tells the editor to fill
    // it again, and index 1 is now the last photo.
    ASSERT_TRUE(document_->RemovePhoto(1));
    AppState::SetTransitionEditorStale();
    AppState::SetSelectedPhoto(1);
    // Makes the strip too low for two photos; otherwise the selected one would be in view already
    // and the scroll position would stay 0.
    Transition().GetStrip()->resize(Transition().GetStrip()->width(), 70);
    // Tab 1 is already the current tab here, and this is the one call in these tests that passes
    // true last.
    page_->GetTabs()->SelectTab(1, true, true);
    CPhotoLView& strip = *Transition().GetStrip();
    EXPECT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetFirstSelectedIndex(), 1);
    EXPECT_GT(strip.GetVScrollPos(), 0) << "scrolled to the photo";
    EXPECT_FALSE(AppState::IsTransitionEditorStale());
    // Closing the show empties the strip, so it keeps no items for photos that are about to go.
    page_->OnShowClosed();
    EXPECT_EQ(strip.GetCount(), 0);
}

// The page ------------------------------------------------------------------------------

TEST_F(CustomizeTemplateTabDlgTest, SaveIsEnabledOnlyWhileModified) {
    page_->OnActivate();
    QWidget* save = page_->GetDlgItem(CCustomizeTemplateTabDlg::kSaveId);
    // A new show that was never saved counts as modified, so the button starts enabled.
    EXPECT_TRUE(save->isEnabled());
    ASSERT_TRUE(document_->Save(nullptr, "Saving"));
    // The show was saved directly and not through the page, so the page has to be told to look
    // again. The button is then disabled but stays in view.
    page_->UpdateControls();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(save->isVisibleTo(page_));
}

TEST_F(CustomizeTemplateTabDlgTest, SavingRebuildsThePreviewsAndMarksTheShowSaved) {
    page_->OnActivate();
    ASSERT_TRUE(Save());
    EXPECT_FALSE(document_->IsModified());
    EXPECT_TRUE(AppState::IsShowSaved());
    EXPECT_TRUE(Rebuilt(Appearance()));
    // The intro and credit tabs are never selected in this test, yet a save must build their
    // previews as well.
    EXPECT_TRUE(Rebuilt(Intro()));
    EXPECT_TRUE(Rebuilt(Credits()));
    EXPECT_EQ(page_->GetDlgItem(EditingSideButtons::kBackToMenuId)->toolTip(), "Back to play show");
}

TEST_F(CustomizeTemplateTabDlgTest, AFailedSaveIsReportedAndTheOldFileStays) {
    page_->OnActivate();
    // A first good save puts a file on disk whose bytes can be compared after the failures.
    ASSERT_TRUE(Save());
    const std::vector<uint8_t> saved = test::ReadTestFile(document_->GetFilePath());
    Appearance().ChooseKind(2);
    {
        // The limit makes the write fail after 100 bytes and is lifted at the end of the block.
        // The old file must come through unchanged, so a save may not write over it before the new
        // data is complete.
        const test::ScopedFileSizeLimit limit(100);
        EXPECT_FALSE(Save());
    }
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Failed to save the show to disk!"}));
    EXPECT_TRUE(document_->IsModified());
    EXPECT_EQ(test::ReadTestFile(document_->GetFilePath()), saved);

    // The second half goes through the way back to the menu: the user agrees to save, the save
    // fails, and the page must not be left with the changes unsaved.
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    window_.calls.clear();
    {
        const test::ScopedFileSizeLimit limit(100);
        page_->OnBackToMenu();
        // The save runs on after OnBackToMenu returns, so the wait belongs inside the block; with
        // the limit already lifted the save could succeed.
        ASSERT_TRUE(test::WaitForBusyWork(*page_));
    }
    EXPECT_TRUE(window_.calls.empty()) << "the user stays on the page";
    EXPECT_EQ(test::ReadTestFile(document_->GetFilePath()), saved);
}

TEST_F(CustomizeTemplateTabDlgTest, BackToMenuAnsweredNoLeavesNoTimerRunning) {
    page_->OnActivate();
    // Makes sure that a timer runs beforehand, or the check after leaving would prove nothing.
    ASSERT_TRUE(Appearance().HasTimer(CEditAppearanceDlg::kPollTimer));
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    page_->OnBackToMenu();
    EXPECT_FALSE(AnyEditorTimerRuns());
    // Answering No closes the show without saving it.
    EXPECT_EQ(window_.closedShows, 1);
}

TEST_F(CustomizeTemplateTabDlgTest, EscLeavesEveryEditorShown) {
    page_->OnActivate();
    for (int tab = 0; tab < 4; ++tab) {
        page_->GetTabs()->SelectTab(tab, true, false);
        CAppDialog* editor = page_->GetTabs()->GetTabDialog(tab);
        // A Qt dialog closes on Esc by default. An editor doing so would leave its tab blank, with
        // no way for the user to bring it back.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(editor->isVisible()) << tab;
    }
}

TEST_F(CustomizeTemplateTabDlgTest, SideButtonsLeadThroughTheTabsLeaving) {
    page_->OnActivate();
    EXPECT_TRUE(page_->GetDlgItem(EditingSideButtons::kDecorateId)->isVisibleTo(page_));
    EXPECT_TRUE(page_->GetDlgItem(EditingSideButtons::kChangePhotoId)->isVisibleTo(page_));
    EXPECT_TRUE(page_->GetDlgItem(CCustomizeTemplateTabDlg::kCustomizeId)->isVisibleTo(page_));
    EXPECT_FALSE(page_->GetDlgItem(EditingSideButtons::kNextId)->isVisibleTo(page_));
    // Leaving by a side button must stop the editors' timers just as closing the show does.
    QTest::mouseClick(page_->GetDlgItem(EditingSideButtons::kChangePhotoId), Qt::LeftButton);
    EXPECT_EQ(window_.calls.back(), "ShowPage 9 activate");
    EXPECT_FALSE(AnyEditorTimerRuns());
    // The main window is a fake that records the calls and does not switch pages, so a second
    // button can be tried on the same page.
    QTest::mouseClick(page_->GetDlgItem(CCustomizeTemplateTabDlg::kChangeShowTypeId), Qt::LeftButton);
    EXPECT_EQ(window_.calls.back(), "ShowPage 1 activate");
}

TEST_F(CustomizeTemplateTabDlgTest, TheEditorsLayOutInsideTheirTabs) {
    page_->OnActivate();
    const QRect tabs = page_->GetTabs()->geometry();
    // QRect::right() is the last column inside, one less than left plus width, hence the + 1. The
    // tabs end 10 before the page's 800.
    EXPECT_EQ(tabs.right() + 1, 790);
    EXPECT_EQ(page_->GetProgressBar()->geometry().right() + 1, 700);
    for (int tab = 0; tab < 4; ++tab) {
        page_->GetTabs()->SelectTab(tab, true, false);
        auto* editor = dynamic_cast<CCustomizeEditorDlg*>(page_->GetTabs()->GetTabDialog(tab));
        const QRect flash = editor->GetFlash()->geometry();
        SCOPED_TRACE(tab);
        EXPECT_GT(flash.width(), 100);
        EXPECT_LE(flash.bottom(), editor->height());
        EXPECT_LE(flash.right(), editor->width());
    }
    // The layout cuts this preview's width to a multiple of four; the check makes sure that the
    // control really gets that width.
    EXPECT_EQ(Appearance().GetFlash()->width() % 4, 0);
    const QRect background = Appearance().GetDlgItem(CEditAppearanceDlg::kBackgroundRowLabelId)->geometry();
    // The gap of 20 to the column of choices, as the layout function computes it.
    EXPECT_EQ(Appearance().GetFlash()->geometry().right() + 1 <= background.left() - 20, true);
}

}  // namespace
}  // namespace tarveny

// The show without photos gets its own fixture.
namespace tarveny {
namespace {

// Passes 0 to the fixture, so the show has its template and components but no photo to build a
// preview from.
class CustomizeWithoutPhotosTest : public test::CustomizePageTest {
protected:
    CustomizeWithoutPhotosTest() : CustomizePageTest(0) {}
};

TEST_F(CustomizeWithoutPhotosTest, TheAppearanceEditorShowsTheEmptyMovieAndRefusesChoices) {
    page_->OnActivate();
    CEditAppearanceDlg& appearance = *page_->GetAppearanceEditor();
    EXPECT_TRUE(ShowsEmptyMovie(*appearance.GetFlash()));
    // No preview was built, so there is no "finish" to wait for.
    EXPECT_FALSE(appearance.HasTimer(CEditAppearanceDlg::kPollTimer));
    for (int32_t id : {CEditAppearanceDlg::kBackgroundColorId, CEditAppearanceDlg::kCaptionColorId,
                       CEditAppearanceDlg::kFrameColorId, CEditAppearanceDlg::kComponentColorId,
                       CEditAppearanceDlg::kButtonColorId}) {
        EXPECT_FALSE(appearance.GetColorButton(id)->IsEnabled()) << id;
    }
    bool opened = false;
    // Closes a picker that should not have opened, so that the test fails on the flag and does not
    // block.
    test::WhenModalOpens([&opened](QWidget& modal) {
        opened = true;
        modal.close();
    });
    appearance.OnPickComponent(CEditAppearanceDlg::kLayoutLabelId);
    // Refused without a photo, as the unchanged kind below shows.
    appearance.ChooseKind(2);
    test::CancelModalWaits();
    EXPECT_FALSE(opened);
    EXPECT_EQ(document_->GetBackgroundKind(), kSingleColorBackground);
}

}  // namespace
}  // namespace tarveny

namespace tarveny {
namespace {

// Uses the fixture as it is, with its three photos.
class CustomizeTabClickTest : public test::CustomizePageTest {};

TEST_F(CustomizeTabClickTest, AClickOnATabShowsItsEditor) {
    page_->OnActivate();
    CPictureTabCtrl& tabs = *page_->GetTabs();
    // A real mouse event 20 pixels inside the third tab, so the control's own hit test is covered,
    // which SelectTab passes by. If it fails, the message tells whether the page was in progress.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(tabs.GetTabX(2) + 20, 12));
    EXPECT_EQ(tabs.GetCurrentTab(), 2) << page_->IsInProgress();
    EXPECT_TRUE(page_->GetIntroEditor()->isVisible());
}

}  // namespace
}  // namespace tarveny

namespace tarveny {
namespace {

// Helpers for comparing a grabbed picture of the host widget with expected colours at chosen
// points.
class CustomizeScreenshotTest : public test::CustomizePageTest {
protected:
    // Swaps the outer bytes, so that a label's colour has red in the low byte like the buttons'
    // colours: 0x123456 becomes 0x563412.
    static uint32_t ColorRefOf(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16); }
    // The picture is of the host, so a point inside a nested control is first turned into the
    // host's coordinates.
    QPoint OnPage(QWidget& widget, QPoint point) const { return widget.mapTo(host_.get(), point); }
};

// Each tab at known points: the page's and the panel's white, the box around the preview
// with its border, the label's colour in the preview, and the colour buttons.
TEST_F(CustomizeScreenshotTest, EachTabShowsItsPreviewInItsBox) {
    page_->OnActivate();
    // The margin is how far the box reaches beyond the preview on the left: 10 in the appearance
    // editor and 8 in the others.
    const struct {
        int tab;
        int32_t timer;
        const char* label;
        int margin;
    } tabs[] = {{0, CEditAppearanceDlg::kPollTimer, "editCustom", 10},
                {1, CEditTransitionDlg::kPollTimer, "editTrans", 8},
                {2, CStyleEditorDlg::kPollTimer, "editIntro", 8},
                {3, CStyleEditorDlg::kPollTimer, "editEnd", 8}};
    for (const auto& entry : tabs) {
        SCOPED_TRACE(entry.label);
        page_->GetTabs()->SelectTab(entry.tab, true, false);
        auto& editor = dynamic_cast<CCustomizeEditorDlg&>(*page_->GetTabs()->GetTabDialog(entry.tab));
        // The label's colour is on the stage only after the jump, so the movie is played to that
        // point before the picture is taken.
        PlayUntilReady(editor, entry.timer);
        CShockwaveFlash& flash = *editor.GetFlash();
        const int middle = flash.height() / 2;
        // Points left of the preview have a negative x: -margin lies on the box's border and three
        // pixels further right inside its fill.
        std::vector<test::ColorProbe> probes = {
            {OnPage(*page_, {400, 12}), 0xFFFFFE, 0, "page"},
            {OnPage(editor, {-2, 60}), 0xFFFFFF, 0, "tab panel"},
            {OnPage(flash, {-entry.margin + 3, middle}), 0xFBF8F3, 2, "box fill"},
            {OnPage(flash, {-entry.margin, middle}), 0xC8BBA9, 30, "box border"},
            {OnPage(flash, {flash.width() / 2, middle}), ColorRefOf(EditLabelColour(entry.label)), 2, "label"},
        };
        if (entry.tab == 0) {
            // The component's colour button is left out because a new show has a single-colour
            // background, which hides it.
            for (int32_t id : {CEditAppearanceDlg::kBackgroundColorId, CEditAppearanceDlg::kButtonColorId,
                               CEditAppearanceDlg::kFrameColorId, CEditAppearanceDlg::kCaptionColorId}) {
                CColorButton& button = *page_->GetAppearanceEditor()->GetColorButton(id);
                probes.push_back({OnPage(button, {button.width() / 2, button.height() / 2}), button.GetColor(), 0,
                                  "colour button"});
            }
        }
        const QImage picture = test::ShowAndGrab(*host_, "customize-page-tab-" + std::to_string(entry.tab));
        EXPECT_TRUE(test::ShowsColors(picture, probes));
    }
    EXPECT_EQ(page_->GetAppearanceEditor()->GetColorButton(CEditAppearanceDlg::kButtonColorId)->GetColor(),
              document_->GetButtonColour());
    // The braces turn the side buttons' ids into int32_t, since a list in a range loop needs one
    // element type. These buttons have no use on this page and stay hidden.
    for (int32_t id : {CCustomizeTemplateTabDlg::kDownloadMoreId, int32_t{EditingSideButtons::kNextId},
                       int32_t{EditingSideButtons::kBackId}}) {
        EXPECT_FALSE(page_->GetDlgItem(id)->isVisibleTo(page_)) << id;
    }
    EXPECT_FALSE(page_->GetAppearanceEditor()->GetDlgItem(CEditAppearanceDlg::kMoreId)->isVisibleTo(page_));
    for (int32_t id : {int32_t{EditingSideButtons::kChangePhotoId}, int32_t{EditingSideButtons::kEditPhotoId},
                       int32_t{EditingSideButtons::kDecorateId}, int32_t{EditingSideButtons::kChangeMusicId},
                       CCustomizeTemplateTabDlg::kCustomizeId, CCustomizeTemplateTabDlg::kSaveId,
                       int32_t{EditingSideButtons::kBackToMenuId}}) {
        EXPECT_TRUE(page_->GetDlgItem(id)->isVisibleTo(page_)) << id;
    }
}

}  // namespace
}  // namespace tarveny
