/*
 * Turns plain request text into its hexadecimal scrambled form and back. Scrambling writes a
 * checksum of the plain text, then the table entry of each byte; unscrambling inverts the table,
 * rebuilds the text and only then can test the checksum. Both directions read the table setting
 * anew on each call, so a text comes back only if the table is the same both times.
 */
#include "online/request_scrambler.h"

#include <charconv>
#include <numeric>
#include <utility>

#include "core/coders/coder_keys.h"
#include "platform/msvc_random.h"
#include "platform/profile.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

constexpr uint32_t kScheduleSeed = 0x54415256;  // "TARV"
constexpr char kLowerHexDigits[] = "0123456789abcdef";

RequestTable MakeBuiltInTable() {
    RequestTable table{};
    std::iota(table.begin(), table.end(), 0);
    MsvcRandom schedule(kScheduleSeed);
    for (size_t i = 0; i < table.size(); ++i) {
        // A swap keeps the table a permutation whatever Next gives, as the inverse in
        // UnscrambleRequestText needs. The seed and the order of the draws fix the table, so
        // changing either changes what is sent.
        std::swap(table[i], table[static_cast<size_t>(schedule.Next()) % table.size()]);
    }
    return table;
}

// One byte from two hexadecimal digits of either case.
std::optional<uint8_t> ParseScramblerHexByte(std::string_view digits) {
    uint8_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
    // The end test rejects "4g", where from_chars stops after one digit without an error; callers
    // make sure two characters are there.
    if (error != std::errc() || end != digits.data() + 2) {
        return std::nullopt;
    }
    return value;
}

std::optional<RequestTable> ParseRequestTable(std::string_view text) {
    RequestTable table{};
    if (text.size() != 2 * table.size()) {
        return std::nullopt;
    }
    std::array<bool, 256> seen{};
    for (size_t i = 0; i < table.size(); ++i) {
        const std::optional<uint8_t> entry = ParseScramblerHexByte(text.substr(2 * i, 2));
        // 256 entries without a repeat use each byte value once, so no search for missing values
        // is needed.
        if (!entry || seen[*entry]) {
            return std::nullopt;
        }
        seen[*entry] = true;
        table[i] = *entry;
    }
    return table;
}

void AppendHexByte(std::string& text, uint8_t value) {
    text += kLowerHexDigits[value >> 4];
    text += kLowerHexDigits[value & 0x0f];
}

}  // namespace

const RequestTable& BuiltInRequestTable() {
    static const RequestTable table = MakeBuiltInTable();
    return table;
}

RequestTable BuildRequestTable() {
    const std::string text = AppProfile().GetString(kCodersSection, kRequestTableSetting);
    if (text.empty()) {
        return BuiltInRequestTable();
    }
    if (const std::optional<RequestTable> table = ParseRequestTable(text)) {
        return *table;
    }
    Trace("Coders: ignoring a request table that is not a permutation");
    return BuiltInRequestTable();
}

std::string RequestPlainText(std::string_view fields) {
    return std::string(kRequestProductWord) + "!" + std::string(fields);
}

uint8_t RequestChecksum(std::string_view plain) {
    uint32_t sum = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Reducing the weight does not change the sum modulo 256, nor does 32-bit wrapping. "AB"
        // gives 1 * 65 + 2 * 66 = 197, written c5.
        sum += static_cast<uint32_t>((i + 1) % 256) * static_cast<uint8_t>(plain[i]);
    }
    return static_cast<uint8_t>(sum);
}

std::string ScrambleRequestText(std::string_view plain) {
    const RequestTable table = BuildRequestTable();
    std::string scrambled;
    scrambled.reserve(2 + 2 * plain.size());
    AppendHexByte(scrambled, RequestChecksum(plain));
    for (const char byte : plain) {
        AppendHexByte(scrambled, table[static_cast<uint8_t>(byte)]);
    }
    return scrambled;
}

std::optional<std::string> UnscrambleRequestText(std::string_view scrambled) {
    // This also keeps the reserve below from wrapping; "00" alone passes and gives the empty text,
    // whose checksum is 0.
    if (scrambled.size() < 2 || scrambled.size() % 2 != 0) {
        return std::nullopt;
    }
    const RequestTable table = BuildRequestTable();
    RequestTable inverse{};
    for (size_t i = 0; i < table.size(); ++i) {
        inverse[table[i]] = static_cast<uint8_t>(i);
    }
    const std::optional<uint8_t> checksum = ParseScramblerHexByte(scrambled);
    std::string plain;
    plain.reserve(scrambled.size() / 2 - 1);
    for (size_t i = 2; i < scrambled.size(); i += 2) {
        const std::optional<uint8_t> entry = ParseScramblerHexByte(scrambled.substr(i, 2));
        if (!entry) {
            return std::nullopt;
        }
        plain += static_cast<char>(inverse[*entry]);
    }
    if (!checksum || *checksum != RequestChecksum(plain)) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace tarveny
