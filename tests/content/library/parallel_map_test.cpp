/*
 * Checks that MapInParallel gives its results in the order of the items, whichever finishes first,
 * and that an exception thrown while one item is worked on reaches the caller.
 */
#include "content/library/parallel_map.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarveny {
namespace {

TEST(MapInParallelTest, GivesTheResultsInTheItemsOrder) {
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i) {
        items[static_cast<std::size_t>(i)] = i;
    }
    const std::vector<int> squares = MapInParallel<int, int>(items, [](const int& item) { return item * item; });
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(squares[static_cast<std::size_t>(i)], i * i);
    }
}

TEST(MapInParallelTest, PassesOnAWorkersException) {
    const std::vector<int> items{1, 2, 3, 4};
    // The call stands in its own parentheses because the macro would otherwise take the commas in
    // the template arguments and the item list as separators of its own arguments.
    EXPECT_THROW((MapInParallel<int, int>(items,
                                          [](const int& item) {
                                              if (item == 3) {
                                                  throw std::runtime_error("three");
                                              }
                                              return item;
                                          })),
                 std::runtime_error);
}

}  // namespace
}  // namespace tarveny
