/*
 * Checks the loader that fills a list's visible items, either one pass at a time on the calling
 * thread or on a thread of its own between Start and Stop. RunPass gives exact, repeatable steps,
 * while the threaded tests use a gate to hold a load under way. The later tests destroy whole list
 * controls with the loader started, both in the middle of a load and while paused.
 */
#include "ui/lists/thumb_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ui/lists/fake_thumb_item.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

// The item is made visible before it goes into the list, since the loader picks visible items. The
// list takes ownership; the returned pointer is for looking at the item's counters.
test::FakeThumbItem* AddVisible(ThumbItemList& list, test::LoadGate* gate = nullptr) {
    auto item = std::make_unique<test::FakeThumbItem>("", gate);
    item->SetVisible(true);
    return static_cast<test::FakeThumbItem*>(list.InsertItem(std::move(item), false));
}

TEST(ThumbLoaderTest, APassLoadsOneVisibleItemAndAsksForARepaint) {
    ThumbItemList list;
    test::FakeThumbItem* first = AddVisible(list);
    test::FakeThumbItem* second = AddVisible(list);
    ThumbLoader loader(list);
    // One pass loads a single item and returns true when it did so; a second pass would be needed
    // for the second item.
    EXPECT_TRUE(loader.RunPass());
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(second->loads, 0);
    EXPECT_TRUE(list.TakeRepaintPending());
}

TEST(ThumbLoaderTest, APausedLoaderLoadsNothingUntilResumed) {
    ThumbItemList list;
    test::FakeThumbItem* item = AddVisible(list);
    ThumbLoader loader(list);
    loader.Pause();
    EXPECT_FALSE(loader.RunPass());
    EXPECT_EQ(item->loads, 0);
    loader.Resume();
    EXPECT_TRUE(loader.RunPass());
    EXPECT_EQ(item->loads, 1);
}

TEST(ThumbLoaderTest, TheThreadLoadsVisibleItemsSelectedFirst) {
    ThumbItemList list;
    test::LoadGate gate;
    test::FakeThumbItem* plain = AddVisible(list);
    // The selected item stands second in the list, so list order alone would load the plain one
    // first. While the gate holds the selected item's load, the plain item must still have none.
    test::FakeThumbItem* selected = AddVisible(list, &gate);
    selected->Select();
    ThumbLoader loader(list);
    loader.Start([](const CThumbItemBase& item) { return item.IsSelected(); });
    gate.WaitUntilEntered();
    EXPECT_EQ(plain->loads, 0);
    gate.Open();
    loader.Stop();
    EXPECT_FALSE(loader.IsRunning());
    // Nothing is checked about the plain item here, because the thread may or may not have reached
    // it before Stop.
    EXPECT_EQ(selected->loads, 1);
}

TEST(ThumbLoaderTest, StoppingWaitsForALoadUnderWay) {
    ThumbItemList list;
    test::LoadGate gate;
    test::FakeThumbItem* item = AddVisible(list, &gate);
    ThumbLoader loader(list);
    loader.Start({});
    gate.WaitUntilEntered();
    std::atomic<int> loadsWhenStopped = -1;
    // Stop blocks until the held load ends, so it runs on a second thread while this one opens the
    // gate; calling it here first would wait forever. The count starts at -1 and is read right
    // after Stop: 1 means the load had finished, 0 would mean Stop returned too early.
    std::thread stopper([&] {
        loader.Stop();
        loadsWhenStopped = item->loads.load();
    });
    gate.Open();
    stopper.join();
    EXPECT_EQ(loadsWhenStopped, 1);
}

TEST(ThumbLoaderTest, APausedLoaderStopsAtOnce) {
    ThumbItemList list;
    AddVisible(list);
    ThumbLoader loader(list);
    loader.Pause();
    loader.Start({});
    loader.Stop();
    EXPECT_FALSE(loader.IsRunning());
}

// A list that adds a member of its own, destroyed while the loader runs.
class DerivedList final : public CThumbListCtrl {
public:
    // C++ destroys label before the base class destructor runs, so the loader can still be at work
    // when the derived part is already gone.
    DerivedList() : CThumbListCtrl(nullptr, false) {}
    std::string label = "derived";
};

TEST(ThumbListLoaderTest, DestroyingADerivedListWhileItsLoaderRunsIsClean) {
    auto list = std::make_unique<DerivedList>();
    test::LoadGate gate;
    {
        ThumbListUpdate update(*list);
        for (int i = 0; i < 3; ++i) {
            AddVisible(*list);
        }
        AddVisible(*list, &gate);
    }
    list->StartTimer();
    gate.WaitUntilEntered();
    // Destroying the list may have to wait for the held load, so another thread opens the gate
    // meanwhile.
    std::thread opener([&gate] { gate.Open(); });
    list.reset();
    opener.join();
    EXPECT_EQ(test::FakeThumbItem::live, 0);
}

TEST(ThumbListLoaderTest, DestroyingAPausedListIsClean) {
    auto list = std::make_unique<DerivedList>();
    {
        ThumbListUpdate update(*list);
        AddVisible(*list);
    }
    list->PauseLoading();
    list->StartTimer();
    list.reset();
    EXPECT_EQ(test::FakeThumbItem::live, 0);
}

}  // namespace
}  // namespace tarveny
