// The face picker, the item picker and the picture list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "core/files/program_folders.h"
#include "show/template/captioned_picture.h"
#include "show/template/picture_list_item.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/list_loading.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/lists/face_list_ctrl.h"
#include "ui/lists/face_picker_dlg.h"
#include "ui/lists/item_picker_dlg.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/mfc/cdialog.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

void RunLoaderUntilQuiet(CThumbListCtrl& list) {
    EXPECT_TRUE(test::LoadShownItems(list));
}

// The picker reads the program's own face library folder and takes no path, so the fixture creates
// that folder before a test and removes it with its contents afterwards. Faces left behind would
// change the counts of the next test.
class FacePickerTest : public ::testing::Test {
protected:
    FacePickerTest() { std::filesystem::create_directories(Library()); }
    ~FacePickerTest() override { std::filesystem::remove_all(Library()); }
    static std::string Library() { return GetFaceLibraryFolder(); }
    // An unreadable face has a proper .jpg name but plain text inside: it gets into the list by
    // its name and fails when its picture is read.
    static void AddFace(const std::string& name, bool readable) {
        const std::string path = Library() + "/" + name;
        if (readable) {
            test::WriteTestFile(path, test::MakeTestJpeg(90, 70));
        } else {
            test::WriteTestFile(path, std::string("not a face"));
        }
    }
};

TEST_F(FacePickerTest, AnEmptyLibraryDisablesChoose) {
    CFacePickerDlg picker(nullptr);
    picker.EnsureInitialized();
    EXPECT_EQ(picker.GetFaceList()->GetCount(), 0);
    EXPECT_FALSE(picker.GetDlgItem(IDOK)->isEnabled());
}

TEST_F(FacePickerTest, TheFirstFaceIsSelectedAndAnUnreadableOneDoesNotStopTheOthers) {
    // The leading letters fix the sorted order and put the unreadable face first, where a loader
    // that gave up on an error would leave the other two unloaded. notes.txt isn't counted, while
    // .JPG is.
    AddFace("a broken.jpg", false);
    AddFace("b smile.JPG", true);
    AddFace("c wink.jpg", true);
    test::WriteTestFile(Library() + "/notes.txt", std::string("no face"));
    CFacePickerDlg picker(nullptr);
    picker.EnsureInitialized();
    CFaceListCtrl& list = *picker.GetFaceList();
    // Holds the background loading while the count, the selection and the button are checked, so
    // these are shown not to depend on loaded pictures.
    picker.GetFaceList()->PauseLoading();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_TRUE(picker.GetDlgItem(IDOK)->isEnabled());
    RunLoaderUntilQuiet(list);
    for (int i = 0; i < 3; ++i) {
        // Loaded means that reading was tried, not that it worked: the broken face counts too.
        EXPECT_TRUE(list.GetItem(i)->IsLoaded()) << i;
    }
    picker.OnCommand(IDOK, 0);
    // The first face is still the selected one, and its path is returned although its picture
    // can't be read.
    EXPECT_EQ(picker.GetResultPath(), Library() + "/a broken.jpg");
}

TEST_F(FacePickerTest, TabEnterAndEsc) {
    AddFace("smile.jpg", true);
    CFacePickerDlg picker(nullptr);
    picker.EnsureInitialized();
    picker.show();
    QApplication::setActiveWindow(&picker);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    picker.GetFaceList()->setFocus();
    std::vector<int32_t> ids;
    // The control is noted before Tab is sent, so the list shows the starting control 1283, then
    // OK, then Cancel. The third Tab moves the focus on from Cancel.
    for (int step = 0; step < 3; ++step) {
        QWidget* focus = QApplication::focusWidget();
        // Minus one marks a step without focus, so the comparison below reports it and no null
        // pointer is followed.
        ids.push_back(focus == nullptr ? -1 : ControlIdOf(*focus));
        QTest::keyClick(focus != nullptr ? focus : &picker, Qt::Key_Tab);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1283, IDOK, IDCANCEL}));
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
    // Enter doesn't choose the face, even though one is selected and OK is enabled.
    EXPECT_TRUE(picker.isVisible());
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(picker.result(), IDCANCEL);
}

TEST(ItemPickerTest, AClickChoosesTheChoiceAndEndsThePopUp) {
    PictureListItem item(nullptr);
    for (int i = 0; i < 3; ++i) {
        auto choice = std::make_unique<CaptionedPicture>();
        // The widths are 60, 70 and 80, so the choices differ in shape.
        choice->GetPicture().CreateBlank(60 + 10 * i, 40);
        item.AddChoice(std::move(choice));
    }
    // The selected choice is neither the first nor the one clicked later, so the pop-up must take
    // 1 from the item and then report 2 from the click.
    item.SetSelectedIndex(1);
    CItemPickerDlg picker(nullptr, item, {30, 30, 30, 30});
    test::WhenModalOpens([](QWidget& modal) {
        auto& popup = static_cast<CItemPickerDlg&>(modal);
        CItemPickList& list = *popup.GetPickList();
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_TRUE(list.IsSelected(1));
        const PixelRect cell = list.CellRect(2);
        // One click is enough: it picks the choice and ends DoModal with IDOK, without a separate
        // button.
        test::SendClick(list, QPoint(cell.left + 40, cell.top + 40));
    });
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.GetChosenIndex(), 2);
}

TEST(ItemPickerTest, EscLeavesTheItemsChoice) {
    PictureListItem item(nullptr);
    item.AddChoice(std::make_unique<CaptionedPicture>());
    CItemPickerDlg picker(nullptr, item, {30, 30, 30, 30});
    test::WhenModalOpens([](QWidget& modal) { test::PressKey(modal, Qt::Key_Escape); });
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    // After Esc the chosen index is still the item's own, so a caller may read it without looking
    // at the result first.
    EXPECT_EQ(picker.GetChosenIndex(), item.GetSelectedIndex());
}

// Appends a word for each call, so the text holds the order as well as the number of calls.
class PictureListOwner final : public CAppDialog {
public:
    PictureListOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void Apply() override { calls += "apply "; }
    void UpdateControls() override { calls += "update "; }
    std::string calls;
};

TEST(PictureListTest, InnerBorderColours) {
    // Colours are numbers with blue in the high byte and red in the low one: red 254 ends up as
    // the FE at the end.
    EXPECT_EQ(PictureListBorderColor(0), 0xFFFFFEu);  // RGB(254,255,255)
    EXPECT_EQ(PictureListBorderColor(9), 0xFBF8F4u);  // RGB(244,248,251)
}

TEST(PictureListTest, ADisabledPictureIsFramedInTheListColourAndAClickTellsTheOwner) {
    PictureListOwner owner;
    CPictureListCtrl list(&owner, &owner);
    list.setGeometry(0, 0, 340, 200);
    Picture picture;
    picture.CreateBlank(80, 60);
    {
        // The update object lives in its own block, so the batch of additions is over before the
        // list is drawn below.
        ThumbListUpdate update(list);
        list.AddPicture(picture, false, false, true);
        // Differs from the first picture in the last flag alone, so a different frame colour comes
        // from that flag.
        list.AddPicture(picture, false, false, false);
    }
    const QImage image = list.grab().toImage();
    const PixelRect first = list.CellRect(0);
    const PixelRect second = list.CellRect(1);
    // The samples lie 2 pixels left of the cells and 30 down, on the frames. The first is white;
    // the second is 0xFBF8F3, which is red 243, green 248, blue 251.
    EXPECT_EQ(test::ColorAt(image, QPoint(first.left - 2, first.top + 30)), 0xFFFFFFu);
    EXPECT_EQ(test::ColorAt(image, QPoint(second.left - 2, second.top + 30)), 0xFBF8F3u);
    // The list's left edge has the colour PictureListBorderColor gives for 0.
    EXPECT_EQ(test::ColorAt(image, QPoint(0, 100)), 0xFFFFFEu);
    test::SendClick(list, QPoint(second.left + 10, second.top + 10));
    // The owner is told to apply before it updates its controls, and the disabled picture can
    // still be clicked and selected.
    EXPECT_EQ(owner.calls, "apply update ");
    EXPECT_TRUE(list.IsSelected(1));
}

}  // namespace
}  // namespace tarveny
