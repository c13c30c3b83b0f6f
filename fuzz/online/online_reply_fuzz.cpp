// Reply cutting with the account-reply parser on any bytes a server may send: the cut text
// lies between the markers, its result number is the parser's, and a reply whose link
// passes the host check holds only host characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "online/account_reply.h"
#include "online/online_address.h"
#include "online/online_reply.h"

namespace {

using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    const auto bytes = [](std::string_view text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    return {bytes("<html>@=@=@ 0 25 0 1 host.example #=#=#</html>"),
            bytes("@=@=@ -225 -100 1 0 [::1]:80 #=#=#"), bytes("@=@=@ 99999999999 #=#=#"),
            bytes("@=@=@  #=#=#"), bytes("@=@=@ s:5 m:a.example b:http://x/y u:h:3 #=#=#")};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data),
                                    std::min(size, tarveny::kMaxReplyBytes));
    const auto reply = tarveny::CutOnlineReply(received);
    if (!reply) {
        return 0;
    }
    Require(!reply->text.empty() && received.find(reply->text) != std::string_view::npos,
            "the reply text is a non-empty part of what was received");
    const tarveny::AccountReply account = tarveny::ParseAccountReply(reply->text);
    Require(account.result == reply->result, "both readers agree on the result number");
    if (tarveny::IsValidOnlineHost(account.link)) {
        Require(account.link.size() <= 253 + 2 + 6 + 39,
                "a valid host is no longer than a name or an address with a port");
        Require(account.link.find_first_of("/@\r\n ") == std::string::npos,
                "a valid host holds no path, credentials or line break");
    }
    return 0;
}
