#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// Texts of a movie become UTF-8: movies of version 6 and later store UTF-8, older ones
// single-byte Latin-1 text.
std::string MovieTextToUtf8(std::string_view stored, uint8_t version);

}  // namespace tarveny
