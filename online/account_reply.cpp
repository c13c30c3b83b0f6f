/*
 * Cuts an account details reply into words and fills the record from left to right. The field
 * cutter shortens the view it is given, so successive calls yield successive words, and empty ones
 * at the end.
 */
#include "online/account_reply.h"

#include <charconv>

#include "online/online_reply.h"

namespace tarveny {
namespace {

bool IsAccountReplySpace(char character) {
    return character == ' ' || character == '\t' || character == '\r' || character == '\n' ||
           character == '\v' || character == '\f';
}

std::string_view NextAccountReplyField(std::string_view& rest) {
    size_t start = 0;
    while (start < rest.size() && IsAccountReplySpace(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !IsAccountReplySpace(rest[end])) {
        ++end;
    }
    const std::string_view field = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return field;
}

// The whole field must be a number that fits: "12x", "3000000000" and an empty field give nullopt.
std::optional<int32_t> AccountReplyNumber(std::string_view field) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

AccountReply ParseAccountReply(std::string_view text) {
    AccountReply reply;
    reply.result = ReplyResultNumber(text);
    std::string_view rest = text;
    // The result was read above, so its word is only skipped.
    NextAccountReplyField(rest);
    for (std::optional<int32_t>* number : {&reply.credits, &reply.expired, &reply.extra}) {
        *number = AccountReplyNumber(NextAccountReplyField(rest));
        if (!*number) {
            // For "0 25 x 1 host" credits is 25, while expired, extra and link stay unset.
            return reply;
        }
    }
    reply.link = std::string(NextAccountReplyField(rest));
    return reply;
}

}  // namespace tarveny
