/*
 * Tests the server list in its three forms: the line-based text, the short reply that may update
 * it, and the coded file that a document loads and saves. Configured supplies a known list with a
 * chosen serial, and Coded turns text into the bytes expected on disk. The serial governs updates,
 * since a reply takes effect when its serial is higher than the current one. The file tests go
 * through QuintaloeDoc, so they cover parsing, coding and storage together.
 */
#include "show/document/server_config.h"

#include <gtest/gtest.h>

#include "core/coders/byte_coder.h"
#include "show/document/quintaloe_doc.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

// The span views the characters without copying them, so text has to live until EncodeBytes
// returns.
std::vector<uint8_t> Coded(const std::string& text) {
    return EncodeBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ServerConfig Configured(int32_t serial) {
    return ServerConfig::FromText("s:" + std::to_string(serial) +
                                  "\r\nm:main.example\r\nb:check.example/ok\r\na:base.example/dl\r\n"
                                  "u:one.example 3\r\nu:two.example 1\r\nEND\r\n");
}

TEST(ServerConfigTest, TextRoundTrip) {
    const ServerConfig config = Configured(5);
    EXPECT_EQ(config.GetSerial(), 5);
    EXPECT_EQ(config.GetMainServer(), "main.example");
    EXPECT_EQ(config.GetCheckUrl(), "check.example/ok");
    EXPECT_EQ(config.GetDownloadBaseUrl(), "base.example/dl");
    EXPECT_EQ(config.GetServers(), (std::vector<ServerEntry>{{"one.example", 3}, {"two.example", 1}}));
    EXPECT_EQ(config.ToText(),
              "s:5\r\nm:main.example\r\nb:check.example/ok\r\na:base.example/dl\r\n"
              "u:one.example 3\r\nu:two.example 1\r\nEND\r\n");
    // Two servers occupy indexes 0 and 1; an index past the end gives no entry.
    EXPECT_FALSE(config.GetServerEntry(2).has_value());
}

TEST(ServerConfigTest, FewKeyLinesGiveSerialZero) {
    EXPECT_EQ(ServerConfig::FromText("s:9\r\nm:main\r\nb:check\r\na:base\r\nEND\r\n").GetSerial(), 0);
    // The unknown key x stops the reading, so the server line after it is not taken and the serial
    // falls to 0.
    const ServerConfig stopped = ServerConfig::FromText("s:9\r\nm:main\r\nx:odd\r\nu:host 2\r\n");
    EXPECT_EQ(stopped.GetSerial(), 0);
    EXPECT_TRUE(stopped.GetServers().empty());
    // The number is beyond 2147483647, the largest signed 32-bit value.
    EXPECT_EQ(ServerConfig::FromText("s:99999999999\r\nm:a\r\nu:b 1\r\n").GetSerial(), 0)
        << "an overflowing serial";
}

TEST(ServerConfigTest, RepliesReplaceOnlyWithANewerSerial) {
    struct Case {
        const char* name;
        std::string reply;
        bool taken;
    };
    // In a reply a server is written host:weight, where the stored text has a space. The fifth row
    // gives a value before its stale serial, so values must not reach the configuration until the
    // serial has been accepted.
    const Case cases[] = {
        {"short", "s:9 END", false},
        {"same serial", "s:5 m:other.example u:x.example:2 END", false},
        {"older serial", "s:4 m:other.example END", false},
        {"no serial", "m:other.example u:x.example:2 END", false},
        {"values before a stale serial", "m:other.example s:5 END", false},
        {"newer", "s:6 m:new.example\nu:a.example:2 u:b.example u:c.example:0 END\n", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ServerConfig config = Configured(5);
        EXPECT_EQ(config.TakeReply(test.reply), test.taken);
        if (!test.taken) {
            EXPECT_EQ(config.ToText(), Configured(5).ToText());
        }
    }
    ServerConfig config = Configured(5);
    ASSERT_TRUE(config.TakeReply("s:6 m:new.example\nu:a.example:2 u:b.example u:c.example:0 END\n"));
    EXPECT_EQ(config.GetSerial(), 6);
    EXPECT_EQ(config.GetMainServer(), "new.example");
    EXPECT_EQ(config.GetCheckUrl(), "check.example/ok");
    // The old server list is replaced as a whole, while the check URL, absent from the reply, is
    // kept. A host without a weight ends up with 2, and an explicit 0 stays 0.
    EXPECT_EQ(config.GetServers(), (std::vector<ServerEntry>{
                                       {"a.example", 2}, {"b.example", 2}, {"c.example", 0}}));
}

TEST(ServerConfigTest, PickServerCountsWeightsAndAttempts) {
    ServerConfig config = ServerConfig::FromText("s:1\r\nm:m\r\nu:a 0\r\nu:b 0\r\nu:c 2\r\nEND\r\n");
    struct Case {
        int random;
        const char* host;
    };
    // Weights of 0 count as 1 and are stored that way, giving 1, 1, 2 with a total of 4. Random 0
    // picks a, 1 picks b, 2 and 3 pick c, and 4 wraps round to a.
    for (const Case& test : {Case{0, "a"}, Case{1, "b"}, Case{2, "c"}, Case{3, "c"}, Case{4, "a"}}) {
        const auto picked = config.PickServer(0, test.random);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->host, test.host) << test.random;
    }
    EXPECT_EQ(config.GetServers(), (std::vector<ServerEntry>{{"a", 1}, {"b", 1}, {"c", 2}}));

    ServerConfig two = ServerConfig::FromText("s:1\r\nm:m\r\nu:a 1\r\nu:b 1\r\nEND\r\n");
    // With two servers, attempts 0 to 10 still get one and attempt 11 gets none, which ends a
    // caller's retries.
    for (uint32_t attempt = 0; attempt <= 10; ++attempt) {
        EXPECT_TRUE(two.PickServer(attempt, 7).has_value()) << attempt;
    }
    EXPECT_FALSE(two.PickServer(11, 7).has_value());
    EXPECT_FALSE(ServerConfig().PickServer(0, 0).has_value());
}

using AccountFileTest = DocumentTest;

TEST_F(AccountFileTest, TheFileIsCodedAndWrittenBack) {
    const std::string path = QuintaloeDoc::ServerConfigPath();
    QuintaloeDoc document;
    // Loading succeeds before the test has written a file, and leaves the default configuration on
    // disk in coded form.
    EXPECT_TRUE(document.LoadServerConfig());
    EXPECT_EQ(document.GetServerConfigSerial(), 0);
    EXPECT_EQ(ReadTestFile(path), Coded(ServerConfig().ToText()));

    WriteTestFile(path, Coded(Configured(5).ToText()));
    ASSERT_TRUE(document.LoadServerConfig());
    EXPECT_EQ(document.GetServerConfigSerial(), 5);
    EXPECT_EQ(document.GetServerEntry(1)->host, "two.example");
    EXPECT_TRUE(document.ParseServerConfigReply("s:7 m:seven.example u:s.example:4 END"));
    EXPECT_TRUE(document.SaveServerConfig());
    // A second document reads the file afresh, so its values prove that the accepted reply was
    // saved and not just held in memory.
    QuintaloeDoc other;
    ASSERT_TRUE(other.LoadServerConfig());
    EXPECT_EQ(other.GetMainServer(), "seven.example");
    EXPECT_EQ(other.GetServerEntry(0), (ServerEntry{"s.example", 4}));
    EXPECT_TRUE(other.PickServer(0).has_value());
}

TEST_F(AccountFileTest, LargeFilesWork) {
    std::string text = "s:3\r\nm:main\r\nb:b\r\na:a\r\n";
    int entries = 0;
    // Makes the file longer than 65535 bytes, the most a 16-bit length can express; finding the
    // last entry shows that nothing was cut off.
    while (text.size() < 80000) {
        text += "u:host" + std::to_string(entries++) + ".example 1\r\n";
    }
    text += "END\r\n";
    WriteTestFile(QuintaloeDoc::ServerConfigPath(), Coded(text));
    QuintaloeDoc document;
    ASSERT_TRUE(document.LoadServerConfig());
    EXPECT_EQ(document.GetServerConfigSerial(), 3);
    EXPECT_TRUE(document.GetServerEntry(static_cast<std::size_t>(entries - 1)).has_value());
}

}  // namespace
}  // namespace tarveny
