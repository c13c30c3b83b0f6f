/*
 * Checks an e-card and lays it out as text with header lines, a blank line and the message.
 * CheckECardMessage stops at the first problem and returns its text for the user; no value means
 * the card may go. BuildECardMessageText checks nothing itself, so the check belongs before it. A
 * recipient row counts once its email is filled in, and the same test decides the number of
 * recipients and the "To" lines.
 */
#include "online/ecard_message.h"

#include <algorithm>

#include "core/text/text_checks.h"
#include "core/text/text_transforms.h"
#include "core/text/utf8.h"

namespace tarveny {
namespace {

constexpr size_t kECardFieldLimit = 200;
constexpr size_t kECardMessageLimit = 10000;
constexpr char kECardDefaultSubject[] = "A Photo Show for you";

// Counts UTF-8 characters, not bytes, so a two-byte letter counts once. The loop needs a character
// length of at least 1 to move on.
size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t position = 0; position < text.size();
         position += Utf8CharacterLength(text, position)) {
        ++count;
    }
    return count;
}

// The limit itself is allowed: 200 characters pass, 201 do not.
bool IsLongerThan(std::string_view text, size_t limit) { return CountCharacters(text) > limit; }

// A line break in a name or subject would otherwise begin a header line of its own. Each character
// is replaced singly, so "\r\n" becomes two spaces.
std::string OnOneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// The field brings its own colon and blank.
std::string HeaderLine(std::string_view field, std::string_view name, std::string_view email) {
    return std::string(field) + OnOneLine(name) + " <" + OnOneLine(email) + ">\n";
}

// Row numbers count from 1 and include empty rows, so a bad address in the third row is number 3
// even when the second is empty.
std::optional<std::string> CheckRecipientAddresses(const ECardMessage& card) {
    for (size_t row = 0; row < card.recipients.size(); ++row) {
        const std::string& email = card.recipients[row].email;
        if (!email.empty() && !IsValidAddressList(email, AddressListRule::SingleAddress)) {
            return "Recipient email address number " + std::to_string(row + 1) +
                   " is not valid!";
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckLengths(const ECardMessage& card) {
    if (IsLongerThan(card.senderName, kECardFieldLimit)) {
        return "Your name cannot be longer than 200 characters!";
    }
    if (IsLongerThan(card.senderEmail, kECardFieldLimit)) {
        return "Your email address cannot be longer than 200 characters!";
    }
    if (IsLongerThan(card.subject, kECardFieldLimit)) {
        return "Subject cannot be longer than 200 characters!";
    }
    for (size_t row = 0; row < card.recipients.size(); ++row) {
        if (IsLongerThan(card.recipients[row].email, kECardFieldLimit)) {
            return "Recipient email address " + std::to_string(row + 1) +
                   " cannot be longer than 200 characters!";
        }
    }
    // A separate loop, so that an overlong address in any row is reported before an overlong name.
    // Names are measured even in rows without an email.
    for (size_t row = 0; row < card.recipients.size(); ++row) {
        if (IsLongerThan(card.recipients[row].name, kECardFieldLimit)) {
            return "Recipient name " + std::to_string(row + 1) +
                   " cannot be longer than 200 characters!";
        }
    }
    if (IsLongerThan(card.message, kECardMessageLimit)) {
        return std::string("Message cannot be longer than 10,000 characters!");
    }
    return std::nullopt;
}

}  // namespace

int32_t CountECardRecipients(const ECardMessage& card) {
    return static_cast<int32_t>(std::count_if(card.recipients.begin(), card.recipients.end(),
                                              [](const ECardRecipient& r) { return !r.email.empty(); }));
}

std::optional<std::string> CheckECardMessage(const ECardMessage& card, ECardAllowance allowance) {
    const int32_t recipients = CountECardRecipients(card);
    if (recipients == 0) {
        return std::string("Please suply at least one recipient email address!");
    }
    if (std::optional<std::string> message = CheckRecipientAddresses(card)) {
        return message;
    }
    if (card.senderEmail.empty()) {
        return std::string("Please suply your email address!");
    }
    if (card.senderName.empty()) {
        return std::string("Please suply your name!");
    }
    if (std::optional<std::string> message = CheckLengths(card)) {
        return message;
    }
    // Tested last, so the credit text appears just for a card that is otherwise in order. With 5
    // credits, 5 recipients pass and 6 are refused; unlimited ignores the credits.
    if (!allowance.unlimited && recipients > allowance.credits) {
        return "You are trying to send show to " + std::to_string(recipients) +
               " recipients but you only have " + std::to_string(allowance.credits) +
               " credits left this month. Please wait for next month to send more show.";
    }
    return std::nullopt;
}

// Fills free rows in order and never adds one. With rows 2 and 4 free and three contacts, the
// first two are placed and the third is left out.
void PlaceInFreeRecipientRows(ECardMessage& card, std::span<const ECardRecipient> contacts) {
    auto next = contacts.begin();
    for (ECardRecipient& row : card.recipients) {
        if (next == contacts.end()) {
            return;
        }
        // A row with just a name or just an email counts as taken and is not overwritten.
        if (row.name.empty() && row.email.empty()) {
            row = *next++;
        }
    }
}

std::string BuildECardMessageText(const ECardMessage& card) {
    const std::string subject = TrimWhiteSpace(card.subject);
    std::string text = HeaderLine("From: ", card.senderName, card.senderEmail);
    // The subject was trimmed above, so one made of blanks alone also gets the default.
    text += "Subject: " + OnOneLine(subject.empty() ? kECardDefaultSubject : subject) + "\n";
    for (const ECardRecipient& recipient : card.recipients) {
        if (!recipient.email.empty()) {
            text += HeaderLine("To: ", recipient.name, recipient.email);
        }
    }
    // The blank line ends the headers; the message follows with its own line breaks kept.
    return text + "\n" + card.message;
}

}  // namespace tarveny
