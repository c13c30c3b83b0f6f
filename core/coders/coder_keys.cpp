/*
 * Supplies the coder keys from the application profile, falling back to the built-in tables. Both
 * build functions go through one template that reads the setting, parses it as hexadecimal and
 * takes the whole value or none of it. They return copies, so a later change of the profile leaves
 * a key already handed out as it is.
 */
#include "core/coders/coder_keys.h"

#include <optional>
#include <string>

#include "core/text/number_text.h"
#include "platform/profile.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

constexpr DataKey kBuiltInDataKey = {
    0xe6, 0xb5, 0x04, 0x2d, 0xf6, 0xa0, 0xdf, 0xe4, 0x0a, 0xd1, 0xd7, 0x1b, 0x8c, 0xee, 0xc4, 0x08,
    0xbc, 0xd0, 0x8b, 0x36, 0xa9, 0x06, 0x58, 0xdf, 0xd0, 0xde, 0x19, 0xb1, 0xd9, 0xea, 0x45, 0xb0,
};

constexpr FileKeyTable kBuiltInFileKeyTable = {
    0xc4, 0x97, 0x05, 0xba, 0x9b, 0x04, 0x3c, 0x20, 0x3d, 0x2c, 0x91, 0x12, 0xa3, 0x3f, 0x95, 0xa7,
    0xcb, 0x78, 0x3a, 0xbc, 0xc8, 0x03, 0x8c, 0x85, 0xe5, 0x7d, 0x54, 0xbd, 0xc2, 0x08, 0xf2, 0x04,
    0xcf, 0x3e, 0xb0, 0xc0, 0x14, 0xe0, 0x67, 0x5c, 0xd3, 0x60, 0xc4, 0x0d, 0xf0, 0xc7, 0x65, 0xf2,
    0x69, 0xdd, 0x11, 0x1f, 0xec, 0xe4, 0xcc, 0x43, 0x13, 0x20, 0x05, 0x79, 0xb1, 0xa4, 0x29, 0x27,
};

template <std::size_t N>
std::optional<std::array<uint8_t, N>> ParseHexBytes(std::string_view text) {
    // The exact length keeps both indexes below inside the text: for 32 bytes the last pair is
    // characters 62 and 63.
    if (text.size() != 2 * N) {
        return std::nullopt;
    }
    std::array<uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto byte = ParseHexByte(text[2 * i], text[2 * i + 1]);
        if (!byte) {
            return std::nullopt;
        }
        bytes[i] = *byte;
    }
    return bytes;
}

template <std::size_t N>
std::array<uint8_t, N> KeyFromProfile(std::string_view setting,
                                      const std::array<uint8_t, N>& builtIn) {
    const std::string text = AppProfile().GetString(kCodersSection, setting);
    // An empty text counts as not set and gives the built-in key without a trace message; a
    // malformed one is reported below.
    if (text.empty()) {
        return builtIn;
    }
    if (const auto key = ParseHexBytes<N>(text)) {
        return *key;
    }
    Trace("Coders: ignoring a malformed key setting");
    return builtIn;
}

}  // namespace

const DataKey& BuiltInDataKey() { return kBuiltInDataKey; }

const FileKeyTable& BuiltInFileKeyTable() { return kBuiltInFileKeyTable; }

DataKey BuildDataKey() { return KeyFromProfile(kDataKeySetting, kBuiltInDataKey); }

FileKeyTable BuildFileKeyTable() {
    return KeyFromProfile(kFileKeyTableSetting, kBuiltInFileKeyTable);
}

}  // namespace tarveny
