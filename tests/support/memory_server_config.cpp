/*
 * Applies a server reply made of blank-separated tokens to the fields in memory, working on copies
 * so that a refused reply changes nothing but the call count.
 */
#include "tests/support/memory_server_config.h"

#include <charconv>
#include <sstream>

namespace tarveny::test {

bool MemoryServerConfig::TakeReply(std::string_view text) {
    ++takeReplyCalls;
    std::istringstream tokens{std::string(text)};
    int32_t newSerial = serial;
    std::string newMain = mainServer;
    std::string newCheck = checkUrl;
    for (std::string token; tokens >> token;) {
        const std::string value = token.substr(token.find(':') + 1);
        if (token.starts_with("s:")) {
            std::from_chars(value.data(), value.data() + value.size(), newSerial);
        } else if (token.starts_with("m:")) {
            newMain = value;
        } else if (token.starts_with("b:")) {
            newCheck = value;
        }
    }
    // A missing or unreadable serial leaves the stored one in place and so is refused here.
    if (newSerial <= serial) {
        return false;
    }
    serial = newSerial;
    mainServer = newMain;
    checkUrl = newCheck;
    return true;
}

}  // namespace tarveny::test
