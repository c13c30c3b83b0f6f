// Every list and the folder tree as a user of a Linux desktop drives them: the wheel (a
// mouse's notches and a touchpad's pixels) scrolls, Tab reaches them, and the keys move
// the selection with the view following; Enter and Delete reach the page where the list has
// those commands.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/picture/picture.h"
#include "show/template/photo_slot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/folders/folder_test_tree.h"
#include "tests/ui/lists/list_loading.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/lists/disc_show_list_ctrl.h"
#include "ui/lists/effect_photo_strip.h"
#include "ui/lists/face_list_ctrl.h"
#include "ui/lists/item_pick_list.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/picker_grid.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// The page every list sits on: it offers the services the lists call and records them.
class ListInputPage final : public CAppDialog, public test::RecordingPageServices, public ItemChooser {
public:
    // Large enough to hold any list placed at (10, 10), the biggest being 420 × 260.
    ListInputPage() : CAppDialog(kDialogBuiltInCode, nullptr) { resize(700, 500); }
    void OnItemDoubleClicked(CThumbItemBase* /*item*/) override { calls.push_back("OnItemDoubleClicked"); }
    // Calls are kept as text in the order they arrive, with the id but without the code; the
    // expected calls in the table below have to match this spelling.
    void OnCommand(int32_t id, int32_t /*code*/) override { calls.push_back("OnCommand " + std::to_string(id)); }
    void ChooseIndex(int32_t index) override { calls.push_back("ChooseIndex " + std::to_string(index)); }
};

// A list (or the tree) on its page, and how it tells its selection.
struct ListUnderTest {
    // The page is made first because the makers pass it to the list both for its services and as
    // its parent widget.
    std::unique_ptr<ListInputPage> page = std::make_unique<ListInputPage>();
    // Not owned here: the list goes with its parent, the page.
    QAbstractScrollArea* view = nullptr;
    // Asked again after each key. It gives an index, 0 for the first item; where nothing is
    // selected, the strip and the tree answer -1.
    std::function<int()> selected;
    // A horizontal strip scrolls sideways.
    bool horizontal = false;
    // What Enter and Delete tell the page; empty where the list has no such command.
    std::string enterCall;
    std::string deleteCall;
    // Whether what the list shows has all been read; null: at once.
    std::function<bool()> ready;
    // Kept alive for the list's items.
    std::vector<std::unique_ptr<PhotoSlot>> photoSlots;
};

// Enough items to overflow the views used here. SetUp waits for a scroll range above 0, so with
// too few items it would time out.
constexpr int kItems = 40;

// Files of the list's items that hold no picture: each item is read at once and failed.
std::string NoShowFile(const test::TempFolder& temp, int index) {
    const std::string path = temp.File("item" + std::to_string(index) + ".qvm");
    test::WriteTestFile(path, std::string("no show"));
    return path;
}

// Returns the list with its own type, so that a maker can go on to call the Add method of that
// class, while the tests see only the scroll area.
template <class List>
List* Place(ListUnderTest& probe, List* list, int width = 420, int height = 260) {
    list->setGeometry(10, 10, width, height);
    probe.view = list;
    return list;
}

// Reads the items on the calling thread, so that the tests needn't wait for a loader before the
// list reacts to its keys.
void LoadAll(CThumbListCtrl& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->Load();
    }
}

// The pointer is captured, not the index, so each call sees the selection of that moment. The
// function must not be called after the page is gone.
std::function<int()> FirstSelected(const CThumbListCtrl* list) {
    return [list] { return list->GetFirstSelectedIndex(); };
}

void AddSlots(ListUnderTest& probe, const std::function<void(PhotoSlot&)>& add) {
    for (int i = 0; i < kItems; ++i) {
        // Each slot has an allocation of its own: the list is given a reference to it, and that
        // must not move when the vector grows.
        probe.photoSlots.push_back(std::make_unique<PhotoSlot>(nullptr));
        Picture photo;
        photo.CreateBlank(80, 60);
        probe.photoSlots.back()->SetEditedPhoto(photo);
        add(*probe.photoSlots.back());
    }
}

// The table holds functions rather than finished lists because widgets can't be made before the
// QApplication exists, and the table is built at program start. SetUp calls the function, once for
// every test.
struct ListInputCase {
    const char* name;
    std::function<void(ListUnderTest&, const test::TempFolder&)> make;
};

// To cover another list, add an entry that places it, fills it with kItems items and sets
// `selected`; the calls, `horizontal` and `ready` are needed only where they differ from their
// defaults. The test names are made from the first field, so it must stay unique.
const ListInputCase kListInputCases[] = {
    {"show list",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         auto* list = Place(probe, new CShowListCtrl(probe.page.get(), true, false, false, false, probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             list->AddShow(NoShowFile(temp, i), false, false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
         probe.enterCall = "PlaySelectedShow";
         probe.deleteCall = "DeleteSelectedShow";
     }},
    {"disc show list",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         auto* list = Place(probe, new CDiscShowListCtrl(probe.page.get(), true, false, probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             list->AddShow(NoShowFile(temp, i), false, false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
         // Enter is recognised by the question the list puts to the page, CanAddShow.
         probe.enterCall = "CanAddShow";
     }},
    {"name list",
     [](ListUnderTest& probe, const test::TempFolder&) {
         auto* list = Place(probe, new CNameListCtrl(probe.page.get(), true, 129, probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             // The paths are only names here: no such folders are created. The first one starts
             // out selected.
             list->AddName("/shows/Folder " + std::to_string(i), i == 0);
         }
         probe.selected = [list] { return list->GetSelectedIndex(); };
         probe.enterCall = "OnItemDoubleClicked";
     }},
    {"template list",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         auto* list = Place(probe, new CTemplateListCtrl(probe.page.get(), probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             // The template files are named but not written; the keys need items to move over, not
             // their pictures.
             list->AddTemplate(temp.File("template" + std::to_string(i) + ".afc"), false, false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
         probe.enterCall = "SelectTemplate";
         probe.deleteCall = "DeleteTemplate";
     }},
    {"picture list",
     [](ListUnderTest& probe, const test::TempFolder&) {
         auto* list = Place(probe, new CPictureListCtrl(probe.page.get(), probe.page.get()));
         ThumbListUpdate update(*list);
         Picture picture;
         picture.CreateBlank(90, 60);
         for (int i = 0; i < kItems; ++i) {
             // The picture is passed in memory, so there is no file and no LoadAll.
             list->AddPicture(picture, false, false, true);
         }
         probe.selected = FirstSelected(list);
     }},
    {"face list",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         auto* list = Place(probe, new CFaceListCtrl(probe.page.get(), probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             list->AddItem(NoShowFile(temp, i), false, false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
         probe.enterCall = "OnCommand 1";
     }},
    {"item pick list",
     [](ListUnderTest& probe, const test::TempFolder&) {
         auto* list = Place(probe, new CItemPickList(probe.page.get(), probe.page.get()));
         ThumbListUpdate update(*list);
         Picture picture;
         picture.CreateBlank(90, 60);
         for (int i = 0; i < kItems; ++i) {
             list->AddPicture(picture, false);
         }
         probe.selected = FirstSelected(list);
         // Written without an index: the test strips the 0 from the recorded call before it
         // compares.
         probe.enterCall = "ChooseIndex";
     }},
    {"picker grid",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         auto* list = Place(probe, new CPickerGrid(probe.page.get(), true, probe.page.get()));
         ThumbListUpdate update(*list);
         for (int i = 0; i < kItems; ++i) {
             list->AddPackage(NoShowFile(temp, i), false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
     }},
    {"clip-art list",
     [](ListUnderTest& probe, const test::TempFolder&) {
         auto* list = Place(probe, new CClipartListCtrl(probe.page.get(), true, probe.page.get()));
         ThumbListUpdate update(*list);
         // One JPEG in memory serves all 40 entries.
         const std::vector<uint8_t> jpeg = test::MakeTestJpeg(40, 30);
         for (int i = 0; i < kItems; ++i) {
             list->AddEntry(jpeg, false, false);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
     }},
    {"photo browse list",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         // The number is the most photos that may be chosen; kItems means the limit is not reached
         // here. The Ctrl+A test below passes 3 to see it work.
         auto* list = Place(probe, new CPhotoBrowseList(probe.page.get(), kItems, probe.page.get()));
         ThumbListUpdate update(*list);
         const std::vector<uint8_t> jpeg = test::MakeTestJpeg(64, 48);
         for (int i = 0; i < kItems; ++i) {
             const std::string path = temp.File("photo" + std::to_string(i) + ".jpg");
             test::WriteTestFile(path, jpeg);
             list->AddPhoto(path);
         }
         LoadAll(*list);
         probe.selected = FirstSelected(list);
         probe.enterCall = "OnCommand 1";
     }},
    {"photo strip",
     [](ListUnderTest& probe, const test::TempFolder&) {
         auto* list = Place(probe, new CPhotoLView(probe.page.get(), PhotoStripOptions::CollectPhotos(), probe.page.get()));
         ThumbListUpdate update(*list);
         AddSlots(probe, [list](PhotoSlot& slot) { list->AddItem(slot, nullptr, false, false); });
         LoadAll(*list);
         // A photo the strip's keys reach is marked, as a click marks it.
         probe.selected = [list] {
             for (int i = 0; i < list->GetCount(); ++i) {
                 if (list->GetItem(i)->IsMarked()) {
                     return i;
                 }
             }
             return -1;
         };
     }},
    {"effect photo strip",
     [](ListUnderTest& probe, const test::TempFolder&) {
         // 74 pixels leave the strip a single row, so it scrolls along its width and the tests use
         // Left and Right in place of Up and Down.
         auto* list = Place(probe, new CEffectPhotoStrip(probe.page.get(), probe.page.get()), 420, 74);
         ThumbListUpdate update(*list);
         AddSlots(probe, [list](PhotoSlot& slot) { list->AddPhoto(slot, nullptr, false, false); });
         // Needed for the keys to choose anything: the strip passes on only photos that are
         // loaded.
         LoadAll(*list);
         probe.horizontal = true;
         // The page makes a chosen photo its current one: the strip only reports it.
         probe.selected = [list] { return list->currentIndex().row(); };
     }},
    {"folder tree",
     [](ListUnderTest& probe, const test::TempFolder& temp) {
         const test::TestHome home = test::MakeTestHome(temp);
         for (int i = 0; i < kItems; ++i) {
             // Numbers from 100 to 139 all have three digits, so sorting by name keeps them in
             // numeric order. The folders have to exist before the tree starts to read.
             std::filesystem::create_directories(home.pictures + "/Album " + std::to_string(100 + i));
         }
         auto* tree = Place(probe, new CShellFolderTree(probe.page.get(), probe.page.get()), 300, 200);
         tree->BuildRoots(home.places);
         tree->SelectPath(home.pictures, true);
         // True once the selected pictures folder has been listed; before that its albums are not
         // in the tree and there may be nothing to scroll.
         probe.ready = [tree] { return tree->IsListed(tree->currentIndex()); };
         probe.selected = [tree] {
             int row = 0;
             // A row number in a tree counts only within its parent, so the position is found by
             // walking up the visible rows: with two rows above the current one the answer is 2.
             // With no current row the walk ends at once and the result is -1.
             for (QModelIndex at = tree->indexAbove(tree->currentIndex()); at.isValid(); at = tree->indexAbove(at)) {
                 ++row;
             }
             return tree->currentIndex().isValid() ? row : -1;
         };
     }},
};

// GoogleTest finds this by the type's namespace and prints the list's name for a failed case
// instead of the raw bytes of the struct.
void PrintTo(const ListInputCase& listCase, std::ostream* out) { *out << listCase.name; }

// list_ belongs to this class and temp_ to its base, so the page and its list are destroyed before
// the folder holding their files.
class ListInputTest : public test::TempFolderTest, public ::testing::WithParamInterface<ListInputCase> {
protected:
    // The page has to be shown before the wait, since the scroll range comes from the layout. If
    // the wait fails, the fatal assertion in SetUp keeps the test body from running.
    void SetUp() override {
        GetParam().make(list_, temp_);
        list_.page->show();
        // The folder tree reads its folders on a thread of its own; the view lays them out
        // once they came.
        ASSERT_TRUE(test::WaitUntil([this] { return (!list_.ready || list_.ready()) && Bar().maximum() > 0; }));
    }
    QScrollBar& Bar() { return *(list_.horizontal ? list_.view->horizontalScrollBar() : list_.view->verticalScrollBar()); }
    // `angle` is in eighths of a degree, 120 to a mouse notch; `pixels` is what a touchpad adds
    // and is null for a plain wheel. The event goes to the viewport, where a scroll area receives
    // its wheel events, with the pointer in the middle.
    void Wheel(QPoint pixels, QPoint angle) {
        QWidget* viewport = list_.view->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // Whether the current item lies wholly in sight along the scrolling axis.
    bool ShowsCurrent() {
        auto* items = qobject_cast<QAbstractItemView*>(list_.view);
        // A view without a current item counts as not showing it, so the tests can't pass with
        // nothing selected.
        if (items == nullptr || !items->currentIndex().isValid()) {
            return false;
        }
        // visualRect is given in viewport coordinates, hence the comparison with the viewport's
        // own rectangle. Only the scrolling axis is compared.
        const QRect item = items->visualRect(items->currentIndex());
        const QRect view = items->viewport()->rect();
        return list_.horizontal ? item.left() >= view.left() && item.right() <= view.right()
                                : item.top() >= view.top() && item.bottom() <= view.bottom();
    }
    // sendEvent returns after the key has been handled, so the result can be checked on the next
    // line. Only the press is sent, straight to the list, without going through the window system.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(list_.view, &press);
    }

    ListUnderTest list_;
};

TEST_P(ListInputTest, TheWheelScrollsByNotchesAndByPixels) {
    ASSERT_GT(Bar().maximum(), 0) << "the content is taller (wider) than the view";
    const int start = Bar().value();
    Wheel({}, list_.horizontal ? QPoint(-120, 0) : QPoint(0, -120));
    const int afterNotch = Bar().value();
    EXPECT_GT(afterNotch, start) << "a notch down scrolls down";
    // The event carries both values, as a touchpad's does. Exactly 30 more shows that the pixels
    // were used and not the half notch of the angle; it also needs at least 30 pixels of room left
    // below.
    Wheel(list_.horizontal ? QPoint(-30, 0) : QPoint(0, -30), list_.horizontal ? QPoint(-60, 0) : QPoint(0, -60));
    EXPECT_EQ(Bar().value(), afterNotch + 30) << "a touchpad scrolls by its pixels";
    // 1200 is ten notches up, far beyond the way scrolled so far, so the bar has to stop at 0.
    Wheel({}, list_.horizontal ? QPoint(1200, 0) : QPoint(0, 1200));
    EXPECT_EQ(Bar().value(), 0) << "up to the top, not beyond";
}

TEST_P(ListInputTest, TabReachesTheList) {
    // Compared under the mask because policies such as StrongFocus contain the TabFocus bit along
    // with others.
    EXPECT_TRUE((list_.view->focusPolicy() & Qt::TabFocus) == Qt::TabFocus);
}

TEST_P(ListInputTest, TheKeysMoveTheSelectionAndTheViewFollows) {
    list_.view->setFocus();
    Key(Qt::Key_Home);
    EXPECT_EQ(list_.selected(), 0);
    EXPECT_EQ(Bar().value(), 0);
    Key(Qt::Key_End);
    const int last = list_.selected();
    EXPECT_GT(last, 0) << "End goes to the last item";
    // Compared loosely, since where exactly the view stops depends on the layout of each list;
    // ShowsCurrent then makes sure of the item itself.
    EXPECT_GT(Bar().value(), Bar().maximum() / 2) << "the view follows";
    EXPECT_TRUE(ShowsCurrent()) << "and shows it";
    Key(list_.horizontal ? Qt::Key_Left : Qt::Key_Up);
    // Not last - 1: in a list with several columns Up goes back a whole row.
    EXPECT_LT(list_.selected(), last);
    EXPECT_GE(list_.selected(), 0);
    Key(Qt::Key_Home);
    // Home comes first so that Page Down starts from item 0 with the whole content ahead of it.
    Key(Qt::Key_PageDown);
    EXPECT_GT(list_.selected(), 0) << "Page Down moves on";
    EXPECT_TRUE(ShowsCurrent());
    Key(list_.horizontal ? Qt::Key_Right : Qt::Key_Down);
    EXPECT_GT(list_.selected(), 0);
}

TEST_P(ListInputTest, EnterAndDeleteReachThePageWhereTheListHasThem) {
    list_.view->setFocus();
    Key(Qt::Key_Home);
    // Drops what filling the list and the Home key told the page, so that only Enter and Delete
    // are compared.
    list_.page->calls.clear();
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);
    std::vector<std::string> expected;
    // Enter is pressed before Delete, so its call comes first. A list with neither expects an
    // empty result.
    for (const std::string& call : {list_.enterCall, list_.deleteCall}) {
        if (!call.empty()) {
            expected.push_back(call);
        }
    }
    std::vector<std::string> calls = list_.page->calls;
    // Choosing by the keys may tell the page of the choice on its way.
    std::erase_if(calls, [&expected](const std::string& call) {
        // Calls other than the expected ones are dropped, so an empty field in the table means
        // that no call is required. "ChooseIndex 0" is kept although the table spells it without
        // its index; Home has made item 0 the current one.
        return std::find(expected.begin(), expected.end(), call) == expected.end() && call != "ChooseIndex 0";
    });
    for (std::string& call : calls) {
        call = call == "ChooseIndex 0" ? "ChooseIndex" : call;
    }
    EXPECT_EQ(calls, expected);
}

// Test names may hold only letters, digits and underscores, so "clip-art list" becomes
// "clip_art_list". The cast is there because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Lists, ListInputTest, ::testing::ValuesIn(kListInputCases),
                         [](const ::testing::TestParamInfo<ListInputCase>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(ListSelectAllTest, CtrlASelectsEveryItemOfAMultiSelectionList) {
    test::TempFolder temp;
    ListInputPage page;
    // At most 3 photos may be chosen, while 5 are added below, so Ctrl+A has to stop at the limit.
    CPhotoBrowseList browse(&page, 3, &page);
    browse.setGeometry(0, 0, 400, 300);
    CPhotoLView strip(&page, PhotoStripOptions::CollectPhotos(), &page);
    strip.setGeometry(0, 0, 400, 300);
    std::vector<std::unique_ptr<PhotoSlot>> photoSlots;
    {
        ThumbListUpdate browseUpdate(browse);
        ThumbListUpdate stripUpdate(strip);
        const std::vector<uint8_t> jpeg = test::MakeTestJpeg(64, 48);
        for (int i = 0; i < 5; ++i) {
            const std::string path = temp.File("photo" + std::to_string(i) + ".jpg");
            test::WriteTestFile(path, jpeg);
            browse.AddPhoto(path);
            photoSlots.push_back(std::make_unique<PhotoSlot>(nullptr));
            // Only the first photo starts out marked; the other four marks have to come from
            // Ctrl+A.
            strip.AddItem(*photoSlots.back(), nullptr, i == 0, false);
        }
    }
    LoadAll(browse);
    for (QAbstractScrollArea* view : std::initializer_list<QAbstractScrollArea*>{&browse, &strip}) {
        // A fresh event for each view, as handling one changes its accepted state.
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(view, &selectAll);
    }
    EXPECT_EQ(browse.GetSelectedCount(), 3) << "as many as may be chosen";
    EXPECT_EQ(strip.GetMarkedCount(), 5) << "every photo of the strip is marked";
    CNameListCtrl names(&page, false, 129, &page);
    {
        ThumbListUpdate update(names);
        names.AddName("/a", true);
        names.AddName("/b", false);
    }
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(&names, &selectAll);
    // /a was added selected and /b not, so the count was 1 before the key and must still be 1
    // after it.
    EXPECT_EQ(names.GetSelectedCount(), 1) << "a list of one choice keeps one";
}

}  // namespace
}  // namespace tarveny
