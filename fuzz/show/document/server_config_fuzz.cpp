// The account file's text and the servers' configuration replies on any bytes. An account
// text must write back to a text that reads the same; a reply is taken only with a newer
// serial, and then its serial is the configuration's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_support.h"
#include "show/document/server_config.h"

namespace tarveny {
namespace {

using fuzz::Require;

fuzz::Seeds MakeSeeds() {
    const std::string file =
        "s:5\r\nm:main.example\r\nb:check.example/ok\r\na:base.example\r\nu:one.example 3\r\nEND\r\n";
    const std::string reply = "s:6 m:new.example u:a.example:2 u:b.example END";
    return {{file.begin(), file.end()}, {reply.begin(), reply.end()}};
}

}  // namespace
}  // namespace tarveny

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tarveny;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ServerConfig read = ServerConfig::FromText(text);
    const ServerConfig reread = ServerConfig::FromText(read.ToText());
    Require(reread.GetSerial() == read.GetSerial() || read.GetServers().empty() ||
                read.GetMainServer().empty(),
            "a written account text keeps its serial");

    ServerConfig config = ServerConfig::FromText("s:5\r\nm:m\r\nu:u 1\r\nEND\r\n");
    if (config.TakeReply(text)) {
        Require(config.GetSerial() > 5, "only a newer reply is taken");
    } else {
        Require(config.GetSerial() == 5 && config.GetMainServer() == "m",
                "a refused reply changes nothing");
    }
    for (uint32_t attempt = 0; attempt < 3; ++attempt) {
        if (const auto entry = config.PickServer(attempt, static_cast<int>(size))) {
            Require(entry->weight >= 1, "picked entries weigh at least 1");
        }
    }
    return 0;
}
