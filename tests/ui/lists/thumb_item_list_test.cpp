/*
 * Checks the plain item container: inserting, removing, finding, marking and stepping through it.
 * The items are named by their starting position, so the joined names show order and content in
 * one string. Stepping keeps its place inside the list, so a GetFirst call has to come before the
 * GetNext calls.
 */
#include "ui/lists/thumb_item_list.h"

#include <gtest/gtest.h>

#include "tests/ui/lists/fake_thumb_item.h"

namespace tarveny {
namespace {

// A list of ten items named "0" to "9".
class ThumbItemListTest : public ::testing::Test {
protected:
    ThumbItemListTest() { test::AddDigitItems(list_); }
    CThumbItemBase* At(int i) const { return list_.GetItem(i); }
    std::string Names() const { return test::ItemNames(list_); }
    ThumbItemList list_;
};

TEST_F(ThumbItemListTest, InsertAtFrontAndRemoveAt) {
    list_.InsertItem(std::make_unique<test::FakeThumbItem>("F"), true);
    // With F in front, index 3 holds the item named 2. Index 99 is past the end and changes
    // nothing.
    list_.RemoveAt(3);
    list_.RemoveAt(99);
    EXPECT_EQ(Names(), "F013456789");
}

TEST_F(ThumbItemListTest, LastIndexOfFirstMarkedRun) {
    // A run that reaches the last item gives -1, just as an unmarked list does: {8, 9} has no item
    // after it. In {5, 9} the first run is 5 alone, so the 9 at the end does not matter.
    const std::pair<std::vector<int>, int> cases[] = {
        {{2, 3, 4, 7}, 4}, {{8, 9}, -1}, {{}, -1}, {{0}, 0}, {{5, 9}, 5}};
    for (const auto& [marked, expected] : cases) {
        // The cases share one list, so marks left from the last case would join this one.
        list_.UnmarkAll();
        for (int i : marked) {
            At(i)->Mark();
        }
        EXPECT_EQ(list_.GetLastIndexOfFirstMarkedRun(), expected);
    }
}

TEST_F(ThumbItemListTest, MarkedIterationAndCount) {
    At(2)->Mark();
    At(7)->Mark();
    EXPECT_EQ(list_.GetMarkedCount(), 2);
    EXPECT_EQ(list_.GetFirstMarkedIndex(), 2);
    EXPECT_EQ(list_.GetNextMarkedIndex(), 7);
    EXPECT_EQ(list_.GetNextMarkedIndex(), -1);
    // Asking for the first again starts over, even after the -1 that ended the walk.
    EXPECT_EQ(list_.GetFirstMarkedIndex(), 2);
}

TEST_F(ThumbItemListTest, FindItemByPathComparesExactly) {
    list_.InsertItem(std::make_unique<test::FakeThumbItem>("A.jpg"), false);
    list_.InsertItem(std::make_unique<test::FakeThumbItem>("a.jpg"), false);
    EXPECT_EQ(list_.IndexOf(list_.FindItemByPath("a.jpg")), 11);
    EXPECT_EQ(list_.IndexOf(list_.FindItemByPath("A.jpg")), 10);
    EXPECT_EQ(list_.FindItemByPath("A.JPG"), nullptr);
}

TEST_F(ThumbItemListTest, IterationVisitsEveryItem) {
    std::string names;
    for (CThumbItemBase* item = list_.GetFirstItem(); item != nullptr; item = list_.GetNextItem()) {
        names += item->GetPath();
    }
    EXPECT_EQ(names, "0123456789");
}

}  // namespace
}  // namespace tarveny
