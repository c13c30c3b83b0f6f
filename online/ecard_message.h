#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarveny {

struct ECardRecipient {
    std::string name;
    std::string email;
};

// What the user typed into the e-card page, blanks at the ends of the recipients' names
// and addresses already trimmed.
struct ECardMessage {
    static constexpr size_t kRecipientRows = 6;

    std::array<ECardRecipient, kRecipientRows> recipients;
    std::string senderName;
    std::string senderEmail;
    std::string subject;
    std::string message;
};

// What the account may still send.
struct ECardAllowance {
    int32_t credits = 0;
    // Any number of recipients; the credits are not checked.
    bool unlimited = false;
};

// The checks made before a card is sent, in their order; the message to show for the first
// that fails, or nullopt when the card may be sent.
std::optional<std::string> CheckECardMessage(const ECardMessage& card, ECardAllowance allowance);

// Puts each contact into the first recipient row whose name and address are both empty, in
// order; contacts beyond the free rows are dropped.
void PlaceInFreeRecipientRows(ECardMessage& card, std::span<const ECardRecipient> contacts);

// The rows with an e-mail address.
int32_t CountECardRecipients(const ECardMessage& card);

// The text the service mails from: the header lines "From:", "Subject:" and one "To:" per
// recipient, an empty line, then the message as typed. Line breaks in the header values
// become blanks, so no value can add a header line of its own.
std::string BuildECardMessageText(const ECardMessage& card);

}  // namespace tarveny
