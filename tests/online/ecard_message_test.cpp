/*
 * Tests the e-card rules that need no server: whether a card may be sent, which recipient rows are
 * free, how many recipients count, and the text that is sent. The cards have six recipient rows,
 * and a row counts as a recipient when it has an address. Most tests start from one valid card and
 * change just what they are about, so a different result points to that change.
 */
#include "online/ecard_message.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {
namespace {

// Passes the checks as it stands, with the subject left empty, which is allowed.
ECardMessage CompleteCard() {
    ECardMessage card;
    card.senderName = "Anna";
    card.senderEmail = "anna@example.org";
    card.recipients[0] = {"Ben", "ben@example.org"};
    card.message = "Hello";
    return card;
}

// One row of the check table: change edits a fresh complete card, and message is the expected
// complaint, with nullopt meaning that the card may be sent.
struct CardCheckCase {
    const char* what;
    std::function<void(ECardMessage&)> change;
    ECardAllowance allowance;
    std::optional<std::string> message;
};

TEST(ECardMessageTest, ChecksStopAtTheFirstFailureWithItsMessage) {
    // Source for the length limits: substr(1) gives 200 characters, the longest allowed, while
    // "a@" plus substr(2) gives 2 + 199 = 201, one too many.
    const std::string long201(201, 'n');
    const CardCheckCase cases[] = {
        {"complete", [](ECardMessage&) {}, {1, false}, std::nullopt},
        {"no recipient", [](ECardMessage& c) { c.recipients[0] = {"Ben", ""}; }, {5, false},
         "Please suply at least one recipient email address!"},
        {"recipient 3 alone",
         [](ECardMessage& c) {
             c.recipients[0] = {};
             // The first row may stay empty, as an address in any row is enough.
             c.recipients[2] = {"Cy", "cy@example.org"};
         },
         {1, false}, std::nullopt},
        {"recipient 3 not valid",
         [](ECardMessage& c) {
             c.recipients[0] = {};
             // Nothing stands before the @, so the address is refused. The message counts rows
             // from 1, so index 2 is reported as number 3.
             c.recipients[2] = {"Cy", "@cy"};
         },
         {1, false}, "Recipient email address number 3 is not valid!"},
        {"no sender address", [](ECardMessage& c) { c.senderEmail.clear(); }, {1, false},
         "Please suply your email address!"},
        {"no sender name", [](ECardMessage& c) { c.senderName.clear(); }, {1, false},
         "Please suply your name!"},
        {"200-character name", [&](ECardMessage& c) { c.senderName = long201.substr(1); },
         {1, false}, std::nullopt},
        {"200 two-byte characters", [](ECardMessage& c) {
             c.subject.clear();
             // Makes 200 characters from 400 bytes. This passes because the limit counts
             // characters, not bytes.
             for (int i = 0; i < 200; ++i) {
                 c.subject += "\xc3\xa9";
             }
         },
         {1, false}, std::nullopt},
        {"201-character name", [&](ECardMessage& c) { c.senderName = long201; }, {1, false},
         "Your name cannot be longer than 200 characters!"},
        {"201-character address",
         [&](ECardMessage& c) { c.senderEmail = "a@" + long201.substr(2); }, {1, false},
         "Your email address cannot be longer than 200 characters!"},
        {"201-character subject", [&](ECardMessage& c) { c.subject = long201; }, {1, false},
         "Subject cannot be longer than 200 characters!"},
        {"201-character recipient address",
         [&](ECardMessage& c) { c.recipients[4] = {"Eve", "e@" + long201.substr(2)}; },
         {5, false}, "Recipient email address 5 cannot be longer than 200 characters!"},
        {"201-character recipient name",
         [&](ECardMessage& c) { c.recipients[5] = {long201, ""}; }, {5, false},
         "Recipient name 6 cannot be longer than 200 characters!"},
        {"10,000-character message",
         [](ECardMessage& c) { c.message = std::string(10000, 'm'); }, {1, false}, std::nullopt},
        {"10,001-character message",
         [](ECardMessage& c) { c.message = std::string(10001, 'm'); }, {1, false},
         "Message cannot be longer than 10,000 characters!"},
        {"3 recipients, 2 credits",
         [](ECardMessage& c) {
             // With row 0 already filled, this makes three addresses against two credits. The next
             // case repeats it with the unlimited flag, which lifts the limit.
             c.recipients[1] = {"B", "b@x.org"};
             c.recipients[3] = {"D", "d@x.org"};
         },
         {2, false},
         "You are trying to send show to 3 recipients but you only have 2 credits left this "
         "month. Please wait for next month to send more show."},
        {"3 recipients, 2 credits, unlimited",
         [](ECardMessage& c) {
             c.recipients[1] = {"B", "b@x.org"};
             c.recipients[3] = {"D", "d@x.org"};
         },
         {2, true}, std::nullopt},
    };
    for (const CardCheckCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new card for each row, so that one case's change cannot reach the next.
        ECardMessage card = CompleteCard();
        test.change(card);
        EXPECT_EQ(CheckECardMessage(card, test.allowance), test.message);
    }
}

// A row with either a name or an address is taken. Rows 0, 1 and 3 are, so C1, C2 and C3 go to
// rows 2, 4 and 5 in order, and the remaining three contacts are dropped without an error.
TEST(ECardMessageTest, ChosenContactsFillOnlyTheEmptyRows) {
    std::vector<ECardRecipient> contacts;
    for (int i = 1; i <= 6; ++i) {
        contacts.push_back({"C" + std::to_string(i), "c" + std::to_string(i) + "@x.org"});
    }
    ECardMessage card;
    card.recipients[0] = {"Ann", "ann@x.org"};
    card.recipients[1] = {"", "b@x.org"};
    card.recipients[3] = {"Named only", ""};
    PlaceInFreeRecipientRows(card, contacts);
    EXPECT_EQ(card.recipients[0].name, "Ann");
    EXPECT_EQ(card.recipients[1].email, "b@x.org");
    EXPECT_EQ(card.recipients[2].name, "C1");
    EXPECT_EQ(card.recipients[3].name, "Named only");
    EXPECT_EQ(card.recipients[4].email, "c2@x.org");
    EXPECT_EQ(card.recipients[5].email, "c3@x.org");

    ECardMessage empty;
    // Fewer contacts than rows: the two fill rows 0 and 1, and the rest stay empty.
    PlaceInFreeRecipientRows(empty, std::span(contacts).first(2));
    EXPECT_EQ(empty.recipients[1].name, "C2");
    EXPECT_TRUE(empty.recipients[2].email.empty());
}

TEST(ECardMessageTest, RecipientsAreTheRowsWithAnAddress) {
    ECardMessage card = CompleteCard();
    card.recipients[3] = {"Named only", ""};
    card.recipients[5] = {"", "f@x.org"};
    // Rows 0 and 5 count; row 3 has a name but no address.
    EXPECT_EQ(CountECardRecipients(card), 2);
}

// Line breaks in a name or subject become spaces, one for each character, so "\r\n" leaves two.
// Without this, the rest of Ben's name would start a To line of its own. Rows without an address
// get no line, and a subject of just blanks is replaced by the default one. The message follows
// the empty line unchanged, even where it looks like a header.
TEST(ECardMessageTest, MessageTextHasHeadersOnOneLineEachAndAnEmptyLine) {
    ECardMessage card = CompleteCard();
    card.senderName = "Anna\nSmith";
    card.subject = "  \t ";
    card.recipients[0] = {"Ben\r\nTo: Mallory <m@evil.org>", "ben@example.org"};
    card.recipients[2] = {"", "cy@example.org"};
    card.message = "To: x <y@z.org>\nHello,\nsee my photos.";
    EXPECT_EQ(BuildECardMessageText(card),
              "From: Anna Smith <anna@example.org>\n"
              "Subject: A Photo Show for you\n"
              "To: Ben  To: Mallory <m@evil.org> <ben@example.org>\n"
              "To:  <cy@example.org>\n"
              "\n"
              "To: x <y@z.org>\nHello,\nsee my photos.");

    card.subject = " Our trip\nto Rome ";
    // Searching with the line breaks on both sides checks the whole line: the outer blanks are
    // trimmed and the inner break is a single space.
    EXPECT_NE(BuildECardMessageText(card).find("\nSubject: Our trip to Rome\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tarveny
