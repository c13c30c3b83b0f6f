/*
 * Turns the bodies of place and remove tags into commands for a display list. Each method takes
 * the fields in stored order through a bit reader and calls RequireInside after them, so a body
 * that is too short throws before a command is returned. PlaceObject2 and 3 share ReadPlaceFields,
 * which fills in what the flags announce. Clip actions stay a view into the body, so the body's
 * bytes must outlive the command.
 */
#include "flash/movie/display_tag_reader.h"

#include <string>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_text.h"
#include "flash/movie/movie_format_error.h"

namespace tarveny {
namespace {

// PlaceObject2's flags, first bit first.
constexpr uint8_t kHasClipActions = 0x80;
constexpr uint8_t kHasClipDepth = 0x40;
constexpr uint8_t kHasName = 0x20;
constexpr uint8_t kHasRatio = 0x10;
constexpr uint8_t kHasColorTransform = 0x08;
constexpr uint8_t kHasMatrix = 0x04;
constexpr uint8_t kHasCharacter = 0x02;
constexpr uint8_t kMove = 0x01;
// PlaceObject3's second flags byte.
constexpr uint8_t kHasVisible = 0x20;
constexpr uint8_t kHasImage = 0x10;
constexpr uint8_t kHasClassName = 0x08;
constexpr uint8_t kHasCacheAsBitmap = 0x04;
constexpr uint8_t kHasBlendMode = 0x02;
constexpr uint8_t kHasFilterList = 0x01;

// The fields PlaceObject2 and 3 share after the depth (and 3's class name).
void ReadPlaceFields(SwfBitReader& reader, uint8_t flags, uint8_t version, PlaceCommand& place) {
    // The optional fields carry no lengths or markers, so the order of these tests is the stored
    // order. Skipping or swapping one would make the later fields read the wrong bytes.
    place.move = (flags & kMove) != 0;
    if (flags & kHasCharacter) {
        place.characterId = reader.ReadU16();
    }
    if (flags & kHasMatrix) {
        place.matrix = ReadMatrix(reader);
    }
    if (flags & kHasColorTransform) {
        place.colorTransform = ReadColorTransform(reader, SwfAlpha::With);
    }
    if (flags & kHasRatio) {
        place.ratio = reader.ReadU16();
    }
    if (flags & kHasName) {
        place.name = SwfTextToUtf8(reader.ReadString(), version);
    }
    if (flags & kHasClipDepth) {
        place.clipDepth = reader.ReadU16();
    }
}

}  // namespace

PlaceCommand DisplayTagReader::ReadPlaceObject(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    PlaceCommand place;
    place.characterId = reader.ReadU16();
    place.depth = reader.ReadU16();
    place.matrix = ReadMatrix(reader);
    RequireInside(reader, "PlaceObject");
    // No flag announces the colour transform in this tag; bytes left after the matrix mean it is
    // there.
    if (!reader.AtEnd()) {
        place.colorTransform = ReadColorTransform(reader, SwfAlpha::Without);
        RequireInside(reader, "PlaceObject");
    }
    return place;
}

PlaceCommand DisplayTagReader::ReadPlaceObject2(std::span<const uint8_t> body, uint8_t version) {
    SwfBitReader reader(body);
    const uint8_t flags = reader.ReadU8();
    PlaceCommand place;
    place.depth = reader.ReadU16();
    ReadPlaceFields(reader, flags, version, place);
    RequireInside(reader, "PlaceObject2");
    if (flags & kHasClipActions) {
        // The check above must come first, since subspan needs a position within the body. The
        // view takes all the bytes that remain.
        place.clipActions = body.subspan(reader.Position());
    }
    return place;
}

PlaceCommand DisplayTagReader::ReadPlaceObject3(std::span<const uint8_t> body, uint8_t version) {
    SwfBitReader reader(body);
    const uint8_t flags = reader.ReadU8();
    const uint8_t moreFlags = reader.ReadU8();
    PlaceCommand place;
    place.depth = reader.ReadU16();
    // A name is also stored when an image is placed with a character: flags 0x02 with moreFlags
    // 0x10 reads one, flags 0x04 with 0x10 does not.
    if ((moreFlags & kHasClassName) || ((moreFlags & kHasImage) && (flags & kHasCharacter))) {
        reader.ReadString();
    }
    ReadPlaceFields(reader, flags, version, place);
    RequireInside(reader, "PlaceObject3");
    // The filters are not decoded, so where their list ends is unknown and nothing after it can be
    // found. The fields read so far are already checked.
    if (moreFlags & kHasFilterList) {
        return place;
    }
    if (moreFlags & kHasBlendMode) {
        reader.ReadU8();
    }
    if (moreFlags & kHasCacheAsBitmap) {
        reader.ReadU8();
    }
    // A colour follows the visibility byte, and both must be consumed for the clip actions to
    // start at the right byte.
    if (moreFlags & kHasVisible) {
        reader.ReadU8();
        ReadRgba(reader);
    }
    RequireInside(reader, "PlaceObject3");
    if (flags & kHasClipActions) {
        place.clipActions = body.subspan(reader.Position());
    }
    return place;
}

RemoveCommand DisplayTagReader::ReadRemoveObject(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    reader.ReadU16();  // the character, which the depth already names
    RemoveCommand remove{reader.ReadU16()};
    RequireInside(reader, "RemoveObject");
    return remove;
}

RemoveCommand DisplayTagReader::ReadRemoveObject2(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    RemoveCommand remove{reader.ReadU16()};
    RequireInside(reader, "RemoveObject2");
    return remove;
}

}  // namespace tarveny
