// Renumbering: every character id that a tag defines or refers to is shifted in place.
// Each tag of the table is read in full up to its last id, through a reader that ends at
// the tag's end, so a damaged tag can neither be read nor written beyond itself. Tags
// outside the table (ShowFrame, DoAction, RemoveObject2, sound streams...) hold no ids
// and are left as they are, and so are the fill styles of DefineMorphShape.
#include <algorithm>

#include "core/swf/swf_records.h"
#include "show/swf/swf_replacer.h"

namespace tarveny {
namespace {

enum class ShapeVersion : uint8_t {
    Shape1 = 1,  // DefineShape
    Shape2,      // DefineShape2: 16-bit style counts, new styles in style changes
    Shape3,      // DefineShape3: RGBA colours
};

ShapeVersion ShapeVersionOf(SwfTagCode code) {
    switch (code) {
        case SwfTagCode::DefineShape2:
            return ShapeVersion::Shape2;
        case SwfTagCode::DefineShape3:
            return ShapeVersion::Shape3;
        default:
            return ShapeVersion::Shape1;
    }
}

void SkipColor(SwfBitReader& reader, bool withAlpha) {
    if (withAlpha) {
        ReadRgba(reader);
    } else {
        ReadRgb(reader);
    }
}

// Bit fields wider than the reader's 32-bit reads, such as a text record's glyph entries.
void SkipBits(SwfBitReader& reader, uint64_t count) {
    while (count > 0 && !reader.PastEnd()) {
        const auto step = static_cast<unsigned>(std::min<uint64_t>(count, 32));
        reader.ReadUnsignedBits(step);
        count -= step;
    }
}

// A style array's count: one byte, where DefineShape2 and 3 let 255 announce a 16-bit count.
std::size_t ReadStyleCount(SwfBitReader& reader, ShapeVersion version) {
    const std::size_t count = reader.ReadU8();
    return count == 0xFF && version != ShapeVersion::Shape1 ? reader.ReadU16() : count;
}

void SkipLineStyles(SwfBitReader& reader, ShapeVersion version) {
    const std::size_t count = ReadStyleCount(reader, version);
    for (std::size_t i = 0; i < count && !reader.PastEnd(); ++i) {
        reader.ReadU16();  // width
        SkipColor(reader, version == ShapeVersion::Shape3);
    }
}

// Fill style types.
constexpr uint8_t kSolidFill = 0x00;
constexpr uint8_t kLinearGradientFill = 0x10;
constexpr uint8_t kRadialGradientFill = 0x12;
constexpr uint8_t kFirstBitmapFill = 0x40;
constexpr uint8_t kLastBitmapFill = 0x43;
// Later versions keep spread and interpolation modes above the gradient's count.
constexpr uint8_t kGradientCountMask = 0x0F;

// Flags of a style-change shape record, in the order of the fields they announce.
constexpr uint32_t kStateMoveTo = 0x01;
constexpr uint32_t kStateFillStyle0 = 0x02;
constexpr uint32_t kStateFillStyle1 = 0x04;
constexpr uint32_t kStateLineStyle = 0x08;
constexpr uint32_t kStateNewStyles = 0x10;

// Text record flags.
constexpr uint8_t kTextRecordType = 0x80;
constexpr uint8_t kTextHasFont = 0x08;
constexpr uint8_t kTextHasColor = 0x04;
constexpr uint8_t kTextHasYOffset = 0x02;
constexpr uint8_t kTextHasXOffset = 0x01;

// SOUNDINFO flags.
constexpr uint8_t kSoundHasInPoint = 0x01;
constexpr uint8_t kSoundHasOutPoint = 0x02;
constexpr uint8_t kSoundHasLoops = 0x04;
constexpr uint8_t kSoundHasEnvelope = 0x08;
constexpr std::size_t kEnvelopePointBytes = 8;
constexpr int kButtonSoundEntries = 4;

constexpr uint8_t kPlaceHasCharacter = 0x02;
constexpr uint8_t kEditTextHasFont = 0x01;

}  // namespace

class SwfReplacer::IdRenumberer {
public:
    IdRenumberer(std::span<uint8_t> movie, int32_t offset)
        : movie_(movie), offset_(offset), maxId_(offset) {}

    // Visits the tags from the reader's position up to and including the End tag.
    void RenumberTags(SwfBitReader& reader, int depth);
    bool Succeeded() const { return succeeded_; }
    int32_t MaxId() const { return maxId_; }

private:
    void RenumberTag(const Tag& tag, int depth);
    // Shifts the id at the reader's position; the reader moves past it.
    void RenumberId(SwfBitReader& reader);
    void RenumberSprite(SwfBitReader& body, int depth);
    void RenumberShape(SwfBitReader& body, SwfTagCode code);
    void RenumberFillStyles(SwfBitReader& reader, ShapeVersion version);
    void RenumberStyleChanges(SwfBitReader& reader, ShapeVersion version);
    void RenumberButton(SwfBitReader& body);
    void RenumberButton2(SwfBitReader& body, const Tag& tag);
    void RenumberText(SwfBitReader& body, SwfTagCode code);
    void RenumberButtonSound(SwfBitReader& body);
    void RenumberPlaceObject2(SwfBitReader& body);
    void RenumberEditText(SwfBitReader& body);
    void RenumberExports(SwfBitReader& body);

    std::span<uint8_t> movie_;
    int32_t offset_;
    int32_t maxId_;
    bool succeeded_ = true;
};

bool SwfReplacer::RenumberIds(int32_t offset, int32_t& maxId) {
    IdRenumberer renumberer(movie_, offset);
    SwfBitReader reader(movie_);
    reader.ReadU16();  // frame count
    if (!reader.PastEnd()) {
        renumberer.RenumberTags(reader, 0);
    }
    maxId = renumberer.MaxId();
    return !reader.PastEnd() && renumberer.Succeeded();
}

void SwfReplacer::IdRenumberer::RenumberTags(SwfBitReader& reader, int depth) {
    while (!reader.AtEnd()) {
        const auto tag = ReadTagExtent(reader);
        if (!tag) {
            succeeded_ = false;
            return;
        }
        RenumberTag(*tag, depth);
        if (tag->code == SwfTagCode::End) {
            return;
        }
        reader.Seek(tag->end);
    }
}

void SwfReplacer::IdRenumberer::RenumberId(SwfBitReader& reader) {
    const std::size_t position = reader.Position();
    const uint16_t id = reader.ReadU16();
    if (reader.PastEnd()) {
        return;
    }
    const int64_t shifted = int64_t{id} + offset_;
    if (shifted < 0 || shifted > UINT16_MAX) {
        succeeded_ = false;
    }
    const auto written = static_cast<uint16_t>(shifted & UINT16_MAX);
    movie_[position] = static_cast<uint8_t>(written & 0xFF);
    movie_[position + 1] = static_cast<uint8_t>(written >> 8);
    maxId_ = std::max<int32_t>(maxId_, written);
}

void SwfReplacer::IdRenumberer::RenumberTag(const Tag& tag, int depth) {
    SwfBitReader body(std::span<const uint8_t>(movie_).first(tag.end), tag.bodyStart);
    switch (tag.code) {
        case SwfTagCode::DefineShape:
        case SwfTagCode::DefineShape2:
        case SwfTagCode::DefineShape3:
            RenumberShape(body, tag.code);
            break;
        case SwfTagCode::PlaceObject:
        case SwfTagCode::RemoveObject:
        case SwfTagCode::DefineBits:
        case SwfTagCode::DefineFont:
        case SwfTagCode::DefineFontInfo:
        case SwfTagCode::DefineSound:
        case SwfTagCode::StartSound:
        case SwfTagCode::DefineBitsLossless:
        case SwfTagCode::DefineBitsJpeg2:
        case SwfTagCode::DefineButtonCxform:
        case SwfTagCode::DefineBitsJpeg3:
        case SwfTagCode::DefineBitsLossless2:
        case SwfTagCode::DefineMorphShape:
        case SwfTagCode::DefineFont2:
        case SwfTagCode::DefineVideoStream:
        case SwfTagCode::VideoFrame:
        case SwfTagCode::DefineFontInfo2:
            RenumberId(body);
            break;
        case SwfTagCode::DefineButton:
            RenumberButton(body);
            break;
        case SwfTagCode::DefineText:
        case SwfTagCode::DefineText2:
            RenumberText(body, tag.code);
            break;
        case SwfTagCode::DefineButtonSound:
            RenumberButtonSound(body);
            break;
        case SwfTagCode::PlaceObject2:
            RenumberPlaceObject2(body);
            break;
        case SwfTagCode::DefineButton2:
            RenumberButton2(body, tag);
            break;
        case SwfTagCode::DefineEditText:
            RenumberEditText(body);
            break;
        case SwfTagCode::DefineSprite:
            RenumberSprite(body, depth);
            break;
        case SwfTagCode::ExportAssets:
            RenumberExports(body);
            break;
        default:
            break;
    }
    if (body.PastEnd()) {
        succeeded_ = false;
    }
}

void SwfReplacer::IdRenumberer::RenumberSprite(SwfBitReader& body, int depth) {
    if (depth >= kMaxSpriteDepth) {
        succeeded_ = false;
        return;
    }
    RenumberId(body);
    body.ReadU16();  // frame count
    if (!body.PastEnd()) {
        RenumberTags(body, depth + 1);
    }
}

void SwfReplacer::IdRenumberer::RenumberShape(SwfBitReader& body, SwfTagCode code) {
    const ShapeVersion version = ShapeVersionOf(code);
    RenumberId(body);
    ReadRect(body);
    RenumberFillStyles(body, version);
    // Only DefineShape2 and 3 bring new fill styles in their style changes.
    if (version != ShapeVersion::Shape1) {
        SkipLineStyles(body, version);
        RenumberStyleChanges(body, version);
    }
}

void SwfReplacer::IdRenumberer::RenumberFillStyles(SwfBitReader& reader, ShapeVersion version) {
    const bool withAlpha = version == ShapeVersion::Shape3;
    const std::size_t count = ReadStyleCount(reader, version);
    for (std::size_t i = 0; i < count && !reader.PastEnd(); ++i) {
        const uint8_t type = reader.ReadU8();
        if (type == kSolidFill) {
            SkipColor(reader, withAlpha);
        } else if (type == kLinearGradientFill || type == kRadialGradientFill) {
            ReadMatrix(reader);
            const unsigned stops = reader.ReadU8() & kGradientCountMask;
            for (unsigned stop = 0; stop < stops; ++stop) {
                reader.ReadU8();  // ratio
                SkipColor(reader, withAlpha);
            }
        } else if (type >= kFirstBitmapFill && type <= kLastBitmapFill) {
            RenumberId(reader);
            ReadMatrix(reader);
        }
    }
}

// Walks the shape records up to the end record for the style arrays that style changes
// bring along; edges and the other style-change fields are skipped.
void SwfReplacer::IdRenumberer::RenumberStyleChanges(SwfBitReader& reader, ShapeVersion version) {
    unsigned fillBits = reader.ReadUnsignedBits(4);
    unsigned lineBits = reader.ReadUnsignedBits(4);
    while (!reader.PastEnd()) {
        if (reader.ReadFlag()) {  // edge record
            const bool straight = reader.ReadFlag();
            const unsigned bits = reader.ReadUnsignedBits(4) + 2;
            unsigned fields = 4;  // curved: control and anchor deltas
            if (straight) {
                const bool generalLine = reader.ReadFlag();
                if (!generalLine) {
                    reader.ReadFlag();  // vertical or horizontal
                }
                fields = generalLine ? 2 : 1;
            }
            SkipBits(reader, uint64_t{fields} * bits);
            continue;
        }
        const uint32_t flags = reader.ReadUnsignedBits(5);
        if (flags == 0) {
            return;  // end of shape
        }
        if (flags & kStateMoveTo) {
            const unsigned moveBits = reader.ReadUnsignedBits(5);
            SkipBits(reader, uint64_t{2} * moveBits);
        }
        if (flags & kStateFillStyle0) {
            reader.ReadUnsignedBits(fillBits);
        }
        if (flags & kStateFillStyle1) {
            reader.ReadUnsignedBits(fillBits);
        }
        if (flags & kStateLineStyle) {
            reader.ReadUnsignedBits(lineBits);
        }
        if (flags & kStateNewStyles) {
            RenumberFillStyles(reader, version);
            SkipLineStyles(reader, version);
            fillBits = reader.ReadUnsignedBits(4);
            lineBits = reader.ReadUnsignedBits(4);
        }
    }
}

void SwfReplacer::IdRenumberer::RenumberButton(SwfBitReader& body) {
    RenumberId(body);
    while (!body.PastEnd()) {
        if (body.ReadU8() == 0) {
            return;  // end of the button records
        }
        RenumberId(body);
        body.ReadU16();  // depth
        ReadMatrix(body);
    }
}

// The button records end at the first action condition, when the button has any.
void SwfReplacer::IdRenumberer::RenumberButton2(SwfBitReader& body, const Tag& tag) {
    RenumberId(body);
    body.ReadU8();  // menu flag
    const std::size_t offsetPosition = body.Position();
    const uint16_t actionOffset = body.ReadU16();
    if (body.PastEnd()) {
        return;
    }
    const std::size_t recordsEnd =
        actionOffset == 0 ? tag.end : std::min(tag.end, offsetPosition + actionOffset);
    SwfBitReader records(std::span<const uint8_t>(movie_).first(recordsEnd), body.Position());
    while (!records.PastEnd()) {
        if (records.ReadU8() == 0) {
            return;
        }
        RenumberId(records);
        records.ReadU16();  // depth
        ReadMatrix(records);
        ReadColorTransform(records, SwfAlpha::With);
    }
    succeeded_ = false;
}

void SwfReplacer::IdRenumberer::RenumberText(SwfBitReader& body, SwfTagCode code) {
    RenumberId(body);
    ReadRect(body);
    ReadMatrix(body);
    const unsigned glyphBits = body.ReadU8();
    const unsigned advanceBits = body.ReadU8();
    while (!body.PastEnd()) {
        const uint8_t flags = body.ReadU8();
        if ((flags & kTextRecordType) == 0) {
            return;  // end of the text records
        }
        if (flags & kTextHasFont) {
            RenumberId(body);
        }
        if (flags & kTextHasColor) {
            SkipColor(body, code == SwfTagCode::DefineText2);
        }
        if (flags & kTextHasXOffset) {
            body.ReadU16();
        }
        if (flags & kTextHasYOffset) {
            body.ReadU16();
        }
        if (flags & kTextHasFont) {
            body.ReadU16();  // text height
        }
        const unsigned glyphs = body.ReadU8();
        SkipBits(body, uint64_t{glyphs} * (glyphBits + advanceBits));
    }
}

void SwfReplacer::IdRenumberer::RenumberButtonSound(SwfBitReader& body) {
    RenumberId(body);
    for (int entry = 0; entry < kButtonSoundEntries && !body.PastEnd(); ++entry) {
        const std::size_t position = body.Position();
        if (body.ReadU16() == 0) {
            continue;  // no sound for this state, and no sound info
        }
        body.Seek(position);
        RenumberId(body);
        const uint8_t flags = body.ReadU8();
        if (flags & kSoundHasInPoint) {
            body.ReadU32();
        }
        if (flags & kSoundHasOutPoint) {
            body.ReadU32();
        }
        if (flags & kSoundHasLoops) {
            body.ReadU16();
        }
        if (flags & kSoundHasEnvelope) {
            body.Skip(body.ReadU8() * kEnvelopePointBytes);
        }
    }
}

void SwfReplacer::IdRenumberer::RenumberPlaceObject2(SwfBitReader& body) {
    const uint8_t flags = body.ReadU8();
    body.ReadU16();  // depth
    if (flags & kPlaceHasCharacter) {
        RenumberId(body);
    }
}

void SwfReplacer::IdRenumberer::RenumberEditText(SwfBitReader& body) {
    RenumberId(body);
    ReadRect(body);
    const uint8_t flags = body.ReadU8();
    body.ReadU8();  // second flags byte
    if (flags & kEditTextHasFont) {
        RenumberId(body);
    }
}

void SwfReplacer::IdRenumberer::RenumberExports(SwfBitReader& body) {
    const uint16_t count = body.ReadU16();
    for (uint16_t i = 0; i < count && !body.PastEnd(); ++i) {
        RenumberId(body);
        body.ReadString();
    }
}

}  // namespace tarveny
