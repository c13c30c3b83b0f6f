// The server setting and host checks on any text: a valid setting or host builds an address
// that begins with its scheme and holds no character that could change what it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "online/online_address.h"

namespace {

using tarveny::fuzz::Require;

tarveny::fuzz::Seeds MakeSeeds() {
    const auto bytes = [](const std::string& text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    return {bytes("http://127.0.0.1:8080/"), bytes("https://[::1]:443"), bytes("host.example:81"),
            bytes("u@h"), bytes("a/b")};
}

void CheckAddress(const std::optional<std::string>& address) {
    if (!address) {
        return;
    }
    Require(address->starts_with("http://") || address->starts_with("https://"),
            "the address has a web scheme");
    const std::string rest = address->substr(address->find("://") + 3);
    Require(rest.find_first_of("@\\ \r\n#?") == std::string::npos,
            "the address holds no credentials, blanks, line breaks, fragment or query");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tarveny::OnlineServerSetting setting = tarveny::ParseOnlineServerSetting(text);
    if (setting.valid && !setting.host.empty()) {
        CheckAddress(tarveny::OnlineRequestUrl(setting, setting.host, "/cgi-bin/qv_pn"));
    }
    CheckAddress(tarveny::OnlineRequestUrl(tarveny::OnlineServerSetting{}, text, "/cgi-bin/qv_gd"));
    return 0;
}
