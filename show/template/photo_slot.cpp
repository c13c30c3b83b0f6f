/*
 * Holds one photo as JPEG bytes, both as loaded and as edited, together with the zoom, offset,
 * crop and colour settings for showing it. SetPhotoFile only notes a path, and LoadPhotoIfNeeded
 * reads it later; LoadPhotoFileNow does both at once. The photo and its rendered result lie in
 * data_ behind lock_, while loadLock_ lets one load run at a time and is taken before lock_.
 * Changes to the settings end in MarkChanged, which asks for a new rendering and notifies. It
 * takes lock_ itself, so callers release that lock first.
 */
#include "show/template/photo_slot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/geometry.h"
#include "media/picture/resampling.h"
#include "show/template/quintaloe_template.h"
#include "show/template/template_owner.h"

namespace tarveny {
namespace {

constexpr int32_t kPhotoJpegQuality = 90;
constexpr int32_t kVeryHighPhotoJpegQuality = 100;

// Loads the first frame of a photo file; a slot stores one JPEG.
std::unique_ptr<Picture> LoadPhotoFrame(const std::string& path) {
    auto picture = std::make_unique<Picture>();
    if (!picture->LoadFile(path, {.frames = FrameSelection::FirstOnly})) {
        return nullptr;
    }
    return picture;
}

// One side over the limit is enough, whatever the other measures.
bool IsLargerThanLoadedPhotos(const Picture& picture) {
    return picture.GetWidth() > PhotoSlot::kMaxLoadedPhotoSide ||
           picture.GetHeight() > PhotoSlot::kMaxLoadedPhotoSide;
}

// Stores the fraction limited to 0..1 (not a number gives 0); true when it changed.
bool StoreCropFraction(float& stored, float fraction) {
    const float limited = Clamp(fraction, 0.0f, 1.0f);
    // The limited value is compared, so 1.4 is stored as 1.0 and a second 1.4 counts as no change.
    if (limited == stored) {
        return false;
    }
    stored = limited;
    return true;
}

}  // namespace

PhotoSlot::PhotoSlot(QuintaloeTemplate* owner) : TemplateItem(TemplateItemKind::PhotoSlot, owner) {
    Reset();
}

// Starts from a reset slot, so the rotation stays 0, and takes the definition, the adjustments and
// the rendered result from the other slot.
PhotoSlot::PhotoSlot(const PhotoSlot& other, QuintaloeTemplate* owner) : PhotoSlot(owner) {
    CopyDefinition(other);
    CopyAdjustments(other);
    SetActive(other.IsActive());

    // Only the other slot needs its lock, since no other thread can know this one while it is
    // being constructed.
    std::lock_guard otherGuard(other.lock_);
    data_.photoFile = other.data_.photoFile;
    data_.photoWidth = other.data_.photoWidth;
    data_.photoHeight = other.data_.photoHeight;
    data_.renderedWidth = other.data_.renderedWidth;
    data_.renderedHeight = other.data_.renderedHeight;
    data_.rendered = other.data_.rendered;
    data_.renderedArea = other.data_.renderedArea;
    data_.renderedEnlarge = other.data_.renderedEnlarge;
    data_.needsRender = other.data_.needsRender;
    // The new template's picture stands in as the photo until the user chooses one.
    data_.original = other.templatePicture_;
    data_.edited = other.templatePicture_;
    if (data_.photoWidth == 0 && data_.photoHeight == 0) {
        if (const auto decoded = DecodeStoredJpeg(data_.original)) {
            data_.photoWidth = decoded->GetWidth();
            data_.photoHeight = decoded->GetHeight();
        }
    }
    data_.photoLoaded = true;
}

PhotoSlot::~PhotoSlot() = default;

// Gives null for empty bytes and for bytes that can't be decoded, so callers have one case to
// handle.
std::unique_ptr<Picture> PhotoSlot::DecodeStoredJpeg(const std::vector<uint8_t>& jpeg) {
    auto picture = std::make_unique<Picture>();
    if (jpeg.empty() || !picture->LoadJpegFromMemory(jpeg)) {
        return nullptr;
    }
    return picture;
}

std::unique_ptr<TemplateItem> PhotoSlot::CopyFor(QuintaloeTemplate* owner) const {
    return std::make_unique<PhotoSlot>(*this, owner);
}

void PhotoSlot::Reset() {
    SetActive(true);
    SetName({});
    placement_ = {};
    slotWidth_ = 0;
    slotHeight_ = 0;
    tagPosition_ = 0;
    slotName_.clear();
    backgroundColor_ = 0xFFFFFF;
    zoomX_ = 100;
    zoomY_ = 100;
    offsetX_ = 0;
    offsetY_ = 0;
    brightness_ = 0;
    contrast_ = 0;
    crop_ = {};
    rotation_ = 0;
    std::lock_guard guard(lock_);
    data_.original.clear();
    data_.edited.clear();
    // The slot has nothing rendered that fits its new state, so it asks for a rendering.
    data_.needsRender = 1;
    data_.renderedWidth = 0;
    data_.renderedHeight = 0;
    data_.photoWidth = 0;
    data_.photoHeight = 0;
    data_.photoFile.clear();
}

void PhotoSlot::Assign(const PhotoSlot& other, AssignMode mode) {
    // Copying a slot onto itself would reset its own source in AssignEverything and would lock the
    // same mutex twice.
    if (&other == this) {
        return;
    }
    switch (mode) {
        case AssignMode::UserPhoto:
            AssignUserPhoto(other);
            break;
        case AssignMode::Everything:
            AssignEverything(other);
            break;
        case AssignMode::Definition:
            AssignDefinition(other);
            break;
    }
}

// Takes the photo and its adjustments but keeps this slot's own size, name, tag position and
// template picture.
void PhotoSlot::AssignUserPhoto(const PhotoSlot& other) {
    CopyAdjustments(other);
    rotation_ = other.rotation_;
    const bool sameSize = other.slotWidth_ == slotWidth_ && other.slotHeight_ == slotHeight_;

    // Both locks are taken in one step that avoids deadlock, so two threads may assign the same
    // two slots in opposite directions.
    std::scoped_lock guard(lock_, other.lock_);
    data_.original = other.data_.original;
    data_.edited = other.data_.edited;
    data_.photoFile = other.data_.photoFile;
    data_.photoWidth = other.data_.photoWidth;
    data_.photoHeight = other.data_.photoHeight;
    data_.renderedWidth = other.data_.renderedWidth;
    data_.renderedHeight = other.data_.renderedHeight;
    // A rendered picture fits one slot size. Going from a 400 by 300 slot to a 400 by 200 one
    // therefore always asks for a new rendering.
    data_.needsRender = sameSize ? other.data_.needsRender : 1;
    // The rendered picture is copied only when it is still valid; otherwise it would soon be
    // replaced anyway.
    if (data_.needsRender == 0) {
        data_.rendered = other.data_.rendered;
        data_.renderedArea = other.data_.renderedArea;
        data_.renderedEnlarge = other.data_.renderedEnlarge;
    }
    data_.photoLoaded = other.data_.photoLoaded;
    data_.photoUnreadable = other.data_.photoUnreadable;
}

void PhotoSlot::AssignEverything(const PhotoSlot& other) {
    Reset();
    CopyDefinition(other);
    CopyAdjustments(other);
    rotation_ = other.rotation_;
    SetActive(other.IsActive());
    std::scoped_lock guard(lock_, other.lock_);
    // Everything comes across here, including whether a rendering is pending, because the slot
    // sizes are now equal.
    data_ = other.data_;
}

void PhotoSlot::AssignDefinition(const PhotoSlot& other) {
    // Must be worked out before CopyDefinition, which overwrites this slot's size and would make
    // the two look equal.
    const bool sameSize = other.slotWidth_ == slotWidth_ && other.slotHeight_ == slotHeight_;
    CopyDefinition(other);
    // A pending change of this slot's photo stays pending whatever the other slot says.
    if (!sameSize) {
        std::lock_guard guard(lock_);
        data_.needsRender = 1;
    }
}

void PhotoSlot::CopyDefinition(const PhotoSlot& other) {
    slotWidth_ = other.slotWidth_;
    slotHeight_ = other.slotHeight_;
    tagPosition_ = other.tagPosition_;
    slotName_ = other.slotName_;
    SetName(other.GetName());
    templatePicture_ = other.templatePicture_;
}

// Offsets are taken as whole numbers, as their getters give them.
void PhotoSlot::CopyAdjustments(const PhotoSlot& other) {
    // The rotation is not among the adjustments copied here; AssignUserPhoto and AssignEverything
    // copy it themselves.
    placement_ = other.placement_;
    zoomX_ = other.zoomX_;
    zoomY_ = other.zoomY_;
    offsetX_ = static_cast<float>(other.GetOffsetX());
    offsetY_ = static_cast<float>(other.GetOffsetY());
    brightness_ = other.brightness_;
    contrast_ = other.contrast_;
    backgroundColor_ = other.backgroundColor_;
    crop_ = other.crop_;
}

void PhotoSlot::SetSlotSize(int32_t width, int32_t height) {
    slotWidth_ = width;
    slotHeight_ = height;
    std::lock_guard guard(lock_);
    data_.photoWidth = width;
    data_.photoHeight = height;
}

void PhotoSlot::SetTemplatePicture(const Picture& picture) {
    templatePicture_ = EncodePhoto(picture);
}

std::unique_ptr<Picture> PhotoSlot::CreateTemplatePictureImage() const {
    auto picture = DecodeStoredJpeg(templatePicture_);
    // Callers get an empty picture instead of null when there is no template picture or it can't
    // be decoded.
    return picture != nullptr ? std::move(picture) : std::make_unique<Picture>();
}

bool PhotoSlot::IsVeryHighQuality() const {
    // A slot without an owner, or an owner without a document, uses the normal quality.
    const QuintaloeTemplate* owner = GetOwner();
    return owner != nullptr && owner->GetDocument() != nullptr &&
           owner->GetDocument()->IsVeryHighQuality();
}

int32_t PhotoSlot::PhotoQuality() const {
    return IsVeryHighQuality() ? kVeryHighPhotoJpegQuality : kPhotoJpegQuality;
}

std::vector<uint8_t> PhotoSlot::EncodePhoto(const Picture& picture) const {
    return picture.EncodeJpeg(PhotoQuality());
}

// The user's photo ---------------------------------------------------------------------------

void PhotoSlot::ResetAdjustments() {
    // Also forgets the photo's size, but leaves the placement and the background colour alone. It
    // takes lock_ itself, so it is called before the caller locks.
    zoomX_ = 100;
    zoomY_ = 100;
    offsetX_ = 0;
    offsetY_ = 0;
    brightness_ = 0;
    contrast_ = 0;
    rotation_ = 0;
    crop_ = {};
    std::lock_guard guard(lock_);
    data_.photoWidth = 0;
    data_.photoHeight = 0;
}

// Does not open the file, so the result is true for any path. The earlier photo's bytes stay in
// place until LoadPhotoIfNeeded replaces them.
bool PhotoSlot::SetPhotoFile(const std::string& path) {
    ResetAdjustments();
    {
        std::lock_guard guard(lock_);
        // The path and its flags change under one lock, so a loading thread can't see the new path
        // still marked as loaded.
        data_.photoFile = path;
        data_.photoLoaded = false;
        data_.photoUnreadable = false;
    }
    MarkChanged();
    return true;
}

std::string PhotoSlot::GetPhotoFile() const {
    std::lock_guard guard(lock_);
    return data_.photoFile;
}

bool PhotoSlot::HasPhoto() const {
    std::lock_guard guard(lock_);
    // Goes by the path and not by the stored bytes, so a template picture standing in without a
    // path does not count as a photo.
    return !data_.photoFile.empty();
}

// Reads the chosen file if that is still to be done, and returns true only when it stored a
// result. The file is decoded without holding lock_, so the getters need not wait for it.
bool PhotoSlot::LoadPhotoIfNeeded() {
    // A second caller waits here, then finds photoLoaded set and returns without reading the file
    // again.
    std::lock_guard loading(loadLock_);
    std::string path;
    {
        std::lock_guard guard(lock_);
        if (data_.photoLoaded) {
            return false;
        }
        path = data_.photoFile;
    }
    auto picture = LoadPhotoFrame(path);
    const bool unreadable = picture == nullptr;
    if (unreadable) {
        // An unreadable file gets a blank square in its place and still counts as loaded below, so
        // it is not tried again on each call; photoUnreadable tells the two cases apart.
        picture = std::make_unique<Picture>();
        picture->SetOutsideColor(0);
        picture->SetFillColor(0);
        picture->CreateBlank(kMaxLoadedPhotoSide, kMaxLoadedPhotoSide);
    }
    if (IsLargerThanLoadedPhotos(*picture)) {
        FitInto(*picture, kMaxLoadedPhotoSide, kMaxLoadedPhotoSide, Enlarging::Refused);
    }
    std::vector<uint8_t> jpeg = EncodePhoto(*picture);

    std::lock_guard guard(lock_);
    if (data_.photoFile != path) {
        return false;  // another photo was chosen meanwhile; its own load comes later
    }
    data_.photoWidth = picture->GetWidth();
    data_.photoHeight = picture->GetHeight();
    data_.photoLoaded = true;
    data_.photoUnreadable = unreadable;
    // When encoding gives nothing, the earlier bytes stay.
    if (!jpeg.empty()) {
        data_.original = jpeg;
        data_.edited = std::move(jpeg);
    }
    return true;
}

bool PhotoSlot::LoadPhotoFileNow(const std::string& path) {
    // Held to the end, so that a LoadPhotoIfNeeded in another thread waits until photoLoaded is
    // set.
    std::lock_guard loading(loadLock_);
    ResetAdjustments();
    auto picture = LoadPhotoFrame(path);
    if (picture == nullptr) {
        return false;
    }
    if (IsLargerThanLoadedPhotos(*picture)) {
        ResampleNearest(*picture, kMaxLoadedPhotoSide, kMaxLoadedPhotoSide, AspectRatio::Kept,
                        Enlarging::Refused);
    }
    const double widthScale = static_cast<double>(slotWidth_) / picture->GetWidth();
    const double heightScale = static_cast<double>(slotHeight_) / picture->GetHeight();
    // The larger scale is the one at which the photo covers the slot on both sides. A slot of 400
    // by 300 and a photo of 800 by 800 give 0.5 and 0.375, so 0.5 is taken and the zoom becomes
    // 100 / 0.5 = 200.
    const double coverScale = std::max(widthScale, heightScale);
    // A slot without a size gives a scale of 0, which can't be divided by, so the zoom stays at
    // 100.
    const float zoom = coverScale > 0 ? static_cast<float>(100 / coverScale) : 100.0f;
    zoomX_ = zoom;
    zoomY_ = zoom;
    std::vector<uint8_t> jpeg = EncodePhoto(*picture);
    {
        std::lock_guard guard(lock_);
        data_.photoWidth = picture->GetWidth();
        data_.photoHeight = picture->GetHeight();
        data_.original = jpeg;
        data_.edited = std::move(jpeg);
        data_.photoFile = path;
    }
    MarkChanged();
    std::lock_guard guard(lock_);
    data_.photoLoaded = true;
    return true;
}

bool PhotoSlot::IsPhotoLoaded() const {
    std::lock_guard guard(lock_);
    return data_.photoLoaded;
}

bool PhotoSlot::IsPhotoUnreadable() const {
    std::lock_guard guard(lock_);
    return data_.photoUnreadable;
}

void PhotoSlot::ClearPhoto() {
    placement_ = {};
    brightness_ = 0;
    contrast_ = 0;
    zoomX_ = 100;
    zoomY_ = 100;
    offsetX_ = 0;
    offsetY_ = 0;
    crop_ = {};
    {
        std::lock_guard guard(lock_);
        data_.original.clear();
        data_.edited.clear();
        data_.photoFile.clear();
        data_.photoUnreadable = false;
    }
    MarkChanged();
}

void PhotoSlot::SetOriginalPhoto(const Picture& picture) {
    // Encoding is slow, so it is done before the lock is taken.
    std::vector<uint8_t> jpeg = EncodePhoto(picture);
    std::lock_guard guard(lock_);
    data_.original = std::move(jpeg);
    // Asks for a rendering without notifying, unlike MarkChanged.
    data_.needsRender = 1;
}

void PhotoSlot::SetEditedPhoto(const Picture& picture) {
    std::vector<uint8_t> jpeg = EncodePhoto(picture);
    std::lock_guard guard(lock_);
    data_.edited = std::move(jpeg);
    data_.needsRender = 1;
}

void PhotoSlot::SetEditedPhotoBytes(const std::vector<uint8_t>& bytes) {
    std::lock_guard guard(lock_);
    // The bytes are stored as given, with no new encoding and no change to needsRender.
    data_.edited = bytes;
}

void PhotoSlot::RevertEditedPhoto() {
    std::lock_guard guard(lock_);
    data_.edited = data_.original;
    data_.needsRender = 1;
}

std::vector<uint8_t> PhotoSlot::GetOriginalPhotoBytes() const {
    std::lock_guard guard(lock_);
    return data_.original;
}

std::vector<uint8_t> PhotoSlot::GetEditedPhotoBytes() const {
    std::lock_guard guard(lock_);
    return data_.edited;
}

int32_t PhotoSlot::GetEditedPhotoWidth() const {
    // Decodes the whole photo on each call; GetPictureWidth gives the size noted in data_ without
    // that cost.
    const auto picture = DecodeStoredJpeg(GetEditedPhotoBytes());
    return picture != nullptr ? picture->GetWidth() : 0;
}

int32_t PhotoSlot::GetEditedPhotoHeight() const {
    const auto picture = DecodeStoredJpeg(GetEditedPhotoBytes());
    return picture != nullptr ? picture->GetHeight() : 0;
}

int32_t PhotoSlot::GetPictureWidth() const {
    std::lock_guard guard(lock_);
    return data_.photoWidth;
}

int32_t PhotoSlot::GetPictureHeight() const {
    std::lock_guard guard(lock_);
    return data_.photoHeight;
}

int32_t PhotoSlot::GetRotatedWidth() const {
    // Rotations 1 and 3 swap the sides: a photo of 800 by 600 has a rotated width of 600.
    return rotation_ == 1 || rotation_ == 3 ? GetPictureHeight() : GetPictureWidth();
}

int32_t PhotoSlot::GetRotatedHeight() const {
    return rotation_ == 1 || rotation_ == 3 ? GetPictureWidth() : GetPictureHeight();
}

void PhotoSlot::RotateLeft() {
    // The namespace is written out because the plain name would mean this class's own method.
    RotateStoredPhotos(&tarveny::RotateLeft);
}

void PhotoSlot::RotateRight() {
    RotateStoredPhotos(&tarveny::RotateRight);
}

// Turns the pixels of both stored photos and leaves rotation_ alone. MarkChanged comes first
// because it needs lock_, which is then held for the rest.
void PhotoSlot::RotateStoredPhotos(bool (*turn)(Picture&)) {
    MarkChanged();
    const auto turned = [&](const std::vector<uint8_t>& jpeg) {
        const auto picture = DecodeStoredJpeg(jpeg);
        // Bytes that can't be decoded, turned or encoded again are kept as they are instead of
        // being lost.
        if (picture == nullptr || !turn(*picture)) {
            return jpeg;
        }
        std::vector<uint8_t> result = EncodePhoto(*picture);
        return result.empty() ? jpeg : result;
    };
    std::lock_guard guard(lock_);
    data_.edited = turned(data_.edited);
    data_.original = turned(data_.original);
    // A quarter turn swaps the sides, so the noted size is swapped along with the pixels.
    std::swap(data_.photoWidth, data_.photoHeight);
}

// Adjustments --------------------------------------------------------------------------------

void PhotoSlot::SetZoomX(float percent, bool clamp) {
    // Without clamp a null limit is passed, and the percentage is stored just as given.
    ChangeWindow(zoomX_, percent, clamp ? &PhotoSlot::ClampZooms : nullptr);
}

void PhotoSlot::SetZoomY(float percent, bool clamp) {
    ChangeWindow(zoomY_, percent, clamp ? &PhotoSlot::ClampZooms : nullptr);
}

void PhotoSlot::SetOffsetX(int32_t offset, bool clamp) {
    ChangeWindow(offsetX_, static_cast<float>(offset), clamp ? &PhotoSlot::ClampOffsets : nullptr);
}

void PhotoSlot::SetOffsetY(int32_t offset, bool clamp) {
    ChangeWindow(offsetY_, static_cast<float>(offset), clamp ? &PhotoSlot::ClampOffsets : nullptr);
}

// Shared by the zoom and offset setters. An unchanged value returns early, which saves a rendering
// and a notification.
void PhotoSlot::ChangeWindow(float& field, float value, void (PhotoSlot::*limit)()) {
    if (value == field) {
        return;
    }
    // Stored before limiting, because the limit methods work on the fields themselves.
    field = value;
    if (limit != nullptr) {
        (this->*limit)();
    }
    MarkChanged();
}

int32_t PhotoSlot::GetOffsetX() const {
    // The field can hold a fraction after ClampOffsets: a slot side of 101 at zoom 50 limits the
    // offset to 50.5 - 25.25 = 25.25, given here as 25.
    return TruncateToInt32(offsetX_);
}

int32_t PhotoSlot::GetOffsetY() const {
    return TruncateToInt32(offsetY_);
}

// The window may cover the slot-sized region around its offsets at most. A slot without a
// size leaves the zooms as they are: the limit divides by it.
void PhotoSlot::ClampZooms() {
    if (slotWidth_ > 0) {
        // For a slot 400 wide with an offset of 50 the limit is 100 * (400 - 100) / 400 = 75, so a
        // zoom of 90 becomes 75. A smaller zoom is left alone.
        const float limit = 100.0f * (slotWidth_ - 2 * std::abs(offsetX_)) / slotWidth_;
        zoomX_ = std::min(zoomX_, limit);
    }
    if (slotHeight_ > 0) {
        const float limit = 100.0f * (slotHeight_ - 2 * std::abs(offsetY_)) / slotHeight_;
        zoomY_ = std::min(zoomY_, limit);
    }
}

// Moves the window back inside the slot without changing its size. For a side of 400 at zoom 50
// the half window is 100 and the half slot 200, so an offset of 150 becomes 100 and -150 becomes
// -100.
void PhotoSlot::ClampOffsets() {
    const auto clamped = [](float offset, int32_t slotSide, float zoom) {
        const float halfWindow = slotSide * zoom * 0.01f / 2;
        const float halfSlot = slotSide / 2.0f;
        if (offset - halfWindow < -halfSlot) {
            offset = -halfSlot + halfWindow;
        }
        if (offset + halfWindow > halfSlot) {
            offset = halfSlot - halfWindow;
        }
        return offset;
    };
    offsetX_ = clamped(offsetX_, slotWidth_, zoomX_);
    offsetY_ = clamped(offsetY_, slotHeight_, zoomY_);
}

void PhotoSlot::SetBrightness(int32_t brightness) {
    // Limited before the comparison, so pushing further past the limit causes no new rendering.
    brightness = Clamp(brightness, -kBrightnessLimit, kBrightnessLimit);
    if (brightness != brightness_) {
        brightness_ = brightness;
        MarkChanged();
    }
}

void PhotoSlot::SetContrast(int32_t contrast) {
    contrast = Clamp(contrast, -kContrastLimit, kContrastLimit);
    if (contrast != contrast_) {
        contrast_ = contrast;
        MarkChanged();
    }
}

void PhotoSlot::SetCrop(const PhotoCrop& crop) {
    if (crop != crop_) {
        crop_ = crop;
        MarkChanged();
    }
}

// The edge setters limit their own value only and may leave left beyond right; NormalizeCrop puts
// the pair in order.
void PhotoSlot::SetCropLeft(float fraction) {
    if (StoreCropFraction(crop_.left, fraction)) {
        MarkChanged();
    }
}

void PhotoSlot::SetCropRight(float fraction) {
    if (StoreCropFraction(crop_.right, fraction)) {
        MarkChanged();
    }
}

void PhotoSlot::SetCropTop(float fraction) {
    if (StoreCropFraction(crop_.top, fraction)) {
        MarkChanged();
    }
}

void PhotoSlot::SetCropBottom(float fraction) {
    if (StoreCropFraction(crop_.bottom, fraction)) {
        MarkChanged();
    }
}

void PhotoSlot::NormalizeCrop() {
    // A left of 0.8 with a right of 0.2 becomes 0.2 and 0.8, which is the same area.
    if (crop_.left > crop_.right) {
        std::swap(crop_.left, crop_.right);
    }
    if (crop_.top > crop_.bottom) {
        std::swap(crop_.top, crop_.bottom);
    }
}

void PhotoSlot::SetBackgroundColor(ColorRef color) {
    backgroundColor_ = color;
    MarkChanged();
}

// The lock is released before notifying, so a listener can call getters such as NeedsRender, which
// take it again.
void PhotoSlot::MarkChanged() {
    {
        std::lock_guard guard(lock_);
        data_.needsRender = 1;
    }
    NotifyChanged();
}

bool PhotoSlot::NeedsRender() const {
    std::lock_guard guard(lock_);
    return data_.needsRender != 0;
}

}  // namespace tarveny
