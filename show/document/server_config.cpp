/*
 * Reads, writes and updates a list of weighted servers with its serial and addresses. Load decodes
 * the file, parses it with FromText and saves it again, while Save encodes the lines that ToText
 * makes. TakeReply parses a looser token form and replaces the configuration only for a higher
 * serial, so the serial decides which version wins. PickServer then draws from the list that
 * either path has filled.
 */
#include "show/document/server_config.h"

#include <charconv>
#include <cctype>

#include "core/coders/byte_coder.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Reads the number at the start of the text and ignores what follows it: "12x" gives 12. No
// leading digits, a leading space or a value beyond 32 bits gives nothing.
std::optional<int32_t> ParseNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

// The text after a two-character prefix such as "m:"; empty when there is none.
std::string_view AfterPrefix(std::string_view token) {
    return token.size() > 2 ? token.substr(2) : std::string_view();
}

// The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
bool IsReplyTokenCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || character == '.' ||
           character == '/' || character == ':';
}

// The reply's tokens: runs of letters, digits, '.', '/' and ':'.
std::vector<std::string_view> ReplyTokens(std::string_view reply) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < reply.size()) {
        while (at < reply.size() && !IsReplyTokenCharacter(reply[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < reply.size() && IsReplyTokenCharacter(reply[at])) {
            ++at;
        }
        if (at > start) {
            tokens.push_back(reply.substr(start, at - start));
        }
    }
    return tokens;
}

}  // namespace

std::optional<ServerEntry> ServerConfig::GetServerEntry(std::size_t index) const {
    if (index >= servers_.size()) {
        return std::nullopt;
    }
    return servers_[index];
}

std::string ServerConfig::ToText() const {
    std::string text;
    const auto line = [&text](std::string_view part1, std::string_view part2) {
        text.append(part1).append(part2).append(kLineEnd);
    };
    line("s:", std::to_string(serial_));
    line("m:", mainServer_);
    line("b:", checkUrl_);
    line("a:", downloadBaseUrl_);
    for (const ServerEntry& entry : servers_) {
        line("u:", entry.host + " " + std::to_string(entry.weight));
    }
    line("END", "");
    return text;
}

ServerConfig ServerConfig::FromText(std::string_view text) {
    ServerConfig config;
    // Counts "s", "m" and "u" lines; "b" and "a" lines are read but do not count.
    int keyLines = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(kLineEnd, at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(at, end - at);
        // For a last line without CR LF this lands past the end of the text, which ends the loop.
        at = end + kLineEnd.size();
        const std::string_view token = line.substr(0, line.find(' '));
        if (token.empty()) {
            break;
        }
        switch (token.front()) {
            case 's':
                config.serial_ = ParseNumber(AfterPrefix(token)).value_or(0);
                ++keyLines;
                continue;
            case 'm':
                config.mainServer_ = AfterPrefix(token);
                ++keyLines;
                continue;
            case 'b':
                config.checkUrl_ = AfterPrefix(token);
                continue;
            case 'a':
                config.downloadBaseUrl_ = AfterPrefix(token);
                continue;
            case 'u': {
                ServerEntry entry{std::string(AfterPrefix(token))};
                // A token shorter than its line was cut at a space. In "u:host 7" the token has 6
                // characters, so the weight is read from position 7. Without a space the entry
                // keeps its default weight.
                if (token.size() < line.size()) {
                    entry.weight = ParseNumber(line.substr(token.size() + 1)).value_or(1);
                }
                config.servers_.push_back(std::move(entry));
                ++keyLines;
                continue;
            }
            default:
                break;
        }
        // Known kinds continue the loop from inside the switch; the default case leaves just the
        // switch and comes here to end the reading.
        break;
    }
    // Serial 0 lets TakeReply accept any reply with a positive serial, so an incomplete file can
    // be replaced.
    if (keyLines < 3) {
        config.serial_ = 0;
    }
    return config;
}

bool ServerConfig::Load(const std::string& path) {
    if (const auto coded = ReadFileBytes(path, kMaxFileBytes)) {
        const std::vector<uint8_t> plain = DecodeBytes(*coded);
        *this = FromText(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    } else {
        serial_ = 0;
    }
    return Save(path);
}

bool ServerConfig::Save(const std::string& path) const {
    const std::string text = ToText();
    return WriteFileSafely(path, EncodeBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()),
                                                       text.size())));
}

bool ServerConfig::TakeReply(std::string_view reply) {
    constexpr std::size_t kShortestReply = 10;
    if (reply.size() < kShortestReply) {
        return false;
    }
    // Works on a copy, so each early return leaves this configuration as it was. Addresses that
    // the reply does not name keep their present values, but the server list starts empty.
    ServerConfig newer = *this;
    newer.servers_.clear();
    bool serialSeen = false;
    int32_t weight = 1;
    for (const std::string_view token : ReplyTokens(reply)) {
        const char kind = token.front();
        if (kind == 'a') {
            newer.downloadBaseUrl_ = AfterPrefix(token);
        } else if (kind == 'b') {
            newer.checkUrl_ = AfterPrefix(token);
        } else if (kind == 'm') {
            newer.mainServer_ = AfterPrefix(token);
        } else if (kind == 's') {
            const auto serial = ParseNumber(AfterPrefix(token));
            // Compared with the present serial, not the copy's; an equal serial is refused too.
            if (!serial || *serial <= serial_) {
                return false;
            }
            newer.serial_ = *serial;
            serialSeen = true;
        } else if (kind == 'u') {
            const std::string_view text = AfterPrefix(token);
            const std::size_t colon = text.find(':');
            // A host without its own weight takes the one before it: "u:a.b:5 u:c.d" gives both
            // hosts weight 5. Before any weight is seen it is 1.
            if (colon != std::string_view::npos) {
                weight = ParseNumber(text.substr(colon + 1)).value_or(weight);
            }
            newer.servers_.push_back(ServerEntry{std::string(text.substr(0, colon)), weight});
        } else {
            // A token of an unknown kind ends the reading, and later tokens, a serial included,
            // are not seen.
            break;
        }
    }
    if (!serialSeen) {
        return false;
    }
    *this = std::move(newer);
    return true;
}

// Weights 2, 0 and 3 become 2, 1 and 3 with total 6. Random number 14 leaves 2, which is not below
// the first sum 2 but is below the second sum 3, so the second entry is drawn. With three entries,
// attempt 15 still draws and 16 does not.
std::optional<ServerEntry> ServerConfig::PickServer(uint32_t attempt, int randomNumber) {
    if (servers_.empty() || attempt > 5 * servers_.size()) {
        return std::nullopt;
    }
    // Summed in 64 bits, since several large 32-bit weights could overflow an int. Raising weights
    // to at least 1 also keeps the total from being 0 in the remainder below.
    int64_t total = 0;
    for (ServerEntry& entry : servers_) {
        if (entry.weight <= 0) {
            entry.weight = 1;
        }
        total += entry.weight;
    }
    const int64_t drawn = randomNumber % total;
    int64_t running = 0;
    for (const ServerEntry& entry : servers_) {
        running += entry.weight;
        if (drawn < running) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace tarveny
