#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The account details reply (script qv_gd): "result credits expired extra link", numbers in
// decimal separated by white space. Only the result is sure to be there; each later field
// is read when present and well formed, in order, so a damaged field ends the reading.
struct AccountReply {
    int32_t result = -1;
    std::optional<int32_t> credits;
    std::optional<int32_t> expired;
    // 1 marks an account with unlimited recipients.
    std::optional<int32_t> extra;
    // The account's e-card server host; empty when the reply names none.
    std::string link;

    static constexpr int32_t kDisabledCredits = -100;
};

AccountReply ParseAccountReply(std::string_view text);

}  // namespace tarveny
