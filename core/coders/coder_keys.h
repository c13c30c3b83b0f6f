#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarveny {

// The keys of the data-file coders. The coders obfuscate the program's content files; they
// protect nothing, since the default keys ship inside the program. The keys live in the
// application profile as hexadecimal text so that they are a setting, not a constant, but
// every content file is written with the built-in values: changing them makes every
// template, bundle and show file unreadable.

inline constexpr std::size_t kDataKeyLength = 32;
inline constexpr std::size_t kFileKeyTableLength = 64;

using DataKey = std::array<uint8_t, kDataKeyLength>;
using FileKeyTable = std::array<uint8_t, kFileKeyTableLength>;

inline constexpr std::string_view kCodersSection = "Coders";
inline constexpr std::string_view kDataKeySetting = "DataKey";
inline constexpr std::string_view kFileKeyTableSetting = "FileKeyTable";

// The values used when the profile holds none.
const DataKey& BuiltInDataKey();
const FileKeyTable& BuiltInFileKeyTable();

// The key of the byte coder and of the block coder: the profile value ("Coders"/"DataKey",
// exactly 64 hexadecimal digits), else the built-in key. A value of any other form is
// ignored, so a damaged setting never gives a short or partial key. Read on every call.
DataKey BuildDataKey();

// The table of the file scrambler: the profile value ("Coders"/"FileKeyTable", exactly 128
// hexadecimal digits), else the built-in table. Read on every call.
FileKeyTable BuildFileKeyTable();

}  // namespace tarveny
