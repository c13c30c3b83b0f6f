#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_timeline.h"
#include "content/art/vector_art.h"

namespace tarveny {

class SwfShape;
struct SwfEditText;

// The device fonts the content uses: DefineFont2 without glyphs, so the player draws the
// system's font of that name.
enum class DeviceFont : uint8_t { Arial = 1, Verdana, ComicSans };

// Where the characters of a movie are defined: each call adds one definition tag to the
// definitions timeline under the next free character id and gives that id back. A font is
// defined once, on first use.
class MovieDictionary {
public:
    explicit MovieDictionary(SwfTimeline& definitions, uint16_t firstId = 1);

    uint16_t Shape(const VectorArt& art);
    // DefineShape3 of a shape built by hand (bitmap fills).
    uint16_t Shape(const SwfShape& shape);
    uint16_t Sprite(const SwfTimeline& body);
    uint16_t Font(DeviceFont font);
    uint16_t EditText(const SwfEditText& text);
    // DefineBitsJPEG2 of JFIF bytes.
    uint16_t Jpeg(std::span<const uint8_t> jpeg);
    // DefineSound of MP3 audio.
    uint16_t Sound(const Mp3Audio& audio);
    // The id the next definition gets.
    uint16_t NextId() const { return nextId_; }

private:
    uint16_t Take();

    SwfTimeline& definitions_;
    uint16_t nextId_;
    std::map<DeviceFont, uint16_t> fonts_;
};

}  // namespace tarveny
