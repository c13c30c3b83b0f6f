/*
 * Pins a new server entry's defaults, an empty host and weight one, and that equality compares
 * both fields.
 */
#include "core/net/server_entry.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ServerEntryTest, ANewEntryHasNoHostAndWeightOne) {
    const ServerEntry entry;
    EXPECT_EQ(entry.host, "");
    EXPECT_EQ(entry.weight, 1);
    EXPECT_EQ(entry, (ServerEntry{"", 1}));
    EXPECT_NE(entry, (ServerEntry{"", 2}));
    EXPECT_NE(entry, (ServerEntry{"a.example", 1}));
}

}  // namespace
}  // namespace tarveny
