/*
 * Checks how a list loads its items' thumbnails through background jobs, from the first request to
 * the moment a result is taken. The fake items count the jobs asked of them (jobs) and the results
 * they have received (loads), so a test can tell the two stages apart. A shared gate holds the
 * jobs inside their load until the test opens it, which keeps queue order, cancelling and
 * destruction observable without relying on timing. Results arrive through the event loop, so the
 * tests have to run it before they look for a picture.
 */
#include "ui/lists/thumb_load_queue.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/ui/lists/fake_thumb_item.h"
#include "tests/ui/lists/list_loading.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

using test::WaitUntil;

// A shown list of 300 × 280 (two columns, rows of 135 pixels from y = 15) of fake items.
class ThumbLoadQueueTest : public ::testing::Test {
protected:
    // The list owns the items and items_ keeps plain pointers to them, valid only while the list
    // holds them. Without a gate the loads run freely. The update object lives until Fill returns,
    // so the whole batch is inserted under one update.
    void Fill(int count, const std::shared_ptr<test::LoadGate>& gate = nullptr) {
        list_.resize(300, 280);
        ThumbListUpdate update(list_);
        for (int i = 0; i < count; ++i) {
            items_.push_back(static_cast<test::FakeThumbItem*>(
                list_.InsertItem(std::make_unique<test::FakeThumbItem>(std::to_string(i), gate), false)));
        }
    }
    void ShowAndStart() {
        list_.show();
        list_.StartTimer();
    }

    CThumbListCtrl list_{nullptr, false};
    std::vector<test::FakeThumbItem*> items_;
};

// Loading needs a list that is both started and shown; each condition is tried here with the other
// one missing.
TEST_F(ThumbLoadQueueTest, NothingLoadsBeforeTheListStartsOrWhileItIsHidden) {
    Fill(4);
    list_.show();
    QApplication::processEvents();
    EXPECT_EQ(items_[0]->jobs, 0) << "not started";
    list_.hide();
    list_.StartTimer();
    QApplication::processEvents();
    EXPECT_EQ(items_[0]->jobs, 0) << "not on screen";
}

TEST_F(ThumbLoadQueueTest, TheVisibleItemsLoadSelectedFirstThenTheirNeighbours) {
    auto gate = std::make_shared<test::LoadGate>();
    Fill(30, gate);
    list_.SetSelected(3, true);
    ShowAndStart();
    ASSERT_TRUE(WaitUntil([this] { return list_.Loads().InFlight() > 0; }));
    EXPECT_GT(items_[3]->jobs, 0) << "the selected item is read first";
    // The gate is still closed, so no load has finished and preloading has had no chance to reach
    // the last of the 30 items.
    EXPECT_EQ(items_[29]->jobs, 0) << "far items wait";
    gate->Open();
    ASSERT_TRUE(WaitUntil([this] { return items_[0]->IsLoaded() && items_[5]->IsLoaded(); }));
    ASSERT_TRUE(WaitUntil([this] { return items_[29]->IsLoaded(); })) << "neighbours preload";
}

TEST_F(ThumbLoadQueueTest, AResultIsTakenOnTheInterfaceThreadOnlyThroughTheEventLoop) {
    auto gate = std::make_shared<test::LoadGate>();
    Fill(1, gate);
    ShowAndStart();
    ASSERT_TRUE(WaitUntil([&gate] { return gate->Entered(); }));
    gate->Open();
    // Waits for the worker threads without running this thread's event loop. The job is therefore
    // over while its result is still undelivered, and loads has to be 0.
    ThumbnailPool().waitForDone(10000);
    EXPECT_EQ(items_[0]->loads, 0) << "the job ended, its result waits for the event loop";
    ASSERT_TRUE(WaitUntil([this] { return items_[0]->loads == 1; }));
}

TEST_F(ThumbLoadQueueTest, JobsOfItemsScrolledAwayAreCancelled) {
    auto gate = std::make_shared<test::LoadGate>();
    Fill(200, gate);
    ShowAndStart();
    ASSERT_TRUE(WaitUntil([&gate] { return gate->Entered(); }));
    // Scrolls down by 60 rows of 135 pixels; with two columns that puts item 0 about 120 items
    // above the view.
    list_.SetVScrollPos(60 * 135);
    ASSERT_TRUE(WaitUntil([this] { return list_.Loads().CancelledJobs() > 0; }));
    const auto [first, last] = list_.VisibleRows();
    EXPECT_GT(items_[static_cast<size_t>(first)]->jobs, 0) << "the newly visible items are asked for";
    // Item 0's job was cancelled; the neighbours' preloading may ask for it again later,
    // and only such a later job may bring its picture.
    const int cancelledJobs = items_[0]->jobs;
    ASSERT_GT(cancelledJobs, 0);
    gate->Open();
    ASSERT_TRUE(WaitUntil([&] { return items_[static_cast<size_t>(last)]->IsLoaded(); }));
    // Suppose item 0 had one job when it was cancelled and preloading asked once more: jobs is 2,
    // so at most 2 - 1 = 1 result may be taken. With no later job the limit is 0.
    EXPECT_LE(items_[0]->loads, items_[0]->jobs - cancelledJobs) << "a cancelled result is never taken";
}

TEST_F(ThumbLoadQueueTest, APausedListLoadsNothingUntilResumed) {
    Fill(4);
    list_.PauseLoading();
    ShowAndStart();
    QApplication::processEvents();
    EXPECT_EQ(items_[0]->jobs, 0);
    list_.ResumeLoading();
    ASSERT_TRUE(WaitUntil([this] { return items_[0]->IsLoaded(); }));
}

TEST_F(ThumbLoadQueueTest, PicturesAreAskedForAtTheScreensPixelRatio) {
    Fill(1);
    ShowAndStart();
    ASSERT_TRUE(WaitUntil([this] { return items_[0]->IsLoaded(); }));
    EXPECT_DOUBLE_EQ(items_[0]->lastPixelRatio, list_.viewport()->devicePixelRatioF());
}

TEST(ThumbListLoadTest, DestroyingAListWhileItsJobsRunIsClean) {
    auto gate = std::make_shared<test::LoadGate>();
    {
        CThumbListCtrl list(nullptr, false);
        list.resize(300, 280);
        {
            ThumbListUpdate update(list);
            for (int i = 0; i < 6; ++i) {
                list.InsertItem(std::make_unique<test::FakeThumbItem>(std::to_string(i), gate), false);
            }
        }
        list.show();
        list.StartTimer();
        ASSERT_TRUE(WaitUntil([&gate] { return gate->Entered(); }));
    }
    // Checked before the gate opens: the list and its items must go without waiting for the held
    // job. That job then ends with no list left, and the last processEvents delivers whatever it
    // still posted.
    EXPECT_EQ(test::FakeThumbItem::live, 0);
    gate->Open();
    ThumbnailPool().waitForDone(10000);
    QApplication::processEvents();
}

}  // namespace
}  // namespace tarveny
