// The decoration's record, written as version 17 and read from version 1 on.
//
// The sound and voice fields are stored only for sound clips and voices, except in
// templates older than version 11, whose decorations always carry them.
#include "core/archive/archive.h"
#include "show/template/decoration_item.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

// A new field needs a higher number here, a constant of its own below, and a write and a guarded
// read at the same place in the order. The reader compares with these constants to know what an
// older record holds.
constexpr int32_t kDecorationRecordVersion = 17;
constexpr int32_t kDecorationVersionWithPlacement = 2;
constexpr int32_t kDecorationVersionWithRotation = 3;
constexpr int32_t kDecorationVersionWithFlip = 4;
constexpr int32_t kDecorationVersionWithText = 5;
constexpr int32_t kDecorationVersionWithSubKind = 6;
constexpr int32_t kDecorationVersionWithSound = 7;
constexpr int32_t kDecorationVersionWithLoop = 8;
constexpr int32_t kDecorationVersionWithComponentFile = 9;
constexpr int32_t kDecorationVersionWithColor1 = 10;
constexpr int32_t kDecorationVersionWithTextOption = 11;
// The second colour came one version before its flag, so a version 12 record holds the colour
// alone.
constexpr int32_t kDecorationVersionWithColor2 = 12;
constexpr int32_t kDecorationVersionWithColor2Flag = 13;
// No field starts at version 15, so such a record is read like version 14.
constexpr int32_t kDecorationVersionWithCapabilities = 14;
constexpr int32_t kDecorationVersionWithFlipOption = 16;
constexpr int32_t kDecorationVersionWithTextLabel = 17;
// Templates from this version on store sound fields only where a decoration has sound.
constexpr int32_t kTemplateVersionWithSoundOnlyWhereNeeded = 11;

}  // namespace

// Works in both directions. The record's own version travels with it, while the version parameter
// is the template's; the two are counted separately and ReadRecord needs both.
void DecorationItem::Serialize(Archive& archive, bool, bool, int32_t version) {
    int32_t recordVersion = kDecorationRecordVersion;
    TransferKindAndVersion(archive, recordVersion);
    if (archive.IsStoring()) {
        WriteRecord(archive);
    } else {
        ReadRecord(archive, recordVersion, version);
    }
    // The base part follows the decoration's own fields in both directions, so it can't be moved
    // ahead of them.
    SerializeBase(archive, version);
    if (archive.IsLoading()) {
        if (QuintaloeTemplate* owner = GetOwner()) {
            // The sprite at tagPosition_ in the owner's movie takes the place of the body stored
            // in the record. Without an owner, or when nothing can be read there, the stored body
            // stays.
            if (auto body = owner->ReadSpriteBodyAt(tagPosition_)) {
                spriteBody_ = std::move(*body);
            }
        }
    }
}

// Writes the fields in the order in which ReadRecord takes them back. The archive stores no field
// names, so a swapped or dropped line here would shift what follows it.
void DecorationItem::WriteRecord(Archive& archive) const {
    const Content& c = content_;
    archive.WriteInt32(tagPosition_);
    archive.WriteInt32(spriteValue_);
    archive.WriteString(itemName_);
    archive.WriteFloat(c.x);
    archive.WriteFloat(c.y);
    archive.WriteFloat(c.scaleX);
    archive.WriteFloat(c.scaleY);
    archive.WriteFloat(c.rotation);
    archive.WriteInt32(c.flipped ? 1 : 0);
    archive.WriteString(c.text);
    archive.WriteInt32(static_cast<int32_t>(c.subKind));
    archive.WriteInt32(c.textMarkerPosition);
    // The subKind has already been written, so the reader can make the same test before it reaches
    // the sound fields.
    const bool withSound = HasSoundTrack(c.subKind);
    if (withSound) {
        archive.WriteInt32(c.soundTagPosition);
        archive.WriteInt32(c.voice.channels);
        archive.WriteInt32(c.voice.bytesPerSample);
        archive.WriteInt32(c.voice.sampleRate);
        archive.WriteInt32(c.voice.sampleCount);
        archive.WriteInt32(c.encodedSampleCount);
        archive.WriteInt32(c.soundQuality);
    }
    archive.WriteInt32(c.typeMarkerPosition);
    archive.WriteInt32(c.delayMarkerPosition);
    archive.WriteInt32(c.triggerMode);
    archive.WriteInt32(c.delaySeconds);
    archive.WriteInt32(c.loopSound ? 1 : 0);
    archive.WriteString(c.componentFile);
    archive.WriteInt32(c.hasColor1 ? 1 : 0);
    archive.WriteUint32(c.color1);
    archive.WriteInt32(c.hasColor2 ? 1 : 0);
    archive.WriteUint32(c.color2);
    archive.WriteInt32(c.textOption);
    archive.WriteInt32(c.hasTextOption ? 1 : 0);
    archive.WriteInt32(c.hasEditableText ? 1 : 0);
    archive.WriteInt32(c.hasMoreSettings ? 1 : 0);
    archive.WriteInt32(c.canFlip ? 1 : 0);
    archive.WriteInt32(c.hasTextLabel ? 1 : 0);
    archive.WriteString(c.textLabel);
    archive.WriteString(c.defaultText);
    // The sample bytes come apart from the numbers that describe them, after the texts, but under
    // the same condition.
    if (withSound) {
        archive.WriteByteArray(c.voice.pcm);
        archive.WriteByteArray(c.sound);
    }
    archive.WriteByteArray(c.componentMovie);
    archive.WriteByteArray(spriteBody_);
}

// recordVersion decides which fields exist; templateVersion matters only for whether the sound
// fields were stored without a sound.
void DecorationItem::ReadRecord(Archive& archive, int32_t recordVersion,
                                int32_t templateVersion) {
    Content& c = content_;
    // Flags are stored as whole 32-bit numbers, and any value but 0 counts as set.
    const auto flag = [&archive] { return archive.ReadInt32() != 0; };
    tagPosition_ = archive.ReadInt32();
    spriteValue_ = archive.ReadInt32();
    itemName_ = archive.ReadString();
    // A version 1 record has no placement, so the decoration keeps the position and scale it
    // already has.
    if (recordVersion >= kDecorationVersionWithPlacement) {
        c.x = archive.ReadFloat();
        c.y = archive.ReadFloat();
        c.scaleX = archive.ReadFloat();
        c.scaleY = archive.ReadFloat();
    }
    c.rotation = recordVersion >= kDecorationVersionWithRotation ? archive.ReadFloat() : 0.0f;
    // The version test must stand first: flag() takes four bytes from the archive, and in an older
    // record those belong to the next field.
    c.flipped = recordVersion >= kDecorationVersionWithFlip && flag();
    c.text = recordVersion >= kDecorationVersionWithText ? archive.ReadString() : "Text";
    // Records from before version 6 name no subKind and are taken as clip art.
    c.subKind = DecorationSubKind::ClipArt;
    c.textMarkerPosition = 0;
    if (recordVersion >= kDecorationVersionWithSubKind) {
        c.subKind = static_cast<DecorationSubKind>(archive.ReadInt32());
        c.textMarkerPosition = archive.ReadInt32();
    }
    // Nothing of this group was stored before version 7, so the fields are cleared and reading
    // goes on with the movie.
    if (recordVersion < kDecorationVersionWithSound) {
        c.soundTagPosition = 0;
        c.voice.channels = 0;
        c.voice.bytesPerSample = 0;
        c.voice.sampleRate = 0;
        c.voice.sampleCount = 0;
        c.encodedSampleCount = 0;
        c.soundQuality = 0;
        c.typeMarkerPosition = 0;
        c.delayMarkerPosition = 0;
        c.triggerMode = 0;
        c.delaySeconds = 0;
        c.loopSound = false;
        c.canFlip = true;
        c.componentFile.clear();
    } else {
        // A clip art in a version 10 template still has seven numbers and two byte arrays for
        // sound. They must be read even though it has no sound, or the fields after them would be
        // read from the wrong place.
        const bool withSound =
            HasSoundTrack(c.subKind) || templateVersion < kTemplateVersionWithSoundOnlyWhereNeeded;
        if (withSound) {
            c.soundTagPosition = archive.ReadInt32();
            c.voice.channels = archive.ReadInt32();
            c.voice.bytesPerSample = archive.ReadInt32();
            c.voice.sampleRate = archive.ReadInt32();
            c.voice.sampleCount = archive.ReadInt32();
            c.encodedSampleCount = archive.ReadInt32();
            c.soundQuality = archive.ReadInt32();
        }
        c.typeMarkerPosition = archive.ReadInt32();
        c.delayMarkerPosition = archive.ReadInt32();
        c.triggerMode = archive.ReadInt32();
        c.delaySeconds = archive.ReadInt32();
        c.loopSound = recordVersion >= kDecorationVersionWithLoop && flag();
        c.componentFile =
            recordVersion >= kDecorationVersionWithComponentFile ? archive.ReadString() : "";
        c.hasColor1 = false;
        c.color1 = 0;
        if (recordVersion >= kDecorationVersionWithColor1) {
            c.hasColor1 = flag();
            c.color1 = archive.ReadUint32();
        }
        c.hasColor2 = recordVersion >= kDecorationVersionWithColor2Flag && flag();
        // Version 12 reads the colour here with its flag left false, version 13 and later read the
        // flag and then the colour, and older records get white.
        c.color2 = recordVersion >= kDecorationVersionWithColor2 ? archive.ReadUint32() : 0xFFFFFF;
        // An older record leaves the option at the value it had.
        if (recordVersion >= kDecorationVersionWithTextOption) {
            c.textOption = archive.ReadInt32();
        }
        // Before version 14 no limits were stored, so everything is allowed.
        c.hasTextOption = true;
        c.hasEditableText = true;
        c.hasMoreSettings = true;
        if (recordVersion >= kDecorationVersionWithCapabilities) {
            c.hasTextOption = flag();
            c.hasEditableText = flag();
            c.hasMoreSettings = flag();
        }
        // Below version 16 the first test is already true, so flag() is not called and nothing is
        // read.
        c.canFlip = recordVersion < kDecorationVersionWithFlipOption || flag();
        if (recordVersion >= kDecorationVersionWithTextLabel) {
            c.hasTextLabel = flag();
            c.textLabel = archive.ReadString();
            c.defaultText = archive.ReadString();
        }
        // Uses the decision made above, so numbers and bytes are either both read or both left
        // out.
        if (withSound) {
            c.voice.pcm = archive.ReadByteArray();
            c.sound = archive.ReadByteArray();
        }
    }
    // Both arrays close the record in each version, so they come out right only if the branches
    // above took exactly what was stored.
    c.componentMovie = archive.ReadByteArray();
    spriteBody_ = archive.ReadByteArray();
}

}  // namespace tarveny
