/*
 * The tests cover two layers of reading a server reply separately. CutOnlineReply takes the text
 * between the first pair of markers and the number at its front, and ParseAccountReply splits an
 * already cut text into account fields. HoldsReplyEndMarker is less strict than the cutting and
 * tells whether the end has been received.
 */
#include "online/online_reply.h"

#include <gtest/gtest.h>

#include "online/account_reply.h"

namespace tarveny {
namespace {

TEST(OnlineReplyTest, CutsTheFramedTextAndReadsItsResultNumber) {
    struct Case {
        std::string received;
        std::optional<std::string> text;
        int32_t result;
    };
    // The result is the number at the front, read up to the first character that does not belong
    // to it, so "12abc" gives 12. Without a number, or with one too large for 32 bits such as
    // 99999999999, it is -1 and the text is still delivered. The lowest value is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {
        {"<p>@=@=@ 0 #=#=#</p>", "0", 0},
        {"@=@=@ -225 12 1 0 host.example #=#=#", "-225 12 1 0 host.example", -225},
        {"@=@=@ Hello #=#=#", "Hello", -1},
        {"@=@=@ - #=#=#", "-", -1},
        {"@=@=@ -x #=#=#", "-x", -1},
        {"@=@=@ +5 #=#=#", "+5", -1},
        {"@=@=@ 99999999999 #=#=#", "99999999999", -1},
        {"@=@=@ 2147483647 #=#=#", "2147483647", 2147483647},
        {"@=@=@ -2147483648x #=#=#", "-2147483648x", -2147483647 - 1},
        {"@=@=@ 12abc #=#=#", "12abc", 12},
        {"a @=@=@ 1 #=#=# b @=@=@ 2 #=#=#", "1", 1},
        // Nothing between the markers, or a marker missing or out of order.
        {"@=@=@  #=#=#", std::nullopt, 0},
        {"@=@=@ #=#=#", std::nullopt, 0},
        {"@=@=@ 0#=#=#", std::nullopt, 0},
        {"@=@=@ 0", std::nullopt, 0},
        {"0 #=#=#", std::nullopt, 0},
        {" #=#=# @=@=@ 0 #=#=#", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<OnlineReply> reply = CutOnlineReply(c.received);
        // This must stop the test on a mismatch, because the lines below read c.text whenever a
        // reply exists.
        ASSERT_EQ(reply.has_value(), c.text.has_value()) << c.received;
        if (reply) {
            EXPECT_EQ(reply->text, *c.text) << c.received;
            EXPECT_EQ(reply->result, c.result) << c.received;
        }
    }
}

TEST(OnlineReplyTest, EndMarkerEndsTheReadingWithOrWithoutItsBlank) {
    EXPECT_TRUE(HoldsReplyEndMarker("@=@=@ 0 #=#=#"));
    // CutOnlineReply refuses this same text for the missing blank, yet the end marker counts as
    // received, so a reader need not wait for more data.
    EXPECT_TRUE(HoldsReplyEndMarker("@=@=@ 0#=#=#"));
    EXPECT_FALSE(HoldsReplyEndMarker("@=@=@ 0 #=#="));
}

TEST(AccountReplyTest, ReadsTheFieldsThatAreThere) {
    struct Case {
        std::string text;
        int32_t result;
        // Optional values keep a missing field apart from a zero: "0 25 0 1" gives expired 0,
        // while "0 25" gives no expired at all.
        std::optional<int32_t> credits, expired, extra;
        std::string link;
    };
    // Fields are read from left to right, and the first unreadable one ends the reading: "0 x 0 1
    // host" loses the credits and everything after them. A number field must be a number to its
    // end, so "1x" is refused.
    const Case cases[] = {
        {"0 25 0 1 host.example", 0, 25, 0, 1, "host.example"},
        {"-223\t-100  1 0 h.example trailing", -223, -100, 1, 0, "h.example"},
        {"0 25 0 1", 0, 25, 0, 1, ""},
        {"0 25", 0, 25, std::nullopt, std::nullopt, ""},
        {"0 x 0 1 host", 0, std::nullopt, std::nullopt, std::nullopt, ""},
        {"0 99999999999 0 1 host", 0, std::nullopt, std::nullopt, std::nullopt, ""},
        {"0 5 0 1x host", 0, 5, 0, std::nullopt, ""},
        {"-222", -222, std::nullopt, std::nullopt, std::nullopt, ""},
        {"", -1, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const AccountReply reply = ParseAccountReply(c.text);
        EXPECT_EQ(reply.result, c.result) << c.text;
        EXPECT_EQ(reply.credits, c.credits) << c.text;
        EXPECT_EQ(reply.expired, c.expired) << c.text;
        EXPECT_EQ(reply.extra, c.extra) << c.text;
        EXPECT_EQ(reply.link, c.link) << c.text;
    }
}

}  // namespace
}  // namespace tarveny
