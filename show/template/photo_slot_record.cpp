// The photo slot's record, written as version 9 and read from version 1 on.
#include "core/archive/archive.h"
#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "show/template/photo_slot.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

// Saves and restores a photo slot as a flat run of fields that carries no names or tags, so the
// write order is the format. Serialize holds the lock, transfers the kind and version, then has
// WriteRecord or ReadRecord move the fields before the base item's data follows. Each constant
// below is the first record version that holds a field, and the reader tests them to skip what an
// older record lacks. After loading, the template picture is fetched from the owner's movie, since
// the record does not hold it.
constexpr int32_t kPhotoSlotRecordVersion = 9;
constexpr int32_t kPhotoSlotVersionWithCrop = 2;
constexpr int32_t kPhotoSlotVersionWithRotation = 3;
constexpr int32_t kPhotoSlotVersionWithBackground = 4;
constexpr int32_t kPhotoSlotVersionWithPhotoFile = 6;
constexpr int32_t kPhotoSlotVersionWithRendering = 7;
constexpr int32_t kPhotoSlotVersionWithEditedPhoto = 8;
constexpr int32_t kPhotoSlotVersionWithRenderedSize = 9;
// What older records give as the rendered width.
constexpr int32_t kOldRecordRenderedWidth = 402;

}  // namespace

void PhotoSlot::Serialize(Archive& archive, bool, bool templateOnly, int32_t version) {
    std::lock_guard guard(lock_);
    int32_t recordVersion = kPhotoSlotRecordVersion;
    // When loading, recordVersion comes back as the version found in the archive and steers
    // ReadRecord; the version parameter goes only to the base data.
    TransferKindAndVersion(archive, recordVersion);
    if (archive.IsStoring()) {
        WriteRecord(archive, templateOnly);
    } else {
        ReadRecord(archive, templateOnly, recordVersion);
    }
    SerializeBase(archive, version);
    if (archive.IsLoading()) {
        // This has to follow ReadRecord, which supplies tagPosition_. Without an owner or a
        // picture at that position, the slot keeps the template picture it had.
        if (QuintaloeTemplate* owner = GetOwner()) {
            if (auto picture = owner->ReadJpegAt(tagPosition_)) {
                templatePicture_ = std::move(*picture);
            }
        }
        // Keeps a later LoadPhotoIfNeeded from replacing the arrays just read with the contents of
        // the photo file.
        data_.photoLoaded = true;
    }
}

// Takes no lock itself and relies on Serialize holding it. A new field needs a higher record
// version and a matching test at the same place in ReadRecord.
void PhotoSlot::WriteRecord(Archive& archive, bool templateOnly) const {
    archive.WriteInt32(slotWidth_);
    archive.WriteInt32(slotHeight_);
    archive.WriteInt32(data_.renderedWidth);
    archive.WriteInt32(data_.renderedHeight);
    archive.WriteInt32(tagPosition_);
    archive.WriteString(slotName_);
    archive.WriteInt32(placement_.x);
    archive.WriteInt32(placement_.y);
    archive.WriteInt32(placement_.w);
    archive.WriteInt32(placement_.h);
    archive.WriteFloat(placement_.f1);
    archive.WriteFloat(placement_.f2);
    archive.WriteFloat(placement_.f3);
    archive.WriteFloat(zoomX_);
    archive.WriteFloat(zoomY_);
    archive.WriteFloat(offsetX_);
    archive.WriteFloat(offsetY_);
    // The crop goes out as left, top, right, bottom, which is not the member order of PhotoCrop.
    archive.WriteFloat(crop_.left);
    archive.WriteFloat(crop_.top);
    archive.WriteFloat(crop_.right);
    archive.WriteFloat(crop_.bottom);
    archive.WriteInt32(brightness_);
    archive.WriteInt32(contrast_);
    archive.WriteInt32(rotation_);
    archive.WriteInt32(data_.photoWidth);
    archive.WriteInt32(data_.photoHeight);
    archive.WriteString(data_.photoFile);
    archive.WriteInt32(data_.needsRender);
    archive.WriteByteArray(data_.rendered);
    archive.WriteUint32(backgroundColor_);
    // The record does not note this choice, so the reader must pass the same templateOnly, or the
    // base data that follows is read from the wrong place.
    if (!templateOnly) {
        archive.WriteByteArray(data_.original);
        archive.WriteByteArray(data_.edited);
    }
}

// The version tests follow the field order, not the version numbers. A version 5 record, for
// example, has crop, rotation, photo size and background, but no photo file or rendering, and its
// edited photo is copied from the original.
void PhotoSlot::ReadRecord(Archive& archive, bool templateOnly, int32_t recordVersion) {
    slotWidth_ = archive.ReadInt32();
    slotHeight_ = archive.ReadInt32();
    if (recordVersion >= kPhotoSlotVersionWithRenderedSize) {
        data_.renderedWidth = archive.ReadInt32();
        data_.renderedHeight = archive.ReadInt32();
    } else {
        data_.renderedWidth = kOldRecordRenderedWidth;
    }
    tagPosition_ = archive.ReadInt32();
    slotName_ = archive.ReadString();
    placement_.x = archive.ReadInt32();
    placement_.y = archive.ReadInt32();
    placement_.w = archive.ReadInt32();
    placement_.h = archive.ReadInt32();
    placement_.f1 = archive.ReadFloat();
    placement_.f2 = archive.ReadFloat();
    placement_.f3 = archive.ReadFloat();
    zoomX_ = archive.ReadFloat();
    zoomY_ = archive.ReadFloat();
    offsetX_ = archive.ReadFloat();
    offsetY_ = archive.ReadFloat();
    // The adjustments of a damaged file are held to what the renderer takes: it scales
    // them (8 x contrast, crop x width) in 32 bits.
    crop_ = {};
    if (recordVersion >= kPhotoSlotVersionWithCrop) {
        crop_.left = Clamp(archive.ReadFloat(), 0.0f, 1.0f);
        crop_.top = Clamp(archive.ReadFloat(), 0.0f, 1.0f);
        crop_.right = Clamp(archive.ReadFloat(), 0.0f, 1.0f);
        crop_.bottom = Clamp(archive.ReadFloat(), 0.0f, 1.0f);
    }
    // A stored contrast of 40 becomes 31, which the renderer scales to 248.
    brightness_ = Clamp(archive.ReadInt32(), -kBrightnessLimit, kBrightnessLimit);
    contrast_ = Clamp(archive.ReadInt32(), -kContrastLimit, kContrastLimit);
    const bool hasPhotoSize = recordVersion >= kPhotoSlotVersionWithRotation;
    if (hasPhotoSize) {
        rotation_ = archive.ReadInt32();
        data_.photoWidth = archive.ReadInt32();
        data_.photoHeight = archive.ReadInt32();
    } else {
        rotation_ = 0;
    }
    if (recordVersion >= kPhotoSlotVersionWithPhotoFile) {
        data_.photoFile = archive.ReadString();
    }
    // Records before version 7 hold no rendering, so the slot starts out as needing one.
    data_.needsRender = 1;
    if (recordVersion >= kPhotoSlotVersionWithRendering) {
        data_.needsRender = archive.ReadInt32();
        data_.rendered = archive.ReadByteArray();
    }
    if (recordVersion >= kPhotoSlotVersionWithBackground) {
        backgroundColor_ = archive.ReadUint32();
    }
    if (templateOnly) {
        return;
    }
    data_.original = archive.ReadByteArray();
    // Older shows kept no edited photo; the renderings start from the original.
    data_.edited = recordVersion >= kPhotoSlotVersionWithEditedPhoto ? archive.ReadByteArray()
                                                                      : data_.original;
    // Versions 1 and 2 hold no photo size, so it is taken from the decoded original; if that does
    // not decode, the size stays as it was.
    if (!hasPhotoSize) {
        if (const auto original = DecodeStoredJpeg(data_.original)) {
            data_.photoWidth = original->GetWidth();
            data_.photoHeight = original->GetHeight();
        }
    }
}

}  // namespace tarveny
