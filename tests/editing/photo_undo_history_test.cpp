/*
 * Checks the undo history of one photo, a list of byte states with a current index. Push adds a
 * state after the current one, and Undo and Redo move the index and return the state reached, or
 * null at either end.
 */
#include "editing/photo_undo_history.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// Two bytes, low one first, so different numbers up to 65535 give different states.
std::vector<uint8_t> State(int n) {
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
}

TEST(PhotoUndoHistoryTest, ApplyUndoRedoAndApplyAfterUndo) {
    PhotoUndoHistory history;
    EXPECT_FALSE(history.CanUndo());
    history.Push(State(0));
    EXPECT_FALSE(history.CanUndo()) << "a selected photo has nothing to undo";
    EXPECT_FALSE(history.CanRedo());
    history.Push(State(1));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(*history.Undo(), State(0));
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(*history.Redo(), State(1));
    EXPECT_EQ(history.Redo(), nullptr);
    history.Undo();
    history.Push(State(2));
    EXPECT_FALSE(history.CanRedo()) << "a new state drops the redo steps";
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(*history.Undo(), State(0));
}

TEST(PhotoUndoHistoryTest, TheSameStateTwiceIsOneStep) {
    PhotoUndoHistory history;
    history.Push(State(0));
    history.Push(State(0));
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
}

TEST(PhotoUndoHistoryTest, TwentyFiveAppliesKeepTheLastTwentyStates) {
    PhotoUndoHistory history;
    for (int n = 0; n <= 25; ++n) {
        history.Push(State(n));
    }
    EXPECT_EQ(history.GetCount(), 20);
    // Pushing 0 to 25 makes 26 states, of which 6 to 25 remain. State 25 is current, so undo
    // returns 24 down to 6.
    for (int n = 24; n >= 6; --n) {
        const std::vector<uint8_t>* state = history.Undo();
        ASSERT_NE(state, nullptr) << n;
        EXPECT_EQ(*state, State(n)) << "the state before the next apply";
    }
    EXPECT_EQ(history.Undo(), nullptr) << "19 undo steps";
}

TEST(PhotoUndoHistoryTest, AnApplyAfterUndoStepsLosesNoOlderState) {
    PhotoUndoHistory history;
    for (int n = 0; n < 20; ++n) {
        history.Push(State(n));
    }
    for (int step = 0; step < 5; ++step) {
        history.Undo();
    }
    // Five undos lead from index 19 to 14. The push drops the five redo states before adding one,
    // so 15 + 1 = 16 remain and the full list loses nothing at its old end.
    history.Push(State(100));
    EXPECT_EQ(history.GetCount(), 16);
    EXPECT_EQ(history.GetIndex(), 15);
    history.Reset();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.GetIndex(), -1);
}

}  // namespace
}  // namespace tarveny
