#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "authoring/swf/swf_tag.h"

namespace tarveny {

// The marker texts by which the rewriter finds the places a show changes.

// "**kvtext(NAME)" padded with blanks to `room` bytes: the room the replacement text
// gets. Usually the initial text of an edit text. Throws std::invalid_argument when the
// marker does not fit the room or the name holds ')' or a zero byte.
std::string KvTextPlaceholder(std::string_view name, std::size_t room);
// "**kvvar(NAME)" padded likewise.
std::string KvVarPlaceholder(std::string_view name, std::size_t room);

// Sprite markers: the sprite holding kSpriteStartMarker names the sprites after it "1 0",
// "1 1", ...; kSpriteStartMarkerB starts the second numbering at "1 5"; any other
// "**kv<word>" names its own sprite "kv<word>".
inline constexpr std::string_view kSpriteStartMarker = "**kvstart";
inline constexpr std::string_view kSpriteStartMarkerB = "**kvstartb";
std::string SpriteNameMarker(std::string_view word);

// A tag that carries a marker inside a sprite without changing what it does: a DoAction
// that pushes the marker text and pops it.
SwfTag SpriteMarkerTag(std::string_view marker);

}  // namespace tarveny
