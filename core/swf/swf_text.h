#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// A text stored in a movie (names, labels, texts of text fields, the strings of action
// code) as UTF-8. Movies of version 6 and later store UTF-8; older ones store single-byte
// text, which the players read as Windows-1252. Every string of a movie goes through here,
// so that a name written in a frame label, a place tag and a script compares equal.
std::string SwfTextToUtf8(std::string_view stored, uint8_t version);

}  // namespace tarveny
