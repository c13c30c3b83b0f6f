/*
 * Validates host names and builds the request addresses of the online protocol. SplitHostAndPort
 * cuts the text apart without judging it; IsValidOnlineHost then checks the pieces as a port, an
 * IP literal or a DNS name. The settings parser and OnlineRequestUrl both rely on that check, so a
 * host is tested when the setting is read and again when an address is built. A bad setting is
 * carried as valid = false and stops the request at the end.
 */
#include "online/online_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr size_t kMaxDnsNameLength = 253;
constexpr size_t kMaxDnsLabelLength = 63;

bool IsDnsLabelCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '-';
}

bool IsDnsName(std::string_view name) {
    if (name.empty() || name.size() > kMaxDnsNameLength) {
        return false;
    }
    size_t start = 0;
    // The bound is <= so that a trailing dot is caught: for "a." the second round starts at 2,
    // finds an empty label and refuses the name. For "a.b" start goes 0, 2, 4 and the loop ends.
    while (start <= name.size()) {
        const size_t dot = std::min(name.find('.', start), name.size());
        const std::string_view label = name.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxDnsLabelLength ||
            !std::ranges::all_of(label, IsDnsLabelCharacter)) {
            return false;
        }
        start = dot + 1;
    }
    return true;
}

bool IsAddressLiteral(int family, std::string_view text) {
    // inet_pton reads a C string: a NUL byte would hide whatever follows it.
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    // Sixteen bytes hold an IPv6 address, the larger of the two families.
    unsigned char address[16];
    return ::inet_pton(family, std::string(text).c_str(), address) == 1;
}

std::optional<uint16_t> ParsePort(std::string_view text) {
    uint32_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be digits: "80x" stops early and is refused. Parsing into 32 bits lets
    // 65536 be read and then rejected by range, not wrapped to 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port == 0 ||
        port > 65535 || text.front() == '+') {
        return std::nullopt;
    }
    return static_cast<uint16_t>(port);
}

// The host part and the port text (empty when none) of "host[:port]" or "[v6][:port]".
struct HostAndPort {
    // Both views point into the caller's text and must not outlive it.
    std::string_view host;
    std::string_view port;
    bool bracketed = false;
    // Tells "host:", whose empty port is refused later, from "host", which has none.
    bool hasPort = false;
};

std::optional<HostAndPort> SplitHostAndPort(std::string_view text) {
    HostAndPort parts;
    std::string_view rest;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        parts.host = text.substr(1, close - 1);
        parts.bracketed = true;
        rest = text.substr(close + 1);
    } else {
        // The first colon ends the host, so an IPv6 literal without brackets fails: "::1" gives an
        // empty host and the port text ":1".
        const size_t colon = text.find(':');
        parts.host = text.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    if (!rest.empty()) {
        if (rest.front() != ':') {
            return std::nullopt;
        }
        parts.hasPort = true;
        parts.port = rest.substr(1);
    }
    return parts;
}

}  // namespace

bool IsValidOnlineHost(std::string_view host) {
    const std::optional<HostAndPort> parts = SplitHostAndPort(host);
    if (!parts || (parts->hasPort && !ParsePort(parts->port))) {
        return false;
    }
    if (parts->bracketed) {
        return IsAddressLiteral(AF_INET6, parts->host);
    }
    return IsAddressLiteral(AF_INET, parts->host) || IsDnsName(parts->host);
}

OnlineServerSetting ParseOnlineServerSetting(std::string_view text) {
    OnlineServerSetting setting;
    if (text.empty()) {
        return setting;
    }
    std::string_view rest;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else if (text.starts_with("http://")) {
        setting.scheme = "http";
        rest = text.substr(7);
    } else {
        setting.valid = false;
        return setting;
    }
    // One slash is dropped; with two, the remaining one fails the host check.
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    const std::optional<HostAndPort> parts = SplitHostAndPort(rest);
    if (!parts || !IsValidOnlineHost(rest)) {
        setting.valid = false;
        return setting;
    }
    setting.host = std::string(rest);
    if (parts->hasPort) {
        setting.port = ParsePort(parts->port);
    }
    return setting;
}

OnlineServerSetting ReadOnlineServerSetting() {
    return ParseOnlineServerSetting(AppProfile().GetString(kOnlineSection, kOnlineServerSetting));
}

std::string OnlineMainServer(const OnlineServerSetting& setting, std::string_view configured) {
    // A setting that is not valid also has an empty host, so the configured one comes back here;
    // OnlineRequestUrl is what refuses it.
    return setting.host.empty() ? std::string(configured) : setting.host;
}

std::optional<std::string> OnlineRequestUrl(const OnlineServerSetting& setting,
                                            std::string_view host, std::string_view path) {
    if (!setting.valid || !IsValidOnlineHost(host)) {
        return std::nullopt;
    }
    std::string url = setting.scheme + "://" + std::string(host);
    // With port 8443 set, "b" becomes "b:8443", while "h:8443" is left alone and not given a
    // second port. The split can be dereferenced because the host check above already succeeded
    // with it.
    if (setting.port && !SplitHostAndPort(host)->hasPort) {
        url += ":" + std::to_string(*setting.port);
    }
    // The path is appended as given, so it must bring its own leading "/".
    return url + std::string(path);
}

}  // namespace tarveny
