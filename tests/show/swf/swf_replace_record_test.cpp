/*
 * Checks that replacement records are sorted by their position in the movie, the order in which
 * the rewriter has to receive them.
 */
#include "show/swf/swf_replace_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarveny {
namespace {

TEST(SwfReplaceRecordTest, SortingOrdersByPositionKeepingTiesAndLargeKeys) {
    std::vector<SwfReplaceRecord> records;
    records.push_back(SwfReplaceRecord::Text(30'000'000, "long sound's neighbour"));
    // This sprite and the next text share position 500 and must stay in the order they were added,
    // so the sort has to be stable. The key 30,000,000 needs more than 24 bits.
    records.push_back(SwfReplaceRecord::Sprite(500, {1, 0}));
    records.push_back(SwfReplaceRecord::Text(500, "second at 500"));
    records.push_back(SwfReplaceRecord::Picture(12'000'000, {}));
    records.push_back(SwfReplaceRecord::Text(20, "first"));
    SortReplaceRecordsByPosition(records);

    std::vector<int32_t> positions;
    for (const auto& record : records) {
        positions.push_back(record.position);
    }
    EXPECT_EQ(positions, (std::vector<int32_t>{20, 500, 500, 12'000'000, 30'000'000}));
    EXPECT_EQ(records[1].type, SwfRecordType::Sprite);
    EXPECT_EQ(records[2].text, "second at 500");
}

}  // namespace
}  // namespace tarveny
