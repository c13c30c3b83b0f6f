#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The reply of a protocol script: the server's page frames the reply text between
// "@=@=@ " and " #=#=#"; the text begins with the reply's result number.

// The most bytes of a reply that are kept, and the count past which reading stops even
// without the end marker.
inline constexpr size_t kMaxReplyBytes = 50000;
inline constexpr size_t kReplyReadLimit = 49000;

// True when the bytes hold the end marker "#=#=#" (with or without its blank), which ends
// the reading.
bool HoldsReplyEndMarker(std::string_view received);

struct OnlineReply {
    std::string text;
    int32_t result = -1;
};

// The reply text between the first "@=@=@ " and the first " #=#=#"; nullopt when either is
// missing or nothing lies between them.
std::optional<OnlineReply> CutOnlineReply(std::string_view received);

// The leading decimal number of a reply text when it begins with a digit or "-" and the
// number fits 32 bits; -1 otherwise (also for "-" alone and "-x").
int32_t ReplyResultNumber(std::string_view text);

}  // namespace tarveny
