#pragma once

#include <string>
#include <string_view>

#include "online/server_config_source.h"

namespace tarveny::test {

// A server configuration in memory. A reply whose "s:" serial is higher than the stored
// one replaces the main server and check page it names; every call is counted.
class MemoryServerConfig final : public ServerConfigSource {
public:
    int32_t serial = 0;
    std::string mainServer;
    std::string checkUrl;
    std::string hServer;
    int takeReplyCalls = 0;
    int saveCalls = 0;

    int32_t Serial() const override { return serial; }
    std::string MainServer() const override { return mainServer; }
    std::string CheckUrl() const override { return checkUrl; }
    bool TakeReply(std::string_view text) override;
    bool Save() override {
        ++saveCalls;
        return true;
    }
    void SetHServer(const std::string& link) override { hServer = link; }
};

}  // namespace tarveny::test
