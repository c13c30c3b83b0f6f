#pragma once

#include <cstdint>
#include <string>

#include "editing/decorate/decoration_names.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDecorationGallery;
class CSkinLabel;
class CThumbItemBase;
class DecoratePageContext;
struct DecorateControlLooks;

// The decorate page's gallery column: the category label with its menu of folders, the
// gallery of the category's components with its scroll bar, and the four mode buttons
// (clip-art, speech bubbles, sounds, voices) with the voice buttons under them. A
// decoration dragged from the gallery and dropped on the movie, or a package's entry
// picked, is inserted into the selected photo.
class DecorationGalleryPanel {
public:
    // The controls of the column, by id.
    struct ControlIds {
        int32_t gallery = 0;
        int32_t bar = 0;
        int32_t categoryLabel = 0;
        // Clip-art, speech bubble, sound and voice, in the gallery modes' order.
        int32_t modes[4] = {};
        int32_t recordNewVoice = 0;
        int32_t importSound = 0;
    };

    DecorationGalleryPanel(DecoratePageContext& page, const ControlIds& ids);

    void Attach();
    CDecorationGallery* Gallery() const { return gallery_; }
    CSkinLabel* CategoryLabel() const { return categoryLabel_; }
    GalleryMode Mode() const { return mode_; }
    const std::string& Category() const { return category_; }
    // An inserted decoration is being added to the photo.
    bool IsInserting() const { return inserting_; }

    // Lists the category's component files again, scrolled to the top.
    void Fill();
    // Shows the mode's category, with or without captions.
    void ShowMode(GalleryMode mode);
    // The menu of the mode's folders under the category label; a folder chosen fills the
    // gallery with it.
    void ShowCategoryMenu();

    // Inserts the gallery's selected package where the screen point lies on the movie,
    // whose screen rectangle is given: nothing outside the stage.
    void Drop(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex, const PixelRect& flashRect);
    // Inserts the package's entry (the user picks one of a package of several when the
    // entry is -1) at the stage point.
    void InsertAt(CThumbItemBase* item, const PixelRect& flashRect, int32_t entryIndex, double stageX,
                  double stageY);

    // Shows the refresh's looks on the column's controls.
    void ShowLooks(const DecorateControlLooks& looks);
    // The column at the page's right from listTop to listBottom: the label, the gallery,
    // then three rows of two buttons; gives the column's left edge.
    int32_t LayOut(int32_t right, int32_t listTop, int32_t listBottom);
    // Stops the thumbnail loader (the page goes).
    void Stop();

private:
    DecoratePageContext& page_;
    ControlIds ids_;
    CDecorationGallery* gallery_ = nullptr;
    CSkinLabel* categoryLabel_ = nullptr;
    GalleryMode mode_ = GalleryMode::ClipArt;
    std::string category_;
    bool inserting_ = false;
};

}  // namespace tarveny
