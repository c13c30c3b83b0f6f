// The photo slot's geometry, its renderings for the movie and the printers, and its
// drawing in the editors.
//
// A rendering takes the edited photo, turns it by the rotation field, applies contrast
// then brightness, cuts the area to show (crop fractions or the zoom window), and for the
// movie fits the result into the slot size, centred on bars of the bar colour.
#include <algorithm>
#include <utility>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/color_operations.h"
#include "media/picture/fills_and_blends.h"
#include "media/picture/geometry.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

// A stored brightness_ of 5 reaches AdjustBrightness as 20.
constexpr int32_t kBrightnessFactor = 4;
// A stored contrast_ of 3 reaches AdjustContrast as 24.
constexpr int32_t kContrastFactor = 8;
// Index 4 gives the photo quality (90, or 100 at very high quality).
constexpr int32_t kDefaultQualityIndex = 4;
// No movie stage comes near this; larger slot sizes or zoom windows come from damaged
// records and are not allocated.
constexpr int64_t kMaxRenderedPixels = 4096 * 4096;

// The 64-bit parameters keep the product of two int32_t sizes from overflowing. The limit itself
// still passes: 4096 by 4096 is renderable, 4097 by 4096 is not.
bool IsRenderableSize(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width * height <= kMaxRenderedPixels;
}

// Only renderings made with one of these two indexes are kept in data_.rendered and reused. The
// kept bytes carry no note of their quality, so RenderForMovie and ReusableRendering must both ask
// this same question.
bool IsPhotoQualityIndex(int32_t qualityIndex) {
    return qualityIndex == PhotoSlot::kPhotoQualityIndex || qualityIndex == kDefaultQualityIndex;
}

// Any value other than 1, 2 or 3 leaves the picture unturned and counts as success.
bool TurnByRotationField(Picture& picture, int32_t rotation) {
    switch (rotation) {
        case 1:
            return RotateRight(picture);
        case 2:
            return Rotate180(picture);
        case 3:
            return RotateLeft(picture);
        default:
            return true;
    }
}

}  // namespace

// Geometry ----------------------------------------------------------------------------------

PhotoRect PhotoSlot::VisibleRectOf(float rotatedWidth, float rotatedHeight) const {
    // The zoom fields are percentages of the slot size, so a smaller zoom shows a smaller part of
    // the photo. A slot 400 wide at zoom 50 has a half width of 100; on a photo 1000 wide with
    // offset 30 the window runs from 430 to 630. The window may reach past the photo: zoom 100 and
    // no offset on a photo 200 wide gives -100 to 300.
    const float halfWidth = slotWidth_ * zoomX_ * 0.01f / 2;
    const float halfHeight = slotHeight_ * zoomY_ * 0.01f / 2;
    return {rotatedWidth / 2 - halfWidth + offsetX_, rotatedHeight / 2 - halfHeight + offsetY_,
            rotatedWidth / 2 + halfWidth + offsetX_, rotatedHeight / 2 + halfHeight + offsetY_};
}

// Measures the window on the stored rotated size. The renderings call VisibleRectOf with the size
// of the decoded picture instead.
PhotoRect PhotoSlot::GetVisibleRect() const {
    return VisibleRectOf(static_cast<float>(GetRotatedWidth()),
                         static_cast<float>(GetRotatedHeight()));
}

// The same window as GetVisibleRect, but with the origin in the photo's centre instead of its top
// left corner.
PhotoRect PhotoSlot::GetSlotRectAroundOffset() const {
    const PhotoRect extents = GetZoomedSlotExtents();
    return {offsetX_ + extents.left, offsetY_ + extents.top, offsetX_ + extents.right,
            offsetY_ + extents.bottom};
}

// Must use the same half sizes as VisibleRectOf, or the rectangles counted from the photo's centre
// stop matching the rendered window.
PhotoRect PhotoSlot::GetZoomedSlotExtents() const {
    const float halfWidth = slotWidth_ * zoomX_ * 0.01f / 2;
    const float halfHeight = slotHeight_ * zoomY_ * 0.01f / 2;
    return {-halfWidth, -halfHeight, halfWidth, halfHeight};
}

// Uses the plain slot size around the offset; the zoom does not enter here.
PhotoRect PhotoSlot::GetPhotoRectAroundOffset() const {
    return {offsetX_ - slotWidth_ / 2.0f, offsetY_ - slotHeight_ / 2.0f,
            offsetX_ + slotWidth_ / 2.0f, offsetY_ + slotHeight_ / 2.0f};
}

// The fractions run over pixel indexes 0 to width - 1, and half the size is then taken off to put
// the origin in the photo's centre. For a width of 101, fraction 0 gives -50.5 and fraction 1
// gives 49.5.
PhotoRect PhotoSlot::GetCropRect() const {
    const auto width = static_cast<float>(GetRotatedWidth());
    const auto height = static_cast<float>(GetRotatedHeight());
    return {(width - 1) * crop_.left - width / 2, (height - 1) * crop_.top - height / 2,
            (width - 1) * crop_.right - width / 2, (height - 1) * crop_.bottom - height / 2};
}

// The smaller ratio wins so that both sides fit, and the cap of 1 rules out enlarging. A 1000 by
// 500 photo in a 500 by 400 rectangle has ratios 0.5 and 0.8, so the scale is 0.5.
float PhotoSlot::GetFitScale(const PhotoRect& rect) const {
    const int32_t width = GetRotatedWidth();
    const int32_t height = GetRotatedHeight();
    // Without a usable photo size the divisions below would have no meaning, so the scale stays
    // neutral.
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::min({(rect.right - rect.left) / width, (rect.bottom - rect.top) / height, 1.0f});
}

// Rendering ---------------------------------------------------------------------------------

int32_t PhotoSlot::RenderingQuality(int32_t qualityIndex) const {
    if (qualityIndex == kPhotoQualityIndex) {
        return PhotoQuality();
    }
    // Index 0 gives 10, or 20 at very high quality; index 4 gives 90 or 100. The 64-bit product
    // cannot overflow for an extreme index, and the clamp brings the result back to 0 to 100.
    const int64_t quality = 20 * static_cast<int64_t>(qualityIndex) + (IsVeryHighQuality() ? 20 : 10);
    return static_cast<int32_t>(std::clamp<int64_t>(quality, 0, 100));
}

// Gives nullptr when the stored bytes do not decode; the callers then use BlankSlotPicture. The
// turn belongs here, before any cut, because CutArea applies the crop and zoom fields to the width
// and height of the turned picture.
std::unique_ptr<Picture> PhotoSlot::PreparedPhoto() const {
    auto picture = DecodeStoredJpeg(GetEditedPhotoBytes());
    if (picture == nullptr) {
        return nullptr;
    }
    TurnByRotationField(*picture, rotation_);
    Adjust(*picture);
    return picture;
}

// A field of 0 skips its step. DrawPhoto uses this too, so the editors and the renderings share
// the same factors and order.
void PhotoSlot::Adjust(Picture& picture) const {
    if (contrast_ != 0) {
        AdjustContrast(picture, kContrastFactor * contrast_);
    }
    if (brightness_ != 0) {
        AdjustBrightness(picture, kBrightnessFactor * brightness_);
    }
}

void PhotoSlot::CutArea(Picture& picture, RenderArea area, ColorRef barColor) const {
    const float width = static_cast<float>(picture.GetWidth());
    const float height = static_cast<float>(picture.GetHeight());
    if (area == RenderArea::Crop) {
        // The default crop leaves the whole photo as it is, without a resampling.
        if (crop_ == PhotoCrop{}) {
            return;
        }
        // The fractions become whole pixel indexes, and both edge pixels belong to the cut. On a
        // photo 1001 wide, fractions 0.25 and 0.75 give indexes 250 and 750, a cut 501 wide.
        const int32_t x0 = TruncateToInt32((width - 1) * crop_.left);
        const int32_t x1 = TruncateToInt32((width - 1) * crop_.right);
        const int32_t y0 = TruncateToInt32((height - 1) * crop_.top);
        const int32_t y1 = TruncateToInt32((height - 1) * crop_.bottom);
        // Swapped crop edges still give a positive size this way. std::minmax returns references,
        // so its arguments must stay named variables; temporaries would leave left, right, top and
        // bottom dangling.
        const auto [left, right] = std::minmax(x0, x1);
        const auto [top, bottom] = std::minmax(y0, y1);
        CropAndScaleFrom(picture, picture, static_cast<float>(left), static_cast<float>(top),
                         static_cast<float>(right), static_cast<float>(bottom), barColor,
                         right - left + 1, bottom - top + 1);
        return;
    }
    const PhotoRect window = VisibleRectOf(width, height);
    // The added 1 counts both edges, so a slot 400 wide at zoom 100 gives a window 401 wide.
    const int32_t windowWidth = TruncateToInt32(window.right - window.left + 1);
    const int32_t windowHeight = TruncateToInt32(window.bottom - window.top + 1);
    // A window outside the size limits leaves the picture uncut; RenderSlotPicture then fits the
    // whole photo into the slot.
    if (IsRenderableSize(windowWidth, windowHeight)) {
        CropAndScaleFrom(picture, picture, window.left, window.top, window.right, window.bottom,
                         barColor, windowWidth, windowHeight);
    }
}

void PhotoSlot::FitToSlot(Picture& picture, RenderEnlarge enlarge, ColorRef barColor) const {
    // With an unusable slot size the picture keeps the size it has.
    if (!IsRenderableSize(slotWidth_, slotHeight_)) {
        return;
    }
    // Reads the picture's size afresh at each call, because FitInto changes the picture in place
    // between the two tests.
    const auto isSlotSized = [&] {
        return picture.GetWidth() == slotWidth_ && picture.GetHeight() == slotHeight_;
    };
    if (isSlotSized()) {
        return;
    }
    FitInto(picture, slotWidth_, slotHeight_,
            enlarge == RenderEnlarge::Yes ? Enlarging::Allowed : Enlarging::Refused);
    // The fitted picture can be short of the slot on a side, for example when the proportions
    // differ or enlarging is refused. The canvas brings it to the exact slot size.
    if (!isSlotSized()) {
        CenterOnCanvas(picture, slotWidth_, slotHeight_, ToRgb(barColor));
    }
}

// Does cut and fit in one resampling. True means the picture is finished; on false
// RenderSlotPicture goes on to CutArea and FitToSlot, which expect the uncut photo.
bool PhotoSlot::FitZoomWindowToSlot(Picture& picture, RenderEnlarge enlarge,
                                    ColorRef barColor) const {
    if (!IsRenderableSize(slotWidth_, slotHeight_)) {
        return false;
    }
    // Must be the same window, with the same rounding, as in CutArea, so that both ways show the
    // same part of the photo.
    const PhotoRect window = VisibleRectOf(static_cast<float>(picture.GetWidth()),
                                           static_cast<float>(picture.GetHeight()));
    const int32_t windowWidth = TruncateToInt32(window.right - window.left + 1);
    const int32_t windowHeight = TruncateToInt32(window.bottom - window.top + 1);
    // A window of the slot's size is not resized: the cut alone makes it.
    if (!IsRenderableSize(windowWidth, windowHeight) ||
        (windowWidth == slotWidth_ && windowHeight == slotHeight_) ||
        !FitWindowInto(picture,
                       {window.left, window.top, window.right, window.bottom, windowWidth,
                        windowHeight},
                       ToRgb(barColor), slotWidth_, slotHeight_,
                       enlarge == RenderEnlarge::Yes ? Enlarging::Allowed : Enlarging::Refused)) {
        return false;
    }
    if (picture.GetWidth() != slotWidth_ || picture.GetHeight() != slotHeight_) {
        CenterOnCanvas(picture, slotWidth_, slotHeight_, ToRgb(barColor));
    }
    return true;
}

// An empty or undecodable edited photo shows as the slot in the bar colour.
std::unique_ptr<Picture> PhotoSlot::BlankSlotPicture(ColorRef barColor) const {
    auto picture = std::make_unique<Picture>();
    // FillWithFillColor paints with this colour, so it has to be set before the fill.
    picture->SetFillColor(barColor);
    // An unusable slot size becomes a single pixel, so the callers still get a picture they can
    // encode.
    const bool renderable = IsRenderableSize(slotWidth_, slotHeight_);
    picture->CreateBlank(renderable ? slotWidth_ : 1, renderable ? slotHeight_ : 1);
    FillWithFillColor(*picture, FrameCopy::CurrentOnly);
    return picture;
}

// Never returns nullptr: RenderToArray calls EncodeJpeg on the result without a test.
std::unique_ptr<Picture> PhotoSlot::RenderSlotPicture(RenderArea area, RenderEnlarge enlarge,
                                                      ColorRef barColor) const {
    auto picture = PreparedPhoto();
    if (picture == nullptr) {
        return BlankSlotPicture(barColor);
    }
    // The zoom window straight into the slot where it can; else cut, then fitted.
    if (area == RenderArea::Zoom && FitZoomWindowToSlot(*picture, enlarge, barColor)) {
        return picture;
    }
    CutArea(*picture, area, barColor);
    FitToSlot(*picture, enlarge, barColor);
    return picture;
}

std::optional<std::vector<uint8_t>> PhotoSlot::ReusableRendering(RenderArea area,
                                                                 RenderEnlarge enlarge,
                                                                 ColorRef barColor,
                                                                 int32_t qualityIndex) const {
    // Held through the return, so the tests and the copy see the same rendering.
    std::lock_guard guard(lock_);
    // An area or enlarge setting that was never recorded does not count against the kept
    // rendering; only a recorded one that differs does.
    const bool madeOtherwise = (data_.renderedArea && *data_.renderedArea != area) ||
                               (data_.renderedEnlarge && *data_.renderedEnlarge != enlarge);
    // RenderForMovie renders with backgroundColor_, so a request for another bar colour cannot be
    // served from the kept bytes.
    if (!IsPhotoQualityIndex(qualityIndex) || data_.rendered.empty() || data_.needsRender != 0 ||
        madeOtherwise || barColor != backgroundColor_) {
        return std::nullopt;
    }
    return data_.rendered;
}

std::vector<uint8_t> PhotoSlot::RenderForMovie(RenderArea area, RenderEnlarge enlarge,
                                               int32_t qualityIndex) {
    if (!IsPhotoLoaded()) {
        LoadPhotoIfNeeded();
    }
    if (auto kept = ReusableRendering(area, enlarge, backgroundColor_, qualityIndex)) {
        return std::move(*kept);
    }
    // The lock is taken for the look-up above and the store below, not while the picture is
    // rendered and encoded.
    const auto picture = RenderSlotPicture(area, enlarge, backgroundColor_);
    std::vector<uint8_t> jpeg = picture->EncodeJpeg(RenderingQuality(qualityIndex));
    if (IsPhotoQualityIndex(qualityIndex)) {
        std::lock_guard guard(lock_);
        // An empty result also replaces the kept bytes. The size and needsRender then stay as they
        // were, and the next call renders again because ReusableRendering refuses empty bytes.
        data_.rendered = jpeg;
        if (!jpeg.empty()) {
            data_.renderedWidth = picture->GetWidth();
            data_.renderedHeight = picture->GetHeight();
            data_.renderedArea = area;
            data_.renderedEnlarge = enlarge;
            data_.needsRender = 0;
        }
    }
    return jpeg;
}

// Gives the cut area at its own size, without fitting it to the slot, and neither reads nor
// replaces the kept rendering.
std::vector<uint8_t> PhotoSlot::RenderToNewJpeg(RenderArea area, int32_t qualityIndex) {
    if (!IsPhotoLoaded()) {
        LoadPhotoIfNeeded();
    }
    auto picture = PreparedPhoto();
    if (picture == nullptr) {
        picture = BlankSlotPicture(backgroundColor_);
    } else {
        CutArea(*picture, area, backgroundColor_);
    }
    return picture->EncodeJpeg(RenderingQuality(qualityIndex));
}

// May hand out the kept rendering but does not store a new one, so a one-off bar colour leaves the
// movie's rendering alone. Unlike RenderForMovie it does not call LoadPhotoIfNeeded.
std::vector<uint8_t> PhotoSlot::RenderToArray(RenderArea area, RenderEnlarge enlarge,
                                              std::optional<ColorRef> barColor,
                                              int32_t qualityIndex) {
    const ColorRef color = barColor.value_or(backgroundColor_);
    if (auto kept = ReusableRendering(area, enlarge, color, qualityIndex)) {
        return std::move(*kept);
    }
    return RenderSlotPicture(area, enlarge, color)->EncodeJpeg(RenderingQuality(qualityIndex));
}

// Returns a copy made under the lock, which stays valid when a later rendering replaces the bytes.
std::vector<uint8_t> PhotoSlot::GetRenderedJpeg() const {
    std::lock_guard guard(lock_);
    return data_.rendered;
}

int32_t PhotoSlot::GetRenderedWidth() const {
    std::lock_guard guard(lock_);
    return data_.renderedWidth;
}

int32_t PhotoSlot::GetRenderedHeight() const {
    std::lock_guard guard(lock_);
    return data_.renderedHeight;
}

void PhotoSlot::DrawPhoto(CDC& dc, const PixelRect& rect, ColorRef background, int32_t* width,
                          int32_t* height) const {
    // The size outputs are not written in this case, so callers must set them beforehand.
    if (!IsPhotoLoaded()) {
        return;
    }
    auto picture = DecodeStoredJpeg(GetEditedPhotoBytes());
    if (picture == nullptr) {
        picture = std::make_unique<Picture>();
    } else {
        // The turn comes before the fit because a quarter turn swaps width and height. Adjusting
        // last means working on the already shrunk picture. Crop and zoom are not applied here.
        TurnByRotationField(*picture, rotation_);
        FitInto(*picture, rect.Width(), rect.Height(), Enlarging::Refused);
        Adjust(*picture);
    }
    // Reports the picture's size after the fit, not the size of the rectangle.
    if (width != nullptr) {
        *width = picture->GetWidth();
    }
    if (height != nullptr) {
        *height = picture->GetHeight();
    }
    picture->Draw(dc, rect, background, DrawFit::ShrinkToFit);
}

}  // namespace tarveny
