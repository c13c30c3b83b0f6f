#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/color/color_ref.h"
#include "platform/drawing/pixel_rect.h"
#include "show/template/template_item.h"

namespace tarveny {

class CDC;
class Picture;

// A rectangle in photo pixels, as floats.
struct PhotoRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const PhotoRect&) const = default;
};

// The seven values the photo pages keep with a photo: stored, copied and archived, never
// interpreted by the slot.
struct PhotoPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;

    bool operator==(const PhotoPlacement&) const = default;
};

// The fractions of the turned photo that bound its cropped area, 0 to 1.
struct PhotoCrop {
    float left = 0;
    float right = 1;
    float top = 0;
    float bottom = 1;

    bool operator==(const PhotoCrop&) const = default;
};

// How the slot's photo is cut for the movie: by the crop fractions, or by the visible
// window of the zoom and offsets.
enum class RenderArea { Zoom = 1, Crop };
// Whether a photo smaller than the slot grows to fill it.
enum class RenderEnlarge { No = 1, Yes };

// Item kind 0: a DefineBitsJPEG2 picture of the template movie that the show replaces by
// the user's photo. The slot keeps the photo twice as JPEG bytes (as loaded, and as edited
// by the photo effects), the user's adjustments, the template's own picture, and the last
// rendering for the movie.
//
// Stored photos are JPEGs of the photo quality: 90, or 100 when the show keeps photos at
// very high quality. Photos are at most 600 x 600 pixels when loaded.
//
// Threads: the thumbnail loaders call LoadPhotoIfNeeded, IsPhotoLoaded and the photo
// getters beside the user-interface thread. One lock guards the photo-loaded flag, both
// photo arrays, the rendering and the photo size: getters return copies taken under it,
// setters replace under it. Loads of one slot run one at a time, so a second caller waits
// and then finds the photo loaded. Everything else runs on the user-interface thread.
class PhotoSlot : public TemplateItem {
public:
    static constexpr int32_t kMaxLoadedPhotoSide = 600;
    // The quality index at which the photo quality is meant; index 4 gives the same.
    static constexpr int32_t kPhotoQualityIndex = -1;

    explicit PhotoSlot(QuintaloeTemplate* owner);
    // A slot of the owner's template made from a slot of another template: its definition
    // and adjustments, the other's template picture as photo (both arrays) and its
    // rendering; the photo counts as loaded.
    PhotoSlot(const PhotoSlot& other, QuintaloeTemplate* owner);
    ~PhotoSlot() override;

    enum class AssignMode {
        UserPhoto = 1,  // the user's photo and adjustments move into this slot
        Everything,
        Definition,     // the new template's slot: size, place, names and template picture
    };
    void Assign(const PhotoSlot& other, AssignMode mode);
    // Active, empty name, every field at its initial value except the template picture,
    // the rendering and the photo-loaded flag.
    void Reset();

    // The slot in its template --------------------------------------------------------

    int32_t GetTagPosition() const { return tagPosition_; }
    void SetTagPosition(int32_t position) { tagPosition_ = position; }
    const std::string& GetSlotName() const { return slotName_; }
    void SetSlotName(std::string name) { slotName_ = std::move(name); }
    // Sets the slot size and the photo size.
    void SetSlotSize(int32_t width, int32_t height);
    int32_t GetSlotWidth() const { return slotWidth_; }
    int32_t GetSlotHeight() const { return slotHeight_; }
    // Stores the picture as a JPEG of the photo quality.
    void SetTemplatePicture(const Picture& picture);
    const std::vector<uint8_t>& GetTemplatePictureBytes() const { return templatePicture_; }
    // The template picture decoded; empty when it does not decode.
    std::unique_ptr<Picture> CreateTemplatePictureImage() const;

    // The user's photo ---------------------------------------------------------------------

    // Chooses a photo file: the adjustments back to their defaults, the photo not loaded
    // (LoadPhotoIfNeeded loads it), the show told. True.
    bool SetPhotoFile(const std::string& path);
    std::string GetPhotoFile() const;
    bool HasPhoto() const;
    // Loads the photo file's first frame, fitted into 600 x 600 (a file that does not load
    // gives a black 600 x 600 photo), into both photo arrays. False when it was loaded
    // already, or when the photo file changed meanwhile.
    bool LoadPhotoIfNeeded();
    // Loads a file at once: the adjustments back to their defaults, the picture shrunk into
    // 600 x 600 without smoothing, both zooms set so that the visible window is the largest
    // window of the slot's shape inside the photo, the path stored. False when the file
    // does not load.
    bool LoadPhotoFileNow(const std::string& path);
    bool IsPhotoLoaded() const;
    // True when the last LoadPhotoIfNeeded found a file that does not decode, so the slot
    // holds a blank picture instead of the user's photo.
    bool IsPhotoUnreadable() const;
    // Empties both photo arrays and the path, the adjustments back to their defaults.
    void ClearPhoto();
    // Store the picture as a JPEG of the photo quality; the slot needs rendering.
    void SetOriginalPhoto(const Picture& picture);
    void SetEditedPhoto(const Picture& picture);
    // Copies the bytes into the edited photo; the caller then calls MarkChanged.
    void SetEditedPhotoBytes(const std::vector<uint8_t>& bytes);
    // The edited photo becomes a copy of the original; the slot needs rendering.
    void RevertEditedPhoto();
    std::vector<uint8_t> GetOriginalPhotoBytes() const;
    std::vector<uint8_t> GetEditedPhotoBytes() const;
    // The size of the edited photo as decoded; 0 when it does not decode.
    int32_t GetEditedPhotoWidth() const;
    int32_t GetEditedPhotoHeight() const;
    // The stored photo's size, and that size after the rotation field.
    int32_t GetPictureWidth() const;
    int32_t GetPictureHeight() const;
    int32_t GetRotatedWidth() const;
    int32_t GetRotatedHeight() const;
    // Turn both stored photos a quarter turn counter-clockwise (left) or clockwise (right)
    // and exchange the photo width and height; the rotation field stays.
    void RotateLeft();
    void RotateRight();

    // Adjustments (a setter that changes a value calls MarkChanged) --------------------------

    // Percent of the slot size that the visible window covers, in photo pixels. With
    // clamp, both zooms are limited so that the window stays inside the slot-sized region
    // around the offsets (nothing is limited while the slot has no size).
    void SetZoomX(float percent, bool clamp);
    void SetZoomY(float percent, bool clamp);
    float GetZoomX() const { return zoomX_; }
    float GetZoomY() const { return zoomY_; }
    // The shift of the window from the photo's centre, in photo pixels. With clamp, both
    // offsets are limited so that the window stays inside the slot-sized region around
    // the photo's centre.
    void SetOffsetX(int32_t offset, bool clamp);
    void SetOffsetY(int32_t offset, bool clamp);
    int32_t GetOffsetX() const;
    int32_t GetOffsetY() const;
    // Applied as AdjustBrightness(4 x brightness) and AdjustContrast(8 x contrast), so
    // both are held to what those take: brightness within +-kBrightnessLimit, contrast
    // within +-kContrastLimit (the editor's sliders give +-15). Records are held the same.
    static constexpr int32_t kBrightnessLimit = 25;
    static constexpr int32_t kContrastLimit = 31;
    void SetBrightness(int32_t brightness);
    void SetContrast(int32_t contrast);
    int32_t GetBrightness() const { return brightness_; }
    int32_t GetContrast() const { return contrast_; }
    // Any fractions, without limits.
    void SetCrop(const PhotoCrop& crop);
    const PhotoCrop& GetCrop() const { return crop_; }
    // One fraction, limited to 0..1 (a value that is not a number becomes 0).
    void SetCropLeft(float fraction);
    void SetCropRight(float fraction);
    void SetCropTop(float fraction);
    void SetCropBottom(float fraction);
    // Exchanges left and right when left > right, top and bottom when top > bottom.
    void NormalizeCrop();
    // Quarter turns applied when rendering: 1 clockwise, 2 half, 3 counter-clockwise.
    int32_t GetRotation() const { return rotation_; }
    // The colour of the bars around a photo that does not fill the slot; always marks the
    // slot changed.
    void SetBackgroundColor(ColorRef color);
    ColorRef GetBackgroundColor() const { return backgroundColor_; }
    void SetPlacement(const PhotoPlacement& placement) { placement_ = placement; }
    int32_t GetPlacementX() const { return placement_.x; }
    int32_t GetPlacementY() const { return placement_.y; }
    int32_t GetPlacementW() const { return placement_.w; }
    int32_t GetPlacementH() const { return placement_.h; }
    float GetPlacementF1() const { return placement_.f1; }
    float GetPlacementF2() const { return placement_.f2; }
    float GetPlacementF3() const { return placement_.f3; }

    // Geometry for the photo view, in photo pixels ------------------------------------------

    // The visible window in the turned photo.
    PhotoRect GetVisibleRect() const;
    PhotoRect GetSlotRectAroundOffset() const;
    PhotoRect GetZoomedSlotExtents() const;
    PhotoRect GetPhotoRectAroundOffset() const;
    // The crop rectangle around the photo's centre.
    PhotoRect GetCropRect() const;
    // The scale that fits the turned photo into the rectangle, at most 1.
    float GetFitScale(const PhotoRect& rect) const;

    // Rendering -------------------------------------------------------------------------------

    // The JPEG quality of a rendering quality index: -1 (and 4) the photo quality, any
    // other index i 20 i + 10, or 20 i + 20 at very high quality, held to 0..100.
    int32_t RenderingQuality(int32_t qualityIndex) const;
    // The slot's picture for the movie: the edited photo turned, adjusted, cut to its area,
    // fitted to the slot size and centred on bars of the background colour (a slot or a
    // zoom window over 4096 x 4096 pixels, which only a damaged record gives, is not
    // made: the photo keeps its size). Renderings at
    // the photo quality are kept, and reused while the slot needs no rendering and the
    // area and enlarge choices are the same; a rendering at another quality is made for
    // this caller only. Empty when the JPEG cannot be encoded.
    std::vector<uint8_t> RenderForMovie(RenderArea area, RenderEnlarge enlarge,
                                        int32_t qualityIndex);
    // The photo cut to its area at that area's own size (for printing), as a JPEG.
    std::vector<uint8_t> RenderToNewJpeg(RenderArea area, int32_t qualityIndex);
    // As RenderForMovie, with the bars in barColor when given, for this caller only; the
    // kept rendering is handed out when it matches. Empty when encoding fails.
    std::vector<uint8_t> RenderToArray(RenderArea area, RenderEnlarge enlarge,
                                       std::optional<ColorRef> barColor, int32_t qualityIndex);
    // The kept rendering and its size.
    std::vector<uint8_t> GetRenderedJpeg() const;
    int32_t GetRenderedWidth() const;
    int32_t GetRenderedHeight() const;
    // Draws the edited photo, when the photo is loaded, turned, fitted into the rectangle
    // without enlarging and adjusted, on the background colour; the drawn size goes to
    // width and height when given. Nothing while the photo is not loaded.
    void DrawPhoto(CDC& dc, const PixelRect& rect, ColorRef background, int32_t* width = nullptr,
                   int32_t* height = nullptr) const;
    // The slot needs rendering; the show is told.
    void MarkChanged();
    bool NeedsRender() const;

    int32_t GetPosition() const override { return tagPosition_; }
    std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const override;
    // Record version 9 (reads 1 to 9); the photo arrays only when templateOnly is false.
    // Reading takes the template picture from the DefineBitsJPEG2 at the tag position of
    // the owner's movie, and sets the photo-loaded flag.
    void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                   int32_t version) override;

private:
    // The photo arrays, the rendering and what it was made with: what the lock guards.
    struct PhotoData {
        std::vector<uint8_t> original;
        std::vector<uint8_t> edited;
        std::vector<uint8_t> rendered;
        int32_t renderedWidth = 0;
        int32_t renderedHeight = 0;
        // What the rendering was made with; unknown for one read from a record, which the
        // same template's build made.
        std::optional<RenderArea> renderedArea;
        std::optional<RenderEnlarge> renderedEnlarge;
        int32_t needsRender = 1;
        int32_t photoWidth = 0;
        int32_t photoHeight = 0;
        bool photoLoaded = false;
        bool photoUnreadable = false;
        std::string photoFile;
    };

    // JPEG bytes decoded; nullptr for bytes that do not decode.
    static std::unique_ptr<Picture> DecodeStoredJpeg(const std::vector<uint8_t>& jpeg);
    int32_t PhotoQuality() const;
    bool IsVeryHighQuality() const;
    std::vector<uint8_t> EncodePhoto(const Picture& picture) const;
    // Zooms, offsets, brightness, contrast, crop and photo size back to their defaults.
    void ResetAdjustments();
    void RotateStoredPhotos(bool (*turn)(Picture&));
    // Stores a zoom or an offset that differs, applies the limit when given, and marks
    // the slot changed.
    void ChangeWindow(float& field, float value, void (PhotoSlot::*limit)());
    // Limits applied by the clamping setters.
    void ClampZooms();
    void ClampOffsets();
    // The rendering steps: the edited photo decoded, turned and adjusted (nullptr when it
    // does not decode); the area cut from it; the result fitted to the slot with bars of
    // the colour.
    std::unique_ptr<Picture> PreparedPhoto() const;
    // Contrast, then brightness.
    void Adjust(Picture& picture) const;
    PhotoRect VisibleRectOf(float rotatedWidth, float rotatedHeight) const;
    std::unique_ptr<Picture> BlankSlotPicture(ColorRef barColor) const;
    void CutArea(Picture& picture, RenderArea area, ColorRef barColor) const;
    void FitToSlot(Picture& picture, RenderEnlarge enlarge, ColorRef barColor) const;
    // The zoom window cut and fitted to the slot in one resize (FitWindowInto); false, the
    // picture unchanged, where that is refused or the window is the slot's size.
    bool FitZoomWindowToSlot(Picture& picture, RenderEnlarge enlarge, ColorRef barColor) const;
    std::unique_ptr<Picture> RenderSlotPicture(RenderArea area, RenderEnlarge enlarge,
                                               ColorRef barColor) const;
    // The kept rendering when it may stand for a rendering with these choices.
    std::optional<std::vector<uint8_t>> ReusableRendering(RenderArea area, RenderEnlarge enlarge,
                                                          ColorRef barColor,
                                                          int32_t qualityIndex) const;
    // The slot's place in its template: size, tag position, names and template picture.
    void CopyDefinition(const PhotoSlot& other);
    // Placement, zooms, offsets, brightness, contrast, background colour and crop.
    void CopyAdjustments(const PhotoSlot& other);
    void AssignUserPhoto(const PhotoSlot& other);
    void AssignEverything(const PhotoSlot& other);
    void AssignDefinition(const PhotoSlot& other);
    void WriteRecord(Archive& archive, bool templateOnly) const;
    void ReadRecord(Archive& archive, bool templateOnly, int32_t recordVersion);

    PhotoPlacement placement_;
    int32_t slotWidth_ = 0;
    int32_t slotHeight_ = 0;
    int32_t tagPosition_ = 0;
    std::string slotName_;
    ColorRef backgroundColor_ = 0xFFFFFF;
    std::vector<uint8_t> templatePicture_;
    float zoomX_ = 100;
    float zoomY_ = 100;
    float offsetX_ = 0;
    float offsetY_ = 0;
    int32_t brightness_ = 0;
    int32_t contrast_ = 0;
    PhotoCrop crop_;
    int32_t rotation_ = 0;

    mutable std::recursive_mutex lock_;
    std::mutex loadLock_;  // held for a whole LoadPhotoIfNeeded, before lock_
    PhotoData data_;
};

}  // namespace tarveny
