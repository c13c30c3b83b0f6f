/*
 * Cuts the reply text out of a received page and reads the number at its start; the end marker
 * test needs no blank, so it can pass on bytes that CutOnlineReply rejects.
 */
#include "online/online_reply.h"

#include <charconv>

namespace tarveny {
namespace {

constexpr std::string_view kReplyStart = "@=@=@ ";
constexpr std::string_view kReplyEnd = " #=#=#";
constexpr std::string_view kReplyEndMarker = "#=#=#";

}  // namespace

bool HoldsReplyEndMarker(std::string_view received) {
    return received.find(kReplyEndMarker) != std::string_view::npos;
}

std::optional<OnlineReply> CutOnlineReply(std::string_view received) {
    const size_t start = received.find(kReplyStart);
    const size_t end = received.find(kReplyEnd);
    // In "@=@=@ #=#=#" the markers share a blank: end is 5, the text would start at 6. The test
    // also keeps the unsigned length from wrapping.
    if (start == std::string_view::npos || end == std::string_view::npos ||
        end <= start + kReplyStart.size()) {
        return std::nullopt;
    }
    OnlineReply reply;
    reply.text = std::string(received.substr(start + kReplyStart.size(),
                                             end - start - kReplyStart.size()));
    reply.result = ReplyResultNumber(reply.text);
    return reply;
}

int32_t ReplyResultNumber(std::string_view text) {
    int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? number : -1;
}

}  // namespace tarveny
