// The template creator on its real widgets: the road from a designer's movie to a saved
// template (choosers, the text entry and the colour chooser answered as the author would),
// the preview, Replace SWF, the automatic maker, and the layout of the panels.
#include "authoring/dialogs/template_creator_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QTest>
#include <QThread>

#include "authoring/dialogs/edit_panel_tab_view.h"
#include "core/files/program_folders.h"
#include "flash/widget/shockwave_flash.h"
#include "pages/preview_template_dlg.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/template/captioned_picture.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"
#include "tests/authoring/dialogs/chooser_answers.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/pages/text_entry_answers.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_screenshots.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_jpeg.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Red is in the lowest byte here, so QColor(255, 0, 0) from the colour chooser is expected as
// 0x0000FF.
constexpr uint32_t kCreatorTestRed = 0x0000FF;
// The colour of the pictures the designer's movies place on their stage.
constexpr uint32_t kCreatorTestStageGreen = 0x30C040;

// The preview movies ("prev*.swf") in the scratch folder.
int PreviewFilesIn(const fs::path& scratch) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start: "prev3.swf" adds 1,
        // "myprev.swf" adds 0.
        count += name.rfind("prev", 0) == 0 && entry.path().extension() == ".swf" ? 1 : 0;
    }
    return count;
}

// Shows the creator on a template that the tests own. The helpers act through the widgets, and the
// tests then read made_ to see what reached the template, or load the saved file to see what
// reached the disk.
class TemplateCreatorDlgTest : public test::EnvironmentTest {
protected:
    void SetUp() override {
        // These folders are made before the dialog is set up and are the categories its list is
        // expected to offer.
        fs::create_directories(fs::path(GetTemplatesFolder()) / "Birthday");
        fs::create_directories(fs::path(GetTemplatesFolder()) / "Events" / "Wedding");
        creator_.EnsureInitialized();
        // Visibility checks such as isVisible() need a dialog that is really shown.
        creator_.show();
    }
    void TearDown() override { test::CancelModalWaits(); }

    fs::path SourceRoot() const { return environment_.Root() / "Templates_Source-Test"; }

    // The designer's movie with its preview picture beside it.
    fs::path WriteMovie(const std::string& name, int slotCount) {
        test::TemplateMovieSpec spec;
        // slotCount may be 0, which gives a movie with texts but no photo slots.
        spec.photoSlots.assign(static_cast<std::size_t>(slotCount), test::TemplateMovieSpec::SlotSize{40, 30});
        spec.texts = {"caption1", "caption2", "caption3"};
        spec.variables = {"hat"};
        spec.music = true;
        spec.placedSlotColor = kCreatorTestStageGreen;
        const fs::path movie = SourceRoot() / "Birthday" / name;
        test::WriteTestFile(movie, test::MakeTemplateMovie(spec));
        // Same name and folder as the movie with the other extension: Balloons.swf gets
        // Balloons.jpg.
        test::WriteTestFile(fs::path(movie).replace_extension(".jpg"), test::MakeTestJpeg(125, 105));
        return movie;
    }

    // The button, and the work it may start on the dialog's worker run to its end.
    void Click(int32_t id) {
        QTest::mouseClick(creator_.GetDlgItem(id), Qt::LeftButton);
        // A failed assertion leaves this helper alone; the calling test runs on. A test that needs
        // the worker to be still running must click without this helper.
        ASSERT_TRUE(test::WaitForBusyWork(creator_));
    }
    // A selection in a list as the author ends it.
    void Choose(int32_t comboId, int index) {
        // Setting the index changes the combo box; the command after it tells the dialog that the
        // selection has ended.
        qobject_cast<QComboBox*>(creator_.GetDlgItem(comboId))->setCurrentIndex(index);
        creator_.OnCommand(comboId, CBN_SELENDOK);
    }
    // Typing into a field and leaving it.
    void Type(int32_t id, const std::string& text) {
        creator_.SetDlgItemText(id, text);
        // Setting the text is not enough: this call stands for leaving the field and carries the
        // text into the template.
        creator_.ApplyAndUpdate();
    }
    void ClickTab(int32_t panel) {
        // The tabs are 79 pixels apart and the click falls inside one: panel values 0, 1 and 2
        // give x = 40, 119 and 198.
        QTest::mouseClick(creator_.GetPanelTabs(), Qt::LeftButton, Qt::NoModifier, QPoint(40 + 79 * panel, 14));
    }
    void CreateFrom(const fs::path& movie) {
        // The answer must be waiting before the click, because the button opens the chooser.
        test::AnswerChooser(movie);
        Click(CTemplateCreatorDlg::kCreateId);
    }
    // Relies on the new choice being the current one after the click, so that the value and the
    // thumbnail land on it. An empty thumbnail path skips the picture.
    void AddChoice(const std::string& name, const std::string& value, const fs::path& thumbnail) {
        test::AnswerNextTextEntry(name);
        Click(CTemplateCreatorDlg::kAddItemId);
        Type(CTemplateCreatorDlg::kVariableValueId, value);
        if (!thumbnail.empty()) {
            test::AnswerChooser(thumbnail);
            Click(CTemplateCreatorDlg::kItemThumbnailButtonId);
        }
    }

    // Must come before creator_, which is built on it and changes it as the tests go on.
    QuintaloeTemplate made_;
    CTemplateCreatorDlg creator_{nullptr, made_};
};

TEST_F(TemplateCreatorDlgTest, TheRoadFromAMovieToASavedTemplate) {
    const fs::path movie = WriteMovie("Balloons.swf", 3);
    CreateFrom(movie);
    // Prints the messages shown so far, which tell why the movie was not accepted.
    ASSERT_TRUE(creator_.IsTemplateLoaded()) << ::testing::PrintToString(environment_.Prompts().Texts());
    EXPECT_EQ(creator_.GetDlgItemText(CTemplateCreatorDlg::kCardTitleId), "Balloons");
    EXPECT_EQ(creator_.GetDlgItemText(CTemplateCreatorDlg::kFileNameId), "Balloons");
    EXPECT_EQ(qobject_cast<QComboBox*>(creator_.GetDlgItem(CTemplateCreatorDlg::kCategoryId))->currentText(),
              "Birthday");
    EXPECT_EQ(creator_.GetImageList()->GetCount(), 3);
    // The folder is remembered, not the movie's own path.
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "Path"), movie.parent_path().string());

    // Slot 1 becomes replaceable and gets a name.
    EXPECT_FALSE(creator_.GetDlgItem(CTemplateCreatorDlg::kImageNameId)->isVisible());
    // No slot was selected before this, so the click acts on the first one, index 0 in the saved
    // template.
    Click(CTemplateCreatorDlg::kReplaceableId);
    ASSERT_TRUE(creator_.GetDlgItem(CTemplateCreatorDlg::kImageNameId)->isVisible());
    Type(CTemplateCreatorDlg::kImageNameId, "Birthday child");
    Type(CTemplateCreatorDlg::kImageFrameLabelId, "face1");
    const QImage loadedLook = test::ShowAndGrab(creator_, "template-creator-loaded");
    const QRect thumbnail = creator_.GetDlgItem(CTemplateCreatorDlg::kThumbnailId)->geometry();
    // Samples a point a quarter of the way into the thumbnail, clear of its border.
    EXPECT_NE(test::ColorAt(loadedLook, thumbnail.topLeft() + QPoint(thumbnail.width() / 4, thumbnail.height() / 4)),
              0x000000u)
        << "the movie's preview replaced the black picture";

    // The second caption on the Text panel.
    ClickTab(CEditPanelTabView::kTextPanel);
    ASSERT_EQ(creator_.GetPanel(), CEditPanelTabView::kTextPanel);
    EXPECT_FALSE(creator_.GetDlgItem(CTemplateCreatorDlg::kImageListId)->isVisible());
    // Index 1 is the second text of the movie, looked up as "caption2" after loading.
    Choose(CTemplateCreatorDlg::kTextListId, 1);
    Type(CTemplateCreatorDlg::kTextDescriptionId, "Who is it for?");
    Type(CTemplateCreatorDlg::kInitialTextId, "Happy birthday");
    Type(CTemplateCreatorDlg::kTextFrameLabelId, "texts");

    // Two hats with values, the first with a thumbnail.
    ClickTab(CEditPanelTabView::kAccessoriesPanel);
    const fs::path picture = environment_.Root() / "red-hat.jpg";
    test::WriteTestFile(picture, test::MakeTestJpeg(60, 40));
    Type(CTemplateCreatorDlg::kAttributeDescriptionId, "Choose a hat");
    AddChoice("Red hat", "red", picture);
    // No thumbnail, to show that a choice can do without one.
    AddChoice("Blue hat", "blue", {});
    auto* items = qobject_cast<QComboBox*>(creator_.GetDlgItem(CTemplateCreatorDlg::kAttributeItemsId));
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->currentText(), "Blue hat");

    // A colour for every photo slot, and the custom card type.
    ClickTab(CEditPanelTabView::kPhotosPanel);
    // Registered before the click, which does not return until the colour chooser has closed.
    test::WhenModalOpens([](QWidget& modal) {
        auto* chooser = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(QColor(255, 0, 0));
        chooser->accept();
    });
    Click(CTemplateCreatorDlg::kBackgroundColorId);
    // The colour was picked for the current slot; this copies it to the other two.
    Click(CTemplateCreatorDlg::kApplyColorToAllId);
    // Index 1 of the list is saved as card type 4, so list positions and type numbers differ.
    Choose(CTemplateCreatorDlg::kCardTypeId, 1);

    // Checked on the template in memory, because the saved file will no longer hold all three
    // slots.
    for (int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(made_.GetPhotoSlot(slot)->GetBackgroundColor(), kCreatorTestRed) << slot;
    }
    Click(CTemplateCreatorDlg::kSaveId);
    // The path is made of the category and the file name: Birthday and Balloons give
    // Birthday/Balloons.afc.
    const fs::path saved = environment_.Root() / "Templates-Test" / "Birthday" / "Balloons.afc";
    QuintaloeTemplate loaded;
    ASSERT_TRUE(loaded.LoadFromFile(saved.string())) << ::testing::PrintToString(environment_.Prompts().Texts());
    EXPECT_TRUE(fs::exists(fs::path(saved).replace_extension(".jpg")));
    EXPECT_EQ(loaded.GetCardType(), 4);
    EXPECT_EQ(loaded.GetPath(), "Birthday/Balloons.afc");
    EXPECT_EQ(loaded.GetName(), "Balloons");
    // The file keeps the slots the user may replace.
    ASSERT_EQ(loaded.CountPhotoSlots(), 1);
    EXPECT_TRUE(loaded.GetPhotoSlot(0)->IsActive());
    // The image name comes back from GetSlotName(), while GetName() returns the frame label, here
    // "face1".
    EXPECT_EQ(loaded.GetPhotoSlot(0)->GetSlotName(), "Birthday child");
    EXPECT_EQ(loaded.GetPhotoSlot(0)->GetBackgroundColor(), kCreatorTestRed);
    EXPECT_EQ(loaded.GetPhotoSlot(0)->GetName(), "face1");
    const TextItem* caption = loaded.FindTextItem("caption2");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetDefaultText(), "Happy birthday");
    EXPECT_EQ(caption->GetPrompt(), "Who is it for?");
    EXPECT_EQ(caption->GetName(), "texts");
    ASSERT_EQ(loaded.CountPictureLists(), 1);
    const PictureListItem& hats = *loaded.GetPictureList(0);
    EXPECT_EQ(hats.GetPrompt(), "Choose a hat");
    ASSERT_EQ(hats.GetChoiceCount(), 2);
    EXPECT_EQ(hats.GetChoice(0)->GetName(), "Red hat");
    EXPECT_EQ(hats.GetChoice(0)->GetValue(), "red");
    // The 60 by 40 picture is stored at 102 by 85, the size of a thumbnail rather than that of its
    // source.
    EXPECT_EQ(hats.GetChoice(0)->GetPicture().GetWidth(), 102);
    EXPECT_EQ(hats.GetChoice(0)->GetPicture().GetHeight(), 85);
    EXPECT_EQ(hats.GetChoice(1)->GetName(), "Blue hat");
    EXPECT_EQ(hats.GetChoice(1)->GetValue(), "blue");

    // The preview plays a file of its own in the scratch folder that is gone once it closes.
    const fs::path scratch = fs::path(MakePreviewMoviePath()).parent_path();
    // Starts at -1 so that a preview that never opened cannot be taken for a count.
    int previewFiles = -1;
    QImage stage;
    // Capturing locals by reference works here because Click below returns only after the preview
    // has closed.
    test::WhenModalOpens([&](QWidget& modal) {
        auto* preview = dynamic_cast<CPreviewTemplateDlg*>(&modal);
        ASSERT_NE(preview, nullptr);
        // Counted while the preview is open, as the file is gone afterwards.
        previewFiles = PreviewFilesIn(scratch);
        ASSERT_NE(preview->GetFlash(), nullptr);
        // The first frame, as "Go to frame" shows it, without waiting for the play timer.
        preview->SetDlgItemText(CPreviewTemplateDlg::kFrameEditId, "0");
        QTest::mouseClick(preview->GetDlgItem(CPreviewTemplateDlg::kGoToFrameId), Qt::LeftButton);
        // The picture must be taken before EndDialog, while the player still exists.
        stage = preview->GetFlash()->Snapshot(366, 274);
        preview->EndDialog(IDOK);
    });
    Click(CTemplateCreatorDlg::kPreviewId);
    EXPECT_EQ(previewFiles, 1);
    // (183, 137) is the middle of the 366 by 274 snapshot; 24 is the allowed difference in colour.
    const test::ColorProbe centre{QPoint(183, 137), kCreatorTestStageGreen, 24, "the slot's picture"};
    EXPECT_TRUE(test::ShowsColors(stage, std::span(&centre, 1)));
    EXPECT_EQ(PreviewFilesIn(scratch), 0);

    // Another movie with two pictures keeps the first slot's settings.
    test::AnswerChooser(WriteMovie("Two.swf", 2));
    Click(CTemplateCreatorDlg::kReplaceSwfId);
    ASSERT_EQ(made_.CountPhotoSlots(), 2);
    EXPECT_EQ(made_.GetPhotoSlot(0)->GetSlotName(), "Birthday child");
    EXPECT_TRUE(made_.GetPhotoSlot(0)->IsActive());
    EXPECT_EQ(creator_.GetImageList()->GetCount(), 2);
}

TEST_F(TemplateCreatorDlgTest, AMovieThatCannotBeReadShowsItsErrorAndResets) {
    const fs::path broken = SourceRoot() / "Birthday" / "Broken.swf";
    // Plain text under a movie's name, so reading fails on the content and not on a missing file.
    test::WriteTestFile(broken, std::string("no movie"));
    CreateFrom(broken);
    EXPECT_FALSE(creator_.IsTemplateLoaded());
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    EXPECT_EQ(environment_.Prompts().Requests()[0].caption, "Error");
    // After the failure the fields are back in their state without a template, and Save is off.
    EXPECT_EQ(creator_.GetDlgItemText(CTemplateCreatorDlg::kFileNameId), "unknown");
    EXPECT_FALSE(creator_.GetDlgItem(CTemplateCreatorDlg::kSaveId)->isEnabled());
}

TEST_F(TemplateCreatorDlgTest, SavingWithoutAReplaceablePictureIsRefused) {
    // The one slot is left as it was created, not marked replaceable.
    CreateFrom(WriteMovie("Balloons.swf", 1));
    ASSERT_TRUE(creator_.IsTemplateLoaded());
    Click(CTemplateCreatorDlg::kSaveId);
    EXPECT_EQ(environment_.Prompts().Texts().back(),
              "Face card and photo card needs to have at least one replaceable image");
    // The refusal comes before anything is written, so not even the output folder appears.
    EXPECT_FALSE(fs::exists(environment_.Root() / "Templates-Test"));
}

TEST_F(TemplateCreatorDlgTest, TheAutomaticMakerSavesEveryMovieOfTheTree) {
    test::TemplateMovieSpec custom;
    custom.photoSlots = {};
    custom.texts = {"title"};
    // The upper-case extension must be found as well; the result is still named Custom.afc.
    test::WriteTestFile(SourceRoot() / "Birthday" / "Custom.SWF", test::MakeTemplateMovie(custom));
    test::AnswerChooser(SourceRoot());
    Click(CTemplateCreatorDlg::kAutomaticId);
    QuintaloeTemplate loaded;
    ASSERT_TRUE(loaded.LoadFromFile((environment_.Root() / "Templates-Test" / "Birthday" / "Custom.afc").string()));
    // A movie without photo slots is given card type 2 by the automatic maker.
    EXPECT_EQ(loaded.GetCardType(), 2);
    EXPECT_EQ(environment_.Prompts().Texts().back(), "Done");
    EXPECT_FALSE(creator_.IsBusy());
}

// Holds the automatic maker's worker at its first message (a damaged movie) until the test
// has pressed Stop; the interface thread's own messages are answered at once.
class HoldingPromptHandler final : public PromptHandler {
public:
    PromptAnswer Ask(const PromptRequest& request) override {
        const std::lock_guard lock(mutex_);
        texts_.push_back(request.text);
        // Any thread but the application's own counts as the worker. It first reports that it has
        // asked and then waits for the test, at most 30 seconds, so a failing test cannot hang for
        // good.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            asked_.release();
            EXPECT_TRUE(go_.try_acquire_for(std::chrono::seconds(30))) << "the test never let the worker go on";
        }
        return PromptAnswer::Ok;
    }
    // Until the worker asks; false after the bound.
    bool WaitForTheWorker() { return asked_.try_acquire_for(std::chrono::seconds(30)); }
    // Lets one message through; a second one from the worker would need another call.
    void LetTheWorkerGoOn() { go_.release(); }
    // Takes the mutex that Ask keeps until it returns, so call it after the worker was let go.
    std::vector<std::string> Texts() {
        const std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    // Both semaphores start at 0, so each side waits until the other has really acted.
    std::binary_semaphore asked_{0};
    std::binary_semaphore go_{0};
    std::mutex mutex_;
    std::vector<std::string> texts_;
};

TEST_F(TemplateCreatorDlgTest, StopInTheMiddleOfTheAutomaticMakerKeepsWhatItSaved) {
    // Movies without pictures make custom cards, which save without a replaceable slot. The
    // first movie is damaged: its message holds the worker until Stop was pressed.
    test::TemplateMovieSpec custom;
    custom.texts = {"title"};
    const std::vector<std::string> names = {"B", "C", "D"};
    // The name A puts the damaged movie ahead of B, C and D.
    test::WriteTestFile(SourceRoot() / "Birthday" / "A.swf", std::string("no movie in here"));
    for (const std::string& name : names) {
        test::WriteTestFile(SourceRoot() / "Birthday" / (name + ".swf"), test::MakeTemplateMovie(custom));
    }
    const fs::path saved = environment_.Root() / "Templates-Test" / "Birthday";
    auto holding = std::make_shared<HoldingPromptHandler>();
    // The call returns the handler it replaces, which is put back once the worker has finished.
    const std::shared_ptr<PromptHandler> previous = SetPromptHandler(holding);
    test::AnswerChooser(SourceRoot());
    // Not the Click helper: it waits for the work to end, and the worker is held until Stop is
    // pressed below.
    QTest::mouseClick(creator_.GetDlgItem(CTemplateCreatorDlg::kAutomaticId), Qt::LeftButton);
    ASSERT_TRUE(creator_.IsBusy());
    // Blocks the interface thread without running its events; that works because the worker calls
    // the handler on its own thread.
    ASSERT_TRUE(holding->WaitForTheWorker());
    QWidget* stop = creator_.GetDlgItem(kBusyCancelButtonId);
    ASSERT_TRUE(stop->isVisible() && stop->isEnabled()) << "Stop stays on while the page is off";
    // Stop must come before the worker is released, otherwise the worker could go on to B first.
    QTest::mouseClick(stop, Qt::LeftButton);
    holding->LetTheWorkerGoOn();
    ASSERT_TRUE(test::WaitForBusyWork(creator_));
    SetPromptHandler(previous);

    EXPECT_FALSE(creator_.IsBusy());
    EXPECT_FALSE(creator_.GetDlgItem(kBusyCancelButtonId)->isVisible());
    // The stop takes effect before the next movie, so none of the three sound ones is made.
    for (const std::string& name : names) {
        EXPECT_FALSE(fs::exists(saved / (name + ".afc"))) << "the run went on to " << name;
    }
    const std::vector<std::string> prompts = holding->Texts();
    ASSERT_EQ(prompts.size(), 1u) << "the damaged movie's message only";
    EXPECT_NE(prompts.front(), "Done") << "a stopped run is not done";
}

TEST_F(TemplateCreatorDlgTest, TheTabsWaitForATemplateAndSelectByThirds) {
    // Without a template a click on a tab changes nothing.
    ClickTab(CEditPanelTabView::kTextPanel);
    EXPECT_EQ(creator_.GetPanel(), CEditPanelTabView::kPhotosPanel) << "no template yet";
    CreateFrom(WriteMovie("Balloons.swf", 1));
    // The creator starts on Photos, so this order makes every click a real change and returns to
    // Photos at the end.
    for (const int32_t panel : {CEditPanelTabView::kAccessoriesPanel, CEditPanelTabView::kTextPanel,
                                CEditPanelTabView::kPhotosPanel}) {
        ClickTab(panel);
        EXPECT_EQ(creator_.GetPanel(), panel);
        // The dialog and its tab strip each report a panel, and the two must agree.
        EXPECT_EQ(creator_.GetPanelTabs()->GetPanel(), panel);
    }
}

TEST_F(TemplateCreatorDlgTest, MusicPackOpensTheMusicPackerWithItsChooserFirst) {
    bool chooserFirst = false;
    test::WhenModalOpens([&chooserFirst](QWidget& chooser) {
        chooserFirst = qobject_cast<QFileDialog*>(&chooser) != nullptr;
        static_cast<QDialog&>(chooser).reject();
        // Registered while the chooser is closing, so it is ready when the packer opens next.
        test::WhenModalOpens([](QWidget& packer) { static_cast<QDialog&>(packer).reject(); });
    });
    Click(CTemplateCreatorDlg::kMusicPackId);
    EXPECT_TRUE(chooserFirst);
    // Both modals must be gone, or the packer would still block the creator.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TemplateCreatorDlgTest, ExitKeepsWhatWasTypedAndCloses) {
    CreateFrom(WriteMovie("Balloons.swf", 1));
    // Set without ApplyAndUpdate, so the title can reach the template only through Exit.
    creator_.SetDlgItemText(CTemplateCreatorDlg::kCardTitleId, "Balloon party");
    Click(CTemplateCreatorDlg::kExitId);
    EXPECT_EQ(made_.GetName(), "Balloon party");
    EXPECT_FALSE(creator_.isVisible());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(TemplateCreatorDlgTest, ClipPackRunsTheAutomaticClipPackingInBusyMode) {
    const fs::path source = environment_.Root() / "Clipart_Source-Download";
    test::WriteTestClip(source / "Animals", "Cow", true);
    test::AnswerChooser(source);
    Click(CTemplateCreatorDlg::kClipPackId);
    // The output folder is the source folder's name without "_Source", and the subfolder Animals
    // is kept.
    EXPECT_TRUE(fs::exists(environment_.Root() / "Clipart-Download" / "Animals" / "Cow.qvc"));
    EXPECT_FALSE(creator_.IsBusy());
    EXPECT_FALSE(creator_.GetDlgItem(kBusyCancelButtonId)->isVisible());
}

TEST_F(TemplateCreatorDlgTest, OnlyThePhotosPanelShowsAtFirstAndCategoriesAreSorted) {
    CreateFrom(WriteMovie("Balloons.swf", 2));
    for (int32_t id : {CTemplateCreatorDlg::kImageListId, CTemplateCreatorDlg::kReplaceableId,
                       CTemplateCreatorDlg::kBackgroundColorId}) {
        EXPECT_TRUE(creator_.GetDlgItem(id)->isVisible()) << id;
    }
    for (int32_t id : {CTemplateCreatorDlg::kTextListId, CTemplateCreatorDlg::kInitialTextId,
                       CTemplateCreatorDlg::kAttributeListId, CTemplateCreatorDlg::kAddItemId}) {
        EXPECT_FALSE(creator_.GetDlgItem(id)->isVisible()) << id;
    }
    auto* categories = qobject_cast<QComboBox*>(creator_.GetDlgItem(CTemplateCreatorDlg::kCategoryId));
    // The three folders made in SetUp; a nested one is listed by its path with a slash.
    ASSERT_EQ(categories->count(), 3);
    EXPECT_EQ(categories->itemText(0), "Birthday");
    EXPECT_EQ(categories->itemText(1), "Events");
    EXPECT_EQ(categories->itemText(2), "Events/Wedding");
}

TEST_F(TemplateCreatorDlgTest, TheImageNameEndsTwentyPixelsFromTheRightAtAnySize) {
    for (const QSize size : {QSize(750, 630), QSize(1000, 700)}) {
        creator_.resize(size);
        // Lets pending resize and layout events run before positions are read.
        QApplication::processEvents();
        const QWidget* name = creator_.GetDlgItem(CTemplateCreatorDlg::kImageNameId);
        // Qt's right() is the last pixel inside the widget, so 1 is added to get the edge: at a
        // width of 750 the name ends at 730.
        EXPECT_EQ(name->geometry().right() + 1, size.width() - 20) << size.width();
        const QWidget* list = creator_.GetDlgItem(CTemplateCreatorDlg::kImageListId);
        EXPECT_EQ(list->geometry().bottom() + 1, size.height() - 20);
        const QWidget* panel = creator_.GetDlgItem(CTemplateCreatorDlg::kPanelFrameId);
        EXPECT_EQ(panel->geometry().right() + 1, size.width() - 10);
        EXPECT_EQ(panel->geometry().bottom() + 1, size.height() - 15);
    }
}

TEST_F(TemplateCreatorDlgTest, AttributeChoicesAreRenamedInPlaceAndTheLastOneDeleted) {
    CreateFrom(WriteMovie("Balloons.swf", 1));
    ClickTab(CEditPanelTabView::kAccessoriesPanel);
    AddChoice("Red hat", "red", {});
    // The new text goes to the current choice; the count of 1 below shows that it was renamed and
    // not added a second time.
    Type(CTemplateCreatorDlg::kItemTextId, "Crimson hat");
    auto* items = qobject_cast<QComboBox*>(creator_.GetDlgItem(CTemplateCreatorDlg::kAttributeItemsId));
    ASSERT_EQ(items->count(), 1);
    EXPECT_EQ(items->currentText(), "Crimson hat");
    Click(CTemplateCreatorDlg::kDeleteItemId);
    EXPECT_EQ(items->count(), 0);
    // With the list empty the edit index is 0, not -1, so it does not point at an existing choice.
    EXPECT_EQ(made_.GetPictureList(0)->GetEditIndex(), 0);
    EXPECT_FALSE(creator_.GetDlgItem(CTemplateCreatorDlg::kDeleteItemId)->isEnabled());
}

}  // namespace
}  // namespace tarveny
