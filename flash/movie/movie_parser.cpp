/*
 * Turns the bytes of a SWF movie into MovieContents: the header first, then one pass over the
 * tags. ReadTimeline cuts the stream into tag bodies, and ReadTag offers each body to the
 * definition, frame and control readers in turn until one accepts it. A sprite re-enters
 * ReadTimeline with its own timeline and a deeper nesting, while the dictionary, the version, the
 * JPEG tables and the budget are shared by all levels. Font info and button extension tags change
 * a character already in the dictionary, so they take effect only after its definition.
 */
#include "flash/movie/movie_parser.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/swf/swf_compression.h"
#include "core/swf/swf_records.h"
#include "core/swf/swf_text.h"
#include "core/text/text_checks.h"
#include "flash/movie/button_tag_reader.h"
#include "flash/movie/display_tag_reader.h"
#include "flash/movie/morph_shape_reader.h"
#include "flash/movie/movie_format_error.h"
#include "flash/movie/shape_reader.h"
#include "flash/movie/text_tag_reader.h"

namespace tarveny {
namespace {

// Sprites defined inside sprites inside sprites: a movie nesting deeper is refused there.
constexpr int kMaxSpriteDefinitionNesting = 64;
constexpr uint8_t kFirstActionScript3Version = 9;
constexpr uint32_t kFileAttributesActionScript3 = 0x08;
// One flags byte and a 32-bit sample count, measured after the sound's id has been cut off.
constexpr std::size_t kSoundFormatBytes = 1 + 4;

// Moves a character's struct to the heap and holds it as the unique_ptr alternative of its kind.
// The decay strips the reference that a forwarded lvalue would bring into the type.
template <typename Kind>
Character Wrapped(Kind&& value) {
    return Character(std::make_unique<std::decay_t<Kind>>(std::forward<Kind>(value)));
}

// Takes the body without its id. A code other than the first three is read as Shape4, so only the
// four DefineShape codes may be passed.
Character ReadShapeTag(SwfTagCode code, std::span<const uint8_t> body, ParseBudget& budget) {
    const ShapeTagVersion version = code == SwfTagCode::DefineShape    ? ShapeTagVersion::Shape1
                                    : code == SwfTagCode::DefineShape2 ? ShapeTagVersion::Shape2
                                    : code == SwfTagCode::DefineShape3 ? ShapeTagVersion::Shape3
                                                                       : ShapeTagVersion::Shape4;
    SwfBitReader reader(body);
    const SwfRect bounds = ReadRect(reader);
    // DefineShape4 puts a second rectangle and a flags byte before the styles. Both must be
    // consumed, or the style arrays would be read from the wrong offset.
    if (version == ShapeTagVersion::Shape4) {
        ReadRect(reader);  // the edge bounds
        reader.ReadU8();   // scaling and winding flags
    }
    RequireInside(reader, "DefineShape");
    return Wrapped(ShapeReader::ReadWithStyles(reader, version, bounds, &budget));
}

Character ReadSoundTag(std::span<const uint8_t> body) {
    // A body of exactly 5 bytes passes and gives empty sound data. A shorter one must stop here,
    // as subspan with an offset past the size is undefined.
    if (body.size() < kSoundFormatBytes) {
        throw MovieFormatError("DefineSound: the fields run past the end");
    }
    SwfBitReader reader(body);
    SoundCharacter sound;
    sound.formatFlags = reader.ReadU8();
    sound.sampleCount = reader.ReadU32();
    sound.data = body.subspan(kSoundFormatBytes);
    return Wrapped(std::move(sound));
}

// A dictionary entry: the map's node around the character's pointer.
constexpr int64_t kDictionaryEntryBytes = 64;
// What a button builds of each byte of its tag, at most (records and condition actions).
constexpr int64_t kButtonBytesPerTagByte = 16;

// The bytes a character holds besides what its reader counted as it read: shapes, fonts,
// texts and sprites count their contents themselves.
template <typename Kind>
int64_t UncountedBytes(const Kind&) {
    // The fallback for kinds without an overload of their own. Buttons land here too, because
    // ReadDefinition charges for their tag bytes beforehand. A new kind whose reader takes no
    // budget needs an overload or such a charge, or its contents go uncounted.
    return 0;
}

// ReadEditText takes no budget, so its two strings are counted here, once they are built. An
// absent initial text counts as 0 bytes.
int64_t UncountedBytes(const EditTextCharacter& text) {
    return static_cast<int64_t>(text.variableName.size() + text.initialText.value_or("").size());
}

// Decides whether tags after the last ShowFrame make one more frame: a single filled list or a
// label is enough.
bool HasContent(const TimelineFrame& frame) {
    return !frame.displayCommands.empty() || !frame.actions.empty() || !frame.initActions.empty() ||
           !frame.soundStarts.empty() || !frame.soundStreamBlock.empty() || !frame.label.empty();
}

// Tags that do not change what the player shows, read past without a count.
bool IsIgnoredTag(SwfTagCode code) {
    // Asked last by ReadTag, so a code listed here is only kept out of the UnknownTag count.
    switch (code) {
        case SwfTagCode::Protect:
        case SwfTagCode::EnableDebugger:
        case SwfTagCode::EnableDebugger2:
        case SwfTagCode::ScriptLimits:
        case SwfTagCode::Metadata:
        case SwfTagCode::ProductInfo:
        case SwfTagCode::DebugId:
        case SwfTagCode::SetTabIndex:
        case SwfTagCode::DefineScalingGrid:
        case SwfTagCode::DefineFontAlignZones:
        case SwfTagCode::CsmTextSettings:
        case SwfTagCode::DefineFontName:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Keeps references and a view, so the movie's bytes, the contents, the diagnostics and the budget
// must all outlive the parser.
MovieParser::MovieParser(std::span<const uint8_t> movie, MovieContents& contents,
                         DiagnosticCounter& diagnostics, ParseBudget& budget)
    : movie_(movie), contents_(contents), diagnostics_(diagnostics), budget_(budget) {}

bool MovieParser::Read() {
    // Starts at byte 3, past the signature letters, where the version stands. The seek below then
    // passes the rest of the fixed header, whose length field is not used.
    SwfBitReader reader(movie_, 3);
    contents_.version = reader.ReadU8();
    reader.Seek(kSwfFileHeaderSize);
    contents_.stage = ReadRect(reader);
    contents_.frameRate = reader.ReadFixed8().ToDouble();
    reader.ReadU16();  // the frame count: the tags tell
    // One check covers all the header reads above. Version, stage and rate are already stored by
    // then, so after a false result they may hold meaningless values.
    if (reader.PastEnd()) {
        return false;
    }
    // Rates are unsigned 8.8 values.
    if (contents_.frameRate < 0) {
        // The fixed-point read is signed, so a rate of 128 or more comes out negative: a stored
        // 0x8000 reads as -128 and becomes 128.
        contents_.frameRate += 256.0;
    }
    ReadTimeline(reader, contents_.root, 0);
    return true;
}

// Walks one container, the movie or a sprite body, collecting tags into a pending frame until
// ShowFrame closes it. The nesting is 0 for the movie and one more for each sprite level.
void MovieParser::ReadTimeline(SwfBitReader& reader, Timeline& timeline, int nesting) {
    TimelineFrame frame;
    while (!reader.AtEnd()) {
        const SwfTagHeader header = ReadTagHeader(reader);
        // A body longer than what is left hides where the next tag starts, so the walk cannot go
        // on: a length of 100 with 40 bytes remaining counts one malformed tag and stops. Frames
        // finished before that are kept.
        if (reader.PastEnd() || header.length > reader.Remaining()) {
            diagnostics_.Count(DiagnosticKind::MalformedTag);
            break;
        }
        const auto body = reader.ReadBytes(header.length);
        // Bytes after the End tag are not read. A missing End tag is accepted, as the loop also
        // stops at the container's end.
        if (header.code == SwfTagCode::End) {
            break;
        }
        if (header.code == SwfTagCode::ShowFrame) {
            // A frame is added even when it holds nothing, so two ShowFrame tags in a row give two
            // frames.
            AddFrame(timeline, std::move(frame));
            // A moved-from frame has no guaranteed contents, so it is replaced before the next
            // tags add to it.
            frame = TimelineFrame{};
            continue;
        }
        ReadTag(header.code, body, timeline, frame, nesting);
    }
    // Tags after the last ShowFrame form a final frame, and a timeline without any ShowFrame gets
    // one too. A completed walk therefore leaves at least one frame.
    if (HasContent(frame) || timeline.Frames().empty()) {
        AddFrame(timeline, std::move(frame));
    }
}

// Keeps a tag's failure to that tag: the two exception types caught here become a count and the
// walk goes on. The budget's exception is not caught, which is how it ends the whole parse.
void MovieParser::ReadTag(SwfTagCode code, std::span<const uint8_t> body, Timeline& timeline,
                          TimelineFrame& frame, int nesting) {
    try {
        if (code == SwfTagCode::FrameLabel) {
            SwfBitReader reader(body);
            const std::string label = SwfTextToUtf8(reader.ReadString(), contents_.version);
            RequireInside(reader, "FrameLabel");
            // The text is charged twice because both the frame and the timeline may keep it: a
            // label of 10 bytes costs 64 + 20 = 84.
            budget_.Charge(kDictionaryEntryBytes + 2 * static_cast<int64_t>(label.size()));
            if (frame.label.empty()) {
                frame.label = label;
            }
            // Frames() holds only finished frames, so its size is the index of the frame being
            // read: after two ShowFrame tags the label points at index 2. A second label in a
            // frame is added here too, though the frame keeps the first as its own.
            timeline.AddLabel(label, timeline.Frames().size());
        } else if (code == SwfTagCode::SoundStreamHead || code == SwfTagCode::SoundStreamHead2) {
            // The last head in a timeline replaces earlier ones.
            timeline.soundStreamHead = body;
        } else if (!ReadDefinition(code, body, nesting) && !ReadFrameTag(code, body, frame) &&
                   !ReadControlTag(code, body, nesting > 0) && !IsIgnoredTag(code)) {
            // Reached only when the three readers and the ignored list have all refused the code.
            // Each is asked only if the one before it returned false, so no tag is handled twice.
            diagnostics_.Count(DiagnosticKind::UnknownTag);
        }
    } catch (const MovieFormatError&) {
        diagnostics_.Count(DiagnosticKind::MalformedTag);
    } catch (const std::invalid_argument&) {
        diagnostics_.Count(DiagnosticKind::MalformedTag);
    }
}

// True means that the code belongs here, not that a character was stored: a sprite refused for its
// depth or a repeated id also returns true. A damaged body leaves by exception instead.
bool MovieParser::ReadDefinition(SwfTagCode code, std::span<const uint8_t> body, int nesting) {
    const uint8_t version = contents_.version;
    if (code == SwfTagCode::JpegTables) {
        // A later JpegTables tag replaces this view, and DefineBits is handed the one in force
        // when it is read, so the tables must come first in the tag order.
        jpegTables_ = body;
        return true;
    }
    // These tags and the button extensions below change an existing character, so they are taken
    // out before the path that stores a new one.
    if (code == SwfTagCode::DefineFontInfo || code == SwfTagCode::DefineFontInfo2) {
        ReadFontInfo(body, code == SwfTagCode::DefineFontInfo2);
        return true;
    }
    if (code == SwfTagCode::DefineButtonCxform || code == SwfTagCode::DefineButtonSound) {
        ReadButtonExtra(code, body);
        return true;
    }
    // The code is sorted out before the body's size is tested. An empty Protect tag, for example,
    // must reach the later readers instead of being refused as a definition without an id.
    const bool isDefinition = [code] {
        switch (code) {
            case SwfTagCode::DefineShape:
            case SwfTagCode::DefineShape2:
            case SwfTagCode::DefineShape3:
            case SwfTagCode::DefineShape4:
            case SwfTagCode::DefineBits:
            case SwfTagCode::DefineBitsJpeg2:
            case SwfTagCode::DefineBitsJpeg3:
            case SwfTagCode::DefineBitsLossless:
            case SwfTagCode::DefineBitsLossless2:
            case SwfTagCode::DefineFont:
            case SwfTagCode::DefineFont2:
            case SwfTagCode::DefineFont3:
            case SwfTagCode::DefineText:
            case SwfTagCode::DefineText2:
            case SwfTagCode::DefineEditText:
            case SwfTagCode::DefineSprite:
            case SwfTagCode::DefineButton:
            case SwfTagCode::DefineButton2:
            case SwfTagCode::DefineSound:
            case SwfTagCode::DefineMorphShape:
            case SwfTagCode::DefineMorphShape2:
                return true;
            default:
                return false;
        }
    }();
    if (!isDefinition) {
        return false;
    }
    // Must hold before the two id bytes are indexed. A body of exactly 2 bytes passes and leaves
    // an empty rest to the tag's reader.
    if (body.size() < 2) {
        throw MovieFormatError("a definition without its id");
    }
    // Ids are little-endian: the bytes 2C 01 give 0x012C, which is 300.
    const uint16_t id = static_cast<uint16_t>(body[0] | body[1] << 8);
    const auto rest = body.subspan(2);
    switch (code) {
        case SwfTagCode::DefineShape:
        case SwfTagCode::DefineShape2:
        case SwfTagCode::DefineShape3:
        case SwfTagCode::DefineShape4:
            Define(id, ReadShapeTag(code, rest, budget_));
            break;
        case SwfTagCode::DefineBits:
            Define(id, std::make_unique<BitmapCharacter>(BitmapTagKind::Jpeg, rest, jpegTables_));
            break;
        case SwfTagCode::DefineBitsJpeg2:
            Define(id, std::make_unique<BitmapCharacter>(BitmapTagKind::Jpeg2, rest));
            break;
        case SwfTagCode::DefineBitsJpeg3:
            Define(id, std::make_unique<BitmapCharacter>(BitmapTagKind::Jpeg3, rest));
            break;
        case SwfTagCode::DefineBitsLossless:
            Define(id, std::make_unique<BitmapCharacter>(BitmapTagKind::Lossless, rest));
            break;
        case SwfTagCode::DefineBitsLossless2:
            Define(id, std::make_unique<BitmapCharacter>(BitmapTagKind::Lossless2, rest));
            break;
        case SwfTagCode::DefineFont:
            Define(id, Wrapped(TextTagReader::ReadFont(rest, FontTagVersion::Font1, version, &budget_)));
            break;
        case SwfTagCode::DefineFont2:
            Define(id, Wrapped(TextTagReader::ReadFont(rest, FontTagVersion::Font2, version, &budget_)));
            break;
        case SwfTagCode::DefineFont3:
            Define(id, Wrapped(TextTagReader::ReadFont(rest, FontTagVersion::Font3, version, &budget_)));
            break;
        case SwfTagCode::DefineText:
            Define(id, Wrapped(TextTagReader::ReadText(rest, TextTagVersion::Text1, &budget_)));
            break;
        case SwfTagCode::DefineText2:
            Define(id, Wrapped(TextTagReader::ReadText(rest, TextTagVersion::Text2, &budget_)));
            break;
        case SwfTagCode::DefineEditText:
            Define(id, Wrapped(TextTagReader::ReadEditText(rest, version)));
            break;
        case SwfTagCode::DefineButton:
            // The button readers take no budget, so the worst case is charged up front from the
            // tag's size: 100 bytes cost 1600, whatever the button turns out to need.
            budget_.Charge(static_cast<int64_t>(rest.size()) * kButtonBytesPerTagByte);
            Define(id, Wrapped(ButtonTagReader::ReadButton(rest)));
            break;
        case SwfTagCode::DefineButton2:
            budget_.Charge(static_cast<int64_t>(rest.size()) * kButtonBytesPerTagByte);
            Define(id, Wrapped(ButtonTagReader::ReadButton2(rest)));
            break;
        case SwfTagCode::DefineSound:
            Define(id, ReadSoundTag(rest));
            break;
        case SwfTagCode::DefineMorphShape:
            Define(id, Wrapped(MorphShapeReader::Read(rest, MorphShapeTagVersion::MorphShape1, &budget_)));
            break;
        case SwfTagCode::DefineMorphShape2:
            Define(id, Wrapped(MorphShapeReader::Read(rest, MorphShapeTagVersion::MorphShape2, &budget_)));
            break;
        default:
            // Only DefineSprite is left for this branch, because isDefinition lets no other
            // unlisted code through. A code added to that list without a case here would be read
            // as a sprite.
            ReadSprite(id, rest, nesting);
            break;
    }
    return true;
}

// Adds a tag to the frame being collected. The budget is charged before each list grows, so a
// refused charge leaves the list as it was.
bool MovieParser::ReadFrameTag(SwfTagCode code, std::span<const uint8_t> body, TimelineFrame& frame) {
    const uint8_t version = contents_.version;
    switch (code) {
        case SwfTagCode::PlaceObject:
            AddCommand(frame, DisplayTagReader::ReadPlaceObject(body));
            return true;
        case SwfTagCode::PlaceObject2:
            AddCommand(frame, DisplayTagReader::ReadPlaceObject2(body, version));
            return true;
        case SwfTagCode::PlaceObject3:
            AddCommand(frame, DisplayTagReader::ReadPlaceObject3(body, version));
            return true;
        case SwfTagCode::RemoveObject:
            AddCommand(frame, DisplayTagReader::ReadRemoveObject(body));
            return true;
        case SwfTagCode::RemoveObject2:
            AddCommand(frame, DisplayTagReader::ReadRemoveObject2(body));
            return true;
        case SwfTagCode::DoAction:
            // This is the size of the span object, not of the action bytes it refers to.
            budget_.Charge(sizeof(body));
            frame.actions.push_back(body);
            return true;
        case SwfTagCode::DoInitAction: {
            SwfBitReader reader(body);
            const uint16_t spriteId = reader.ReadU16();
            // Must come before subspan(2), which is undefined on a body of 0 or 1 bytes.
            RequireInside(reader, "DoInitAction");
            budget_.Charge(sizeof(InitActions));
            frame.initActions.push_back(InitActions{spriteId, body.subspan(2)});
            return true;
        }
        case SwfTagCode::StartSound: {
            SwfBitReader reader(body);
            const uint16_t soundId = reader.ReadU16();
            RequireInside(reader, "StartSound");
            budget_.Charge(sizeof(SoundStart));
            frame.soundStarts.push_back(SoundStart{soundId, body.subspan(2)});
            return true;
        }
        case SwfTagCode::SoundStreamBlock:
            // A frame keeps one stream block, so a second one before ShowFrame replaces the first.
            frame.soundStreamBlock = body;
            return true;
        default:
            return false;
    }
}

bool MovieParser::ReadControlTag(SwfTagCode code, std::span<const uint8_t> body, bool inSprite) {
    const bool known = code == SwfTagCode::SetBackgroundColor || code == SwfTagCode::ExportAssets ||
                       code == SwfTagCode::FileAttributes;
    // Control tags inside a sprite body (a component movie's own) have no say.
    if (!known || inSprite) {
        // A known code inside a sprite still returns true, or ReadTag would count it as an unknown
        // tag.
        return known;
    }
    SwfBitReader reader(body);
    if (code == SwfTagCode::SetBackgroundColor) {
        const SwfRgb color = ReadRgb(reader);
        RequireInside(reader, "SetBackgroundColor");
        // Stored only after the check, so a colour cut short leaves the earlier one in place.
        contents_.backgroundColor = color;
    } else if (code == SwfTagCode::ExportAssets) {
        ReadExports(body);
    } else {
        const uint32_t flags = reader.ReadU32();
        RequireInside(reader, "FileAttributes");
        // Relies on Read having stored the version before the first tag. Flags of 0x08 give true
        // in version 9 and false in version 8.
        contents_.actionScript3 = contents_.version >= kFirstActionScript3Version &&
                                  (flags & kFileAttributesActionScript3) != 0;
    }
    return true;
}

// The sprite's tags are read before the sprite itself is stored. Characters defined inside it
// therefore enter the shared dictionary first, and one that uses the sprite's own id takes that
// place.
void MovieParser::ReadSprite(uint16_t id, std::span<const uint8_t> body, int nesting) {
    // Each level adds several calls to the stack, so the depth is bounded. Sprites of the main
    // timeline arrive with 0; one that arrives with 64 is counted and gets no dictionary entry.
    if (nesting >= kMaxSpriteDefinitionNesting) {
        diagnostics_.Count(DiagnosticKind::LimitRefusal);
        return;
    }
    SwfBitReader reader(body);
    reader.ReadU16();  // the frame count: the tags tell
    RequireInside(reader, "DefineSprite");
    SpriteCharacter sprite;
    ReadTimeline(reader, sprite.timeline, nesting + 1);
    // A sprite whose walk stopped at a damaged tag is still defined, with the frames read up to
    // there.
    Define(id, Wrapped(std::move(sprite)));
}

void MovieParser::ReadFontInfo(std::span<const uint8_t> body, bool withLanguage) {
    SwfBitReader reader(body);
    const uint16_t fontId = reader.ReadU16();
    RequireInside(reader, "DefineFontInfo");
    // A font info tag that comes before its font finds nothing and throws, which ReadTag counts as
    // malformed.
    FontCharacter& font = DefinedCharacter<FontCharacter>(fontId, "DefineFontInfo");
    TextTagReader::ApplyFontInfo(body.subspan(2), withLanguage, contents_.version, font);
}

void MovieParser::ReadButtonExtra(SwfTagCode code, std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    const uint16_t buttonId = reader.ReadU16();
    RequireInside(reader, "DefineButtonCxform");
    ButtonCharacter& button = DefinedCharacter<ButtonCharacter>(buttonId, "a button tag");
    if (code == SwfTagCode::DefineButtonSound) {
        button.sounds = body.subspan(2);
        return;
    }
    // Read into a local and checked first, so a tag cut short leaves the button's present
    // transform unchanged.
    const SwfColorTransform transform = ReadColorTransform(reader, SwfAlpha::Without);
    RequireInside(reader, "DefineButtonCxform");
    button.colorTransform = transform;
}

void MovieParser::ReadExports(std::span<const uint8_t> body) {
    SwfBitReader reader(body);
    const uint16_t count = reader.ReadU16();
    // The count is only a claim: a body that ends early stops the loop or throws, and the exports
    // read before that stay.
    for (uint16_t index = 0; index < count && !reader.PastEnd(); ++index) {
        const uint16_t id = reader.ReadU16();
        const std::string name = SwfTextToUtf8(reader.ReadString(), contents_.version);
        RequireInside(reader, "ExportAssets");
        budget_.Charge(kDictionaryEntryBytes + static_cast<int64_t>(name.size()));
        // Names are stored in lower case, so a lookup has to lower its name the same way: "Ball"
        // and "BALL" both become "ball".
        contents_.exports.emplace(ToLowerAscii(name), id);
    }
}

template <typename Kind>
Kind& MovieParser::DefinedCharacter(uint16_t id, const char* tag) {
    // A missing id and a character of another kind both leave the pointer null, so they end in the
    // same error.
    const auto found = contents_.characters.find(id);
    auto* character = found == contents_.characters.end()
                          ? nullptr
                          : std::get_if<std::unique_ptr<Kind>>(&found->second);
    if (character == nullptr) {
        throw MovieFormatError(std::string(tag) + ": no character of the kind at its id");
    }
    return **character;
}

// Frames are the one list that a movie of two-byte tags can make long: the room it takes
// as it grows is what counts.
void MovieParser::AddFrame(Timeline& timeline, TimelineFrame frame) {
    std::vector<TimelineFrame>& frames = timeline.Frames();
    // Growing by hand puts the charge before the allocation; left to push_back, the growth would
    // go uncounted. Capacity doubles from 1, so a full list of 4 charges for 4 more frames and
    // then reserves 8.
    if (frames.size() == frames.capacity()) {
        const std::size_t grown = std::max<std::size_t>(1, frames.capacity() * 2);
        budget_.Charge(static_cast<int64_t>((grown - frames.capacity()) * sizeof(TimelineFrame)));
        frames.reserve(grown);
    }
    frames.push_back(std::move(frame));
}

void MovieParser::AddCommand(TimelineFrame& frame, DisplayCommand command) {
    const auto* place = std::get_if<PlaceCommand>(&command);
    // Must precede the move below, as place points into the command. Of the commands, only a place
    // command has a name to add to the size.
    budget_.Charge(static_cast<int64_t>(sizeof(DisplayCommand) +
                                        (place && place->name ? place->name->size() : 0)));
    frame.displayCommands.push_back(std::move(command));
}

void MovieParser::Define(uint16_t id, Character character) {
    // Charged before the id is looked up, so a repeated definition costs budget although it is
    // dropped. The sizeof is of the character itself, not of the pointer in the variant.
    budget_.Charge(kDictionaryEntryBytes + std::visit(
                                               [](const auto& kind) {
                                                   return static_cast<int64_t>(sizeof(*kind)) +
                                                          UncountedBytes(*kind);
                                               },
                                               character));
    // The first definition of an id wins.
    if (!contents_.characters.emplace(id, std::move(character)).second) {
        // The later character is dropped, so extension tags that follow act on the first one.
        diagnostics_.Count(DiagnosticKind::MalformedTag);
    }
}

}  // namespace tarveny
