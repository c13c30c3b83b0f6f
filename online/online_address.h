#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// Where the requests of the online protocol go. No public service exists: the server is
// the configuration's host unless the setting "Online"/"Server" names one.

inline constexpr std::string_view kOnlineSection = "Online";
inline constexpr std::string_view kOnlineServerSetting = "Server";
inline constexpr std::string_view kInvalidServerSettingText =
    "The online server address in the settings is not valid.";

// The setting "Online"/"Server", read. Empty: https on port 443 to the configuration's
// hosts. "http(s)://host[:port]" (at most a trailing "/"): that host replaces the main
// server, and its scheme and port serve every host of the protocol (a host's own ":port"
// wins). Any other form is not valid, and nothing may be sent.
struct OnlineServerSetting {
    bool valid = true;
    std::string scheme = "https";
    // The host (with its ":port" when given) that replaces the main server; empty when the
    // configuration's is used.
    std::string host;
    std::optional<uint16_t> port;
};

OnlineServerSetting ParseOnlineServerSetting(std::string_view text);
OnlineServerSetting ReadOnlineServerSetting();

// A host the protocol may use, as a configuration, a reply or a link names it: a DNS name
// (letters, digits and "-" in dot-separated labels of at most 63 characters, 253 in all), an
// IPv4 literal or a bracketed IPv6 literal, with an optional ":port" (1 to 65535). Anything
// else could smuggle a path, credentials or header lines into what the host is used for.
bool IsValidOnlineHost(std::string_view host);

// The main server of the requests: the setting's host when it names one, else the
// configuration's.
std::string OnlineMainServer(const OnlineServerSetting& setting, std::string_view configured);

// The address of a protocol script on the host, e.g. "https://host/cgi-bin/qv_pn";
// nullopt when the setting is not valid or the host fails IsValidOnlineHost.
std::optional<std::string> OnlineRequestUrl(const OnlineServerSetting& setting,
                                            std::string_view host, std::string_view path);

}  // namespace tarveny
