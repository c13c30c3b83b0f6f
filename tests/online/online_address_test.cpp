/*
 * Two table-driven tests hold host checking and the building of request addresses to exact
 * results. The first passes host texts straight to IsValidOnlineHost. The second follows the path
 * of one request: the server setting is parsed, the parsed setting helps to choose the main server
 * when the request names no host, and OnlineRequestUrl joins setting, host and path into an
 * address or returns no value.
 */
#include "online/online_address.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

TEST(OnlineAddressTest, ChecksHosts) {
    // At 64 characters this label is one longer than DNS allows, so it is refused while the
    // table's label of 63 passes.
    const std::string longLabel(64, 'a');
    // 253 characters: three labels of 63 and one of 61.
    std::string longName(253, 'a');
    // A label of 63 and its dot take 64 characters, so the dots fall on indexes 63, 127 and 191.
    // The table also tries this name with one more "a": the last label is then 62 long and still
    // allowed, so that row fails on the total length of 254 alone.
    for (size_t dot = 63; dot < longName.size(); dot += 64) {
        longName[dot] = '.';
    }
    // The host is a std::string because two rows hold a zero byte. Their explicit lengths carry
    // the text past that byte, where a plain C string would end and leave a shorter host to be
    // checked.
    struct Case {
        std::string host;
        bool valid;
    };
    const Case cases[] = {
        {"example.com", true},
        {"my-host.example.com:8080", true},
        {"127.0.0.1", true},
        {"127.0.0.1:65535", true},
        {"[::1]", true},
        {"[2001:db8::1]:443", true},
        {std::string(63, 'a'), true},
        {longName, true},
        {longName + "a", false},
        {longLabel, false},
        {"", false},
        {"a/b", false},
        {"u@h", false},
        {"h\r\nX: y", false},
        {"evil/../x", false},
        {"a..b", false},
        {"a.", false},
        {"host:0", false},
        {"host:65536", false},
        {"host:", false},
        {"host:+80", false},
        {"host:80:81", false},
        {"::1", false},
        {"[::1", false},
        {"[not-v6]", false},
        {"[::1]x", false},
        {"host name", false},
        {"h\xc3\xa9st", false},
        {std::string("[::\0/x]:80", 10), false},
        {std::string("127.0.0.1\0/x", 13), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidOnlineHost(c.host), c.valid) << c.host;
    }
}

TEST(OnlineAddressTest, ServerSettingDecidesSchemePortAndMainServer) {
    struct Case {
        const char* setting;
        const char* configured;
        const char* host;  // the host of the request
        // No value means that no request may be sent. Comparing the optionals checks both whether
        // there is an address and what it says.
        std::optional<std::string> url;
    };
    const Case cases[] = {
        // Empty: https on 443 to the configuration's hosts.
        {"", "main.example", "main.example", "https://main.example/cgi-bin/qv_pn"},
        {"", "main.example", "other.example:8443", "https://other.example:8443/cgi-bin/qv_pn"},
        // A server of our own replaces the main server and lends its scheme and port.
        {"http://127.0.0.1:8080", "main.example", "", "http://127.0.0.1:8080/cgi-bin/qv_pn"},
        {"http://127.0.0.1:8080/", "main.example", "", "http://127.0.0.1:8080/cgi-bin/qv_pn"},
        {"http://127.0.0.1:8080", "", "other.example", "http://other.example:8080/cgi-bin/qv_pn"},
        {"http://127.0.0.1:8080", "", "other.example:81", "http://other.example:81/cgi-bin/qv_pn"},
        {"https://own.example", "main.example", "", "https://own.example/cgi-bin/qv_pn"},
        {"http://own.example", "", "x.example", "http://x.example/cgi-bin/qv_pn"},
        {"https://[::1]:9000", "", "", "https://[::1]:9000/cgi-bin/qv_pn"},
        // Any other form sends nothing.
        {"ftp://own.example", "main.example", "main.example", std::nullopt},
        {"own.example", "main.example", "main.example", std::nullopt},
        {"http://own.example/path", "main.example", "main.example", std::nullopt},
        {"http://user@own.example", "main.example", "main.example", std::nullopt},
        {"http://", "main.example", "main.example", std::nullopt},
        {"HTTP://own.example", "main.example", "main.example", std::nullopt},
        {"http://own.example//", "main.example", "main.example", std::nullopt},
    };
    for (const Case& c : cases) {
        const OnlineServerSetting setting = ParseOnlineServerSetting(c.setting);
        const std::string host =
            std::string(c.host).empty() ? OnlineMainServer(setting, c.configured) : c.host;
        EXPECT_EQ(OnlineRequestUrl(setting, host, "/cgi-bin/qv_pn"), c.url)
            << c.setting << " " << c.host;
    }
}

}  // namespace
}  // namespace tarveny
