#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The request scrambler of the online protocol. Every request field travels in the
// User-Agent line as the scrambled form of the plain text "TARVENY!" + fields. This is an
// obfuscation shared with the server, not encryption: its table ships with the program.
//
// Scrambled form: the checksum as two lower-case hexadecimal digits, then for each byte of
// the plain text (taken unsigned) its entry of the permutation table, two lower-case
// hexadecimal digits each; an n-byte text gives 2 + 2n characters. The checksum is
// the sum of (i + 1) * byte i over the text, modulo 256.

using RequestTable = std::array<uint8_t, 256>;

inline constexpr std::string_view kRequestTableSetting = "RequestTable";
// The product word that begins every plain request text.
inline constexpr std::string_view kRequestProductWord = "TARVENY";
// The longest plain text a request may carry: the User-Agent line had a 1,000-byte buffer.
inline constexpr size_t kMaxRequestPlainTextBytes = 491;

// The table that ships with the program: the identity permuted by a fixed schedule of 256
// swaps.
const RequestTable& BuiltInRequestTable();

// The table in use: the profile value "Coders"/"RequestTable" when it is 512 hexadecimal
// digits that form a permutation, else the built-in table. Read on every call.
RequestTable BuildRequestTable();

// "TARVENY!" followed by the fields (the request's values already joined by "!").
std::string RequestPlainText(std::string_view fields);

uint8_t RequestChecksum(std::string_view plain);

std::string ScrambleRequestText(std::string_view plain);

// The plain text back; nullopt for an odd length, fewer than two digits, a character that
// is not a hexadecimal digit, or a checksum that does not match.
std::optional<std::string> UnscrambleRequestText(std::string_view scrambled);

}  // namespace tarveny
