// The decorate page's gallery on its own: hovering, the hint, presses with and without
// photos, drags of single decorations and clicks on packages, reported to an owner that
// records them.
#include "editing/decoration_gallery.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMenu>
#include <QMimeData>

#include <filesystem>

#include "core/files/program_folders.h"
#include "platform/bundle_resources.h"
#include "platform/folders.h"
#include "show/template/decoration_item.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_sound_files.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/lists/clipart_thumb_item.h"

namespace tarveny {
namespace {

// One object plays both roles the gallery needs, the dialog around it and the owner it reports to.
// Each override appends one line to a shared list, so a test can check what was called, with which
// values and in what order, by comparing strings.
class RecordingGalleryOwner final : public CAppDialog, public DecorationGalleryOwner {
public:
    RecordingGalleryOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}

    void DropDecoration(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex) override {
        // The stem drops the folder and the extension, so a drop of ".../Facial Fun/Crown.kvc" at
        // 200,50 with entry -1 is recorded as "drop 200,50 Crown -1".
        calls.push_back("drop " + std::to_string(screenX) + "," + std::to_string(screenY) + " " +
                        std::filesystem::path(item->GetPath()).stem().string() + " " + std::to_string(entryIndex));
    }
    void OnZoomReset() override { calls.push_back("zoom reset"); }
    void FillGallery() override { calls.push_back("fill gallery"); }
    // The rectangle and the two doubles are left out of the record, so a comparison with calls
    // says nothing about them.
    void InsertDecorationAt(CThumbItemBase* item, const PixelRect&, int32_t entryIndex, double, double) override {
        calls.push_back("insert " + std::filesystem::path(item->GetPath()).stem().string() + " " +
                        std::to_string(entryIndex));
    }

    std::vector<std::string> calls;
};

// Every test starts with Crown at index 0 and Glasses at index 1. The tests rely on that order,
// because a press on Crown starts a drag while a press on Glasses is answered as a package.
class DecorationGalleryTest : public test::EnvironmentTest {
protected:
    DecorationGalleryTest() {
        EXPECT_TRUE(SeedProgramFolder());
        owner_.resize(300, 600);
        gallery_ = new CDecorationGallery(&owner_, &owner_);
        gallery_->setGeometry(10, 10, 150, 560);
        {
            // The inner block ends the update object's life before any test asks the gallery for
            // cell positions.
            ThumbListUpdate update(*gallery_);
            for (const char* name : {"Crown", "Glasses"}) {
                gallery_->AddItem(GetClipArtFolder() + "/Facial Fun/" + name + ".kvc", false, false)->Load();
            }
        }
    }
    // The cell's rectangle is asked for on each call, so the point fits the items present at that
    // moment. Thirty pixels in from the corner keeps it off the cell's edge.
    QPoint CellPoint(int index) {
        const PixelRect cell = gallery_->CellRect(index);
        return {cell.left + 30, cell.top + 30};
    }

    RecordingGalleryOwner owner_;
    CDecorationGallery* gallery_;
};

TEST_F(DecorationGalleryTest, HoverSelectsTheItemAndTheHintNamesTheDrag) {
    test::SendMouse(*gallery_, QEvent::MouseMove, CellPoint(1), Qt::NoButton);
    EXPECT_TRUE(gallery_->IsSelected(1));
    EXPECT_FALSE(gallery_->IsSelected(0));
    const QPoint over = CellPoint(1);
    PixelRect zone;
    EXPECT_EQ(gallery_->TipAt({over.x(), over.y()}, &zone), "Drag to insert");
    // The gallery is 560 pixels high, so a y of 590 lies below it and the hover selection has to
    // go.
    test::SendMouse(*gallery_, QEvent::MouseMove, {5, 590}, Qt::NoButton);
    EXPECT_EQ(gallery_->GetSelectedCount(), 0);
}

TEST_F(DecorationGalleryTest, ADragOfASingleDecorationEndsInADropAtTheScreenPoint) {
    // As a local variable the movie is destroyed before owner_, a member of the fixture. It leaves
    // its parent then, so the parent does not delete it a second time.
    QWidget movie(&owner_);
    movie.setGeometry(170, 10, 120, 120);
    CDragGridCtrl::AcceptDropsOn(movie);
    test::SendMouse(*gallery_, QEvent::MouseButtonPress, CellPoint(0), Qt::LeftButton);
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"zoom reset"});
    EXPECT_EQ(gallery_->GetPressedIndex(), 0) << "the drag starts at the first move";
    // No mouse move is sent, so the drag is put together by hand: the data for row 0 is delivered
    // straight to the movie widget.
    const std::unique_ptr<QMimeData> rows(gallery_->MakeRowsData({0}));
    const QPoint onMovie(30, 40);
    ASSERT_TRUE(test::SendDrag(movie, *rows, onMovie, true));
    // The movie stands at 170,10 in the owner, so 30,40 on it is 200,50 in the owner; mapToGlobal
    // then adds the owner's place on the screen.
    const QPoint screen = movie.mapToGlobal(onMovie);
    // Only the last entry is compared, because the press has already left "zoom reset" in the
    // list.
    EXPECT_EQ(owner_.calls.back(),
              "drop " + std::to_string(screen.x()) + "," + std::to_string(screen.y()) + " Crown -1");
}

TEST_F(DecorationGalleryTest, APressOnAPackageAsksThePageToInsertFromIt) {
    test::SendMouse(*gallery_, QEvent::MouseButtonPress, CellPoint(1), Qt::LeftButton);
    // Comparing the whole list also shows that, unlike the press on Crown, this one reports no
    // zoom reset.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"insert Glasses -1"});
    EXPECT_EQ(gallery_->GetPressedIndex(), -1) << "a package is not dragged";
}

TEST_F(DecorationGalleryTest, WithoutPhotosPressesDoNothingButHoverStillHints) {
    gallery_->SetHasPhotos(false);
    test::SendMouse(*gallery_, QEvent::MouseButtonPress, CellPoint(0), Qt::LeftButton);
    EXPECT_EQ(gallery_->GetPressedIndex(), -1);
    EXPECT_TRUE(owner_.calls.empty());
    const QPoint over = CellPoint(0);
    PixelRect zone;
    EXPECT_EQ(gallery_->TipAt({over.x(), over.y()}, &zone), "Drag to insert");
    // Lacking photos and having inserting switched off are separate states: the first stops
    // presses but keeps the hint, the second also stops hover selection and empties the hint.
    gallery_->EnableInsert(false);
    test::SendMouse(*gallery_, QEvent::MouseMove, CellPoint(1), Qt::NoButton);
    EXPECT_FALSE(gallery_->IsSelected(1));
    EXPECT_EQ(gallery_->TipAt({over.x(), over.y()}, &zone), "") << "no hint while inserting is off";
}

// A recorded voice saved into "Record Your Voice" as the page saves one: the built-in
// voice record with a short tone as its voice.
std::string SaveGalleryTestVoice(const std::string& name) {
    std::vector<uint8_t> record;
    // The checks in this helper are EXPECT and not ASSERT, since gtest's ASSERT macros return
    // without a value and would not compile in a function that returns a string.
    EXPECT_TRUE(ReadBundleResource(373, record));
    const std::string recordPath = GetScratchFolder() + "/gallery voice.qvc";
    test::WriteTestFile(recordPath, record);
    const std::string wavPath = GetScratchFolder() + "/gallery voice.wav";
    // At two bytes a sample, 8820 bytes are 4410 samples, a tenth of a second at 44100 Hz.
    test::WriteWav(wavPath, 44100, 1, 16, std::vector<uint8_t>(8820, 0x10));
    DecorationItem voice(nullptr);
    EXPECT_TRUE(voice.LoadComponent(recordPath, 0));
    EXPECT_TRUE(voice.LoadVoiceFile(wavPath));
    EXPECT_TRUE(voice.SaveAsComponent({}, "Record Your Voice", name));
    return GetClipArtFolder() + "/Record Your Voice/" + name + ".kvc";
}

TEST_F(DecorationGalleryTest, OnlyARecordedVoiceOffersDeleteAndOnlyYesRemovesIt) {
    const std::string voice = SaveGalleryTestVoice("Hello");
    {
        ThumbListUpdate update(*gallery_);
        // The new items follow the fixture's two, so the voice is index 2, the sound 3 and the
        // bubble 4.
        gallery_->AddItem(voice, false, false)->Load();
        gallery_->AddItem(GetClipArtFolder() + "/Crowd Sound/Applause.kvc", false, false)->Load();
        gallery_->AddItem(GetClipArtFolder() + "/Speech Bubble/Speech.kvc", false, false)->Load();
    }
    std::vector<std::string> menuTexts;
    // The runner captures this by reference, so assigning it later changes what the next menu
    // returns: 1 picks Delete, 0 stands for a menu closed without a choice.
    int32_t choice = 1;
    gallery_->SetMenuRunner([&](QMenu& menu, QPoint) {
        for (const QAction* action : menu.actions()) {
            menuTexts.push_back(action->text().toStdString());
        }
        return choice;
    });
    // Clip-art, a package, a sound and a bubble get no menu.
    for (int index : {0, 1, 3, 4}) {
        test::SendRightClick(*gallery_, CellPoint(index));
    }
    EXPECT_TRUE(menuTexts.empty());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());

    environment_.Prompts().SetAnswer(PromptAnswer::No);
    test::SendRightClick(*gallery_, CellPoint(2));
    // The texts pile up with every menu that opens, so this exact comparison holds only after the
    // first one.
    EXPECT_EQ(menuTexts, std::vector<std::string>{"Delete"});
    EXPECT_TRUE(gallery_->IsSelected(2));
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{"Are you sure you want to delete this voice?"});
    EXPECT_TRUE(std::filesystem::exists(voice));
    EXPECT_TRUE(owner_.calls.empty());

    // The menu closed without a choice asks nothing.
    choice = 0;
    test::SendRightClick(*gallery_, CellPoint(2));
    // The prompts are counted from the start of the test, so the 1 is the question answered with
    // No above.
    EXPECT_EQ(environment_.Prompts().Texts().size(), 1u);

    choice = 1;
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    test::SendRightClick(*gallery_, CellPoint(2));
    EXPECT_FALSE(std::filesystem::exists(voice));
    // The refused and the abandoned deletion added nothing, so this single entry comes from the
    // confirmed one.
    EXPECT_EQ(owner_.calls, std::vector<std::string>{"fill gallery"});
}

TEST_F(DecorationGalleryTest, CaptionsSetTheRowGap) {
    EXPECT_TRUE(gallery_->HasCaptions());
    // Captions are on from the start and take 30 pixels of the gap: 35 with them, 5 without.
    EXPECT_EQ(gallery_->Cells().rowGap, 35);
    gallery_->ShowCaptions(false);
    EXPECT_FALSE(gallery_->HasCaptions());
    EXPECT_EQ(gallery_->Cells().rowGap, 5);
}


TEST_F(DecorationGalleryTest, TheWheelScrollsItAndTheKeysMoveTheSelection) {
    {
        ThumbListUpdate update(*gallery_);
        // With the fixture's two items this makes 22 cells, enough to overflow the 560 pixel
        // height.
        for (int i = 0; i < 20; ++i) {
            gallery_->AddItem(GetClipArtFolder() + "/Facial Fun/Crown.kvc", false, false)->Load();
        }
    }
    // The scroll range is worked out during layout, so the owner is shown and its pending events
    // are run before the maximum is read.
    owner_.show();
    QApplication::processEvents();
    QScrollBar& bar = *gallery_->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "more cells than the gallery shows";
    EXPECT_TRUE((gallery_->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) << "Tab reaches it";

    QWidget* viewport = gallery_->viewport();
    const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
    // Qt counts wheel turns in eighths of a degree, so 120 is one notch of 15 degrees, and the
    // minus sign turns it towards the user.
    QWheelEvent notch(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &notch);
    EXPECT_GT(bar.value(), 0) << "a notch down scrolls down";

    gallery_->setFocus();
    // The order matters: Home fixes the selection at 0 wherever it was, Down then steps from 0 to
    // 1, and End goes to index 21, the last of 22.
    for (const auto& [key, selected] : {std::pair{Qt::Key_Home, 0}, std::pair{Qt::Key_Down, 1},
                                        std::pair{Qt::Key_End, gallery_->GetCount() - 1}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(gallery_, &press);
        EXPECT_EQ(gallery_->GetFirstSelectedIndex(), selected) << key;
    }
    const QRect last = gallery_->visualRect(gallery_->currentIndex());
    EXPECT_GT(bar.value(), bar.maximum() / 2);
    EXPECT_TRUE(viewport->rect().contains(last)) << "End shows the last cell whole";
}

}  // namespace
}  // namespace tarveny
