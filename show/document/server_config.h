#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/server_entry.h"

namespace tarveny {

// The online service's server configuration: a serial, the main server ("m:"), the check
// address ("b:"), the download base ("a:") and a weighted list of servers ("u:"). Kept in
// the account file "config.cfg" of the program folder, coded as a whole with the byte
// coder, as lines ended by CR LF:
//   s:<serial>  m:<main>  b:<check>  a:<base>  u:<host> <weight> (one per entry)  END
// Servers may send a newer configuration as a reply of tokens of the same kinds.
//
// Files and replies come from outside: numbers are read with overflow checks and a file
// over 1 MiB is taken as missing.
class ServerConfig {
public:
    static constexpr uint64_t kMaxFileBytes = 1024 * 1024;

    int32_t GetSerial() const { return serial_; }
    const std::string& GetMainServer() const { return mainServer_; }
    const std::string& GetCheckUrl() const { return checkUrl_; }
    const std::string& GetDownloadBaseUrl() const { return downloadBaseUrl_; }
    const std::vector<ServerEntry>& GetServers() const { return servers_; }
    // The entry at that position of the list, or nothing.
    std::optional<ServerEntry> GetServerEntry(std::size_t index) const;

    // The account file's text, plain (not coded).
    std::string ToText() const;
    // Reads the lines of a plain account text; the reading ends at the first line of
    // another kind ("END" included). Fewer than three "s:", "m:" and "u:" lines together
    // give serial 0.
    static ServerConfig FromText(std::string_view text);

    // Reads the account file and writes it back (a missing or unreadable one gives serial 0
    // and is written afresh). False when it could not be written.
    bool Load(const std::string& path);
    // Writes the account file through a temporary file; false when it cannot be written.
    bool Save(const std::string& path) const;

    // Takes a server's reply when its "s:" serial is greater than this one's: the reply's
    // values then replace all of this configuration. True when they did; otherwise nothing
    // changes (a reply of 9 characters or fewer, without a serial, or not newer).
    bool TakeReply(std::string_view reply);

    // An entry drawn by weight with a random number r: the first whose running weight sum
    // exceeds r mod the total. Weights of 0 or less count as (and become) 1. Nothing for an
    // empty list or an attempt over 5 x the number of entries.
    std::optional<ServerEntry> PickServer(uint32_t attempt, int randomNumber);

private:
    int32_t serial_ = 0;
    std::string mainServer_;
    std::string checkUrl_;
    std::string downloadBaseUrl_;
    std::vector<ServerEntry> servers_;
};

}  // namespace tarveny
