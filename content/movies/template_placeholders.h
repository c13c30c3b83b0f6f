#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The placeholders of a template movie, as push strings of DoAction tags (the rewriter
// replaces them in place, so they cost no edit text each). The show script reads them from
// the variables named here.

inline constexpr int kTemplatePhotos = 50;
// The size of the slot pictures; the photo clips draw them centred on their origin.
inline constexpr int kSlotPictureWidth = 640;
inline constexpr int kSlotPictureHeight = 480;
inline constexpr int kPlacesPerPhoto = 10;
inline constexpr std::size_t kCaptionRoom = 200;
inline constexpr std::size_t kCreditRoom = 100;
inline constexpr std::size_t kColorsRoom = 48;
inline constexpr std::size_t kTransitionRoom = 200;
inline constexpr std::size_t kPlacementRoom = 16;

// caption1 … caption50, in that order and before any other placeholder: kvCaps, an array
// whose element 50 − p is caption p (the order of the pushes makes it so).
std::vector<uint8_t> CaptionPlaceholders();

// One named placeholder: its name, its room (0: the marker's own length) and the variable
// the script reads it from.
struct NamedPlaceholder {
    const char* name;
    std::size_t room;
    const char* variable;
};
const std::vector<NamedPlaceholder>& NamedPlaceholders();
// title, directby, starring, musicby, stitle, Colors, Transition, auto_jump, num_active,
// movie, cCol and bCol, each into its variable.
std::vector<uint8_t> NamedPlaceholderData();

// The placement texts "C_%02d%d" + x, y, m, n, r of every photo and place: kvPlace<p> is an
// array of 50 texts, element 5 · place + letter.
std::vector<uint8_t> PlacementPlaceholders();
// "C_%02d%d%c" for a photo (1-based), a place and a letter.
std::string PlacementName(int photo, int place, char letter);

}  // namespace tarveny
