#pragma once

#include <cstdint>

namespace tarveny {

class CPhotoLView;
class CThumbItemBase;
class DecoratePageContext;
class PhotoSlot;

// The decorate page's photo strip with its scroll bar and the previous and next photo
// buttons: it lists the show's photos, and picking one loads that photo's decoration
// movie. The picked photo is remembered for the other pages.
class DecoratePhotoStrip {
public:
    explicit DecoratePhotoStrip(DecoratePageContext& page);

    // Puts the strip and its scroll bar on the page's controls and starts the strip.
    void Attach(int32_t stripId, int32_t barId);
    CPhotoLView* Strip() const { return strip_; }
    bool IsAttached() const { return strip_ != nullptr; }

    // The picked photo's index among the show's photos; -1 when none is picked.
    int32_t SelectedIndex() const;
    // Lists the show's photos (from empty when `clear`), picks the remembered photo and
    // loads its movie.
    void Fill(bool clear);
    // Empties the strip (on entering a stale page, or when the show closes).
    void Clear();
    // The photo of the item was picked: a bubble's text goes into its decoration first.
    void Pick(CThumbItemBase* item);
    void PickNext();
    void PickPrevious();
    // The photo's picture changed: its thumbnail is made again.
    void OnPhotoChanged(PhotoSlot* photo);
    // Stops the thumbnail loader (the page goes).
    void Stop();
    // Loads the picked photo's movie again with the strip still, remembering the photo.
    void ReloadPickedPhoto();

    // The strip down the page's left side from listTop to listBottom, the photo buttons
    // under it; gives the right edge of its scroll bar (at the strip's right edge).
    int32_t LayOut(int32_t left, int32_t listTop, int32_t listBottom, int32_t previousId, int32_t nextId);

private:
    void Select(int32_t index);
    void RememberSelectedPhoto();
    // Loads the picked slot's photo when it is not yet, then the photo's decoration movie.
    void LoadSelectedPhotoMovie();

    DecoratePageContext& page_;
    CPhotoLView* strip_ = nullptr;
};

}  // namespace tarveny
