#include "ui/lists/photo_browse_list.h"

#include <gtest/gtest.h>

#include "platform/prompt_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/photo_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// The photo chooser's part: it scrolls the list when asked and counts what it heard.
class BrowseOwner final : public CAppDialog {
public:
    BrowseOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void OnListAutoScroll(QWidget* list, int32_t delta) override {
        deltas.push_back(delta);
        auto* browse = static_cast<CPhotoBrowseList*>(list);
        browse->SetVScrollPos(browse->GetVScrollPos() + delta);
    }
    void OnItemDoubleClicked(CThumbItemBase* item) override { doubleClicked = item; }
    void UpdateControls() override { ++updates; }

    std::vector<int32_t> deltas;
    CThumbItemBase* doubleClicked = nullptr;
    int updates = 0;
};

// 30 photos in a 330 × 300 list (three columns of 100 + 5); photo 4 cannot be read.
class PhotoBrowseListTest : public test::TempFolderTest {
protected:
    PhotoBrowseListTest() : list_(&owner_, 3, &owner_) {
        list_.setGeometry(0, 0, 330, 300);
        const std::vector<uint8_t> jpeg = test::MakeTestJpeg(64, 48);
        {
            ThumbListUpdate update(list_);
            for (int i = 0; i < 30; ++i) {
                const std::string path = temp_.File("photo" + std::to_string(i) + ".jpg");
                if (i == 4) {
                    test::WriteTestFile(path, std::string("not a photo"));
                } else {
                    test::WriteTestFile(path, jpeg);
                }
                list_.AddPhoto(path);
            }
        }
        for (int i = 0; i < list_.GetCount(); ++i) {
            list_.GetItem(i)->Load();
        }
    }
    QPoint CellPoint(int index) const {
        const PixelRect cell = list_.CellRect(index);
        return {cell.left + 20, cell.top + 20};
    }

    BrowseOwner owner_;
    CPhotoBrowseList list_;
};

TEST_F(PhotoBrowseListTest, ClicksFollowTheSelectionRules) {
    EXPECT_EQ(list_.GetAnchorIndex(), -1);
    test::SendClick(list_, CellPoint(4));
    EXPECT_EQ(list_.GetSelectedCount(), 0) << "an unreadable photo is not picked";
    test::SendClick(list_, CellPoint(2));
    test::SendClick(list_, CellPoint(9), Qt::ShiftModifier);
    EXPECT_EQ(list_.GetSelectedCount(), 3);
    EXPECT_FALSE(list_.IsSelected(4));
    EXPECT_TRUE(list_.IsSelected(5));
}

TEST_F(PhotoBrowseListTest, DoubleClickPassesReadablePhotosOnly) {
    test::SendMouse(list_, QEvent::MouseButtonDblClick, CellPoint(4), Qt::LeftButton);
    EXPECT_EQ(owner_.doubleClicked, nullptr);
    test::SendMouse(list_, QEvent::MouseButtonDblClick, CellPoint(7), Qt::LeftButton);
    EXPECT_EQ(owner_.doubleClicked, list_.GetItem(7));
}

TEST_F(PhotoBrowseListTest, ABandPastTheBottomScrollsBy25ATickUntilReleased) {
    test::SendMouse(list_, QEvent::MouseButtonPress, CellPoint(0), Qt::LeftButton);
    test::SendMouse(list_, QEvent::MouseMove, QPoint(150, 100), Qt::LeftButton);
    EXPECT_TRUE(list_.IsBanding());
    test::SendMouse(list_, QEvent::MouseMove, QPoint(150, 280), Qt::LeftButton);
    ASSERT_TRUE(list_.HasTimer(CPhotoBrowseList::kAutoScrollTimer));
    list_.DeliverTimer(CPhotoBrowseList::kAutoScrollTimer);
    list_.DeliverTimer(CPhotoBrowseList::kAutoScrollTimer);
    EXPECT_EQ(owner_.deltas, (std::vector<int32_t>{25, 25}));
    EXPECT_EQ(list_.GetVScrollPos(), 50);
    EXPECT_EQ(list_.GetSelectedCount(), 3) << "the band keeps the maximum";
    EXPECT_GT(owner_.updates, 0);
    test::SendMouse(list_, QEvent::MouseButtonRelease, QPoint(150, 280), Qt::NoButton);
    EXPECT_FALSE(list_.HasTimer(CPhotoBrowseList::kAutoScrollTimer));
    list_.DeliverTimer(CPhotoBrowseList::kAutoScrollTimer);
    EXPECT_EQ(owner_.deltas.size(), 2u);
}

TEST_F(PhotoBrowseListTest, ABandNearTheTopScrollsUp) {
    list_.SetVScrollPos(200);
    test::SendMouse(list_, QEvent::MouseButtonPress, QPoint(150, 150), Qt::LeftButton);
    test::SendMouse(list_, QEvent::MouseMove, QPoint(150, 140), Qt::LeftButton);
    test::SendMouse(list_, QEvent::MouseMove, QPoint(150, 20), Qt::LeftButton);
    list_.DeliverTimer(CPhotoBrowseList::kAutoScrollTimer);
    EXPECT_EQ(owner_.deltas, (std::vector<int32_t>{-25}));
    test::SendMouse(list_, QEvent::MouseMove, QPoint(150, 150), Qt::LeftButton);
    EXPECT_FALSE(list_.HasTimer(CPhotoBrowseList::kAutoScrollTimer));
}

// A click or a band that meets unreadable photos says why they stay unpicked, once for the
// gesture however often the band passes them.
TEST_F(PhotoBrowseListTest, UnreadablePhotosMetAreReportedOncePerGesture) {
    const auto prompts = std::make_shared<RecordingPromptHandler>();
    const std::shared_ptr<PromptHandler> previous = SetPromptHandler(prompts);
    const std::string kOne = "1 photo could not be read: photo4.jpg";
    test::SendClick(list_, CellPoint(4));
    EXPECT_EQ(prompts->Texts(), std::vector<std::string>{kOne});
    test::SendMouse(list_, QEvent::MouseButtonPress, CellPoint(3), Qt::LeftButton);
    for (const int index : {4, 5, 4, 5}) {
        test::SendMouse(list_, QEvent::MouseMove, CellPoint(index), Qt::LeftButton);
    }
    EXPECT_EQ(prompts->Texts().size(), 1u) << "nothing is said while the band is dragged";
    test::SendMouse(list_, QEvent::MouseButtonRelease, CellPoint(5), Qt::NoButton);
    EXPECT_EQ(prompts->Texts(), (std::vector<std::string>{kOne, kOne}));
    test::SendClick(list_, CellPoint(2));
    EXPECT_EQ(prompts->Texts().size(), 2u);
    SetPromptHandler(previous);
}

TEST(UnreadablePhotosMessageTest, NamesTheFirstTenAndCountsTheRest) {
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) {
        twelve.push_back(std::to_string(i) + ".jpg");
    }
    const struct {
        std::vector<std::string> names;
        std::string message;
    } cases[] = {
        {{}, ""},
        {{"a.jpg"}, "1 photo could not be read: a.jpg"},
        {{"a.jpg", "b.png", "c.gif"}, "3 photos could not be read: a.jpg, b.png, c.gif"},
        {twelve, "12 photos could not be read: 0.jpg, 1.jpg, 2.jpg, 3.jpg, 4.jpg, 5.jpg, 6.jpg, "
                 "7.jpg, 8.jpg, 9.jpg, and 2 more"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnreadablePhotosMessage(c.names), c.message);
    }
}

TEST_F(PhotoBrowseListTest, UnreadablePhotosSaySo) {
    EXPECT_TRUE(dynamic_cast<CPhotoThumbItem*>(list_.GetItem(4))->IsFailed());
    EXPECT_FALSE(dynamic_cast<CPhotoThumbItem*>(list_.GetItem(3))->IsFailed());
}

}  // namespace
}  // namespace tarveny
