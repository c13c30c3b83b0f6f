#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/lists/drag_grid_ctrl.h"
#include "ui/services/page_services.h"

class QMenu;

namespace tarveny {

// What the gallery asks of the decorate page, besides dropping and the zoom reset.
class DecorationGalleryOwner : public DecorateServices {
public:
    // A click on a package of several entries: the page lets the user pick one and
    // inserts it at the stage point. `cell` is the item's cell in screen coordinates.
    virtual void InsertDecorationAt(CThumbItemBase* item, const PixelRect& cell, int32_t entryIndex,
                                    double stageX, double stageY) = 0;
    // Lists the category folder again (after a recorded voice was deleted).
    virtual void FillGallery() = 0;
};

// The decorate page's gallery: the component files of the current category in one column,
// each with its caption in orange under it (captions are off for speech bubbles). The item
// under the mouse is selected and its tip says "Drag to insert". A press on a single
// decoration starts a drag whose picture follows the mouse; the page's movie takes the
// drop and the gallery hands the screen point to the page. A press (or Enter) on a package
// of several asks the page to let the user pick one. A right click on a recorded voice
// offers to delete its file, and so does Delete. The owner must be a
// DecorationGalleryOwner.
class CDecorationGallery final : public CDragGridCtrl {
public:
    // Shows the menu at the point (screen coordinates) and gives the number of the chosen
    // entry (0: none); tests choose for the user.
    using MenuRunner = std::function<int32_t(QMenu& menu, QPoint at)>;

    explicit CDecorationGallery(CAppDialog* owner, QWidget* parent = nullptr);
    ~CDecorationGallery() override;

    // A component file's item (125 × 105), selected or not.
    CThumbItemBase* AddItem(const std::string& path, bool atFront, bool select) override;
    // Whether pressing, dragging and hovering do anything.
    void EnableInsert(bool enabled) { insertEnabled_ = enabled; }
    bool IsInsertEnabled() const { return insertEnabled_; }
    // Presses do nothing while the show has no photo; hovering still shows the hint.
    void SetHasPhotos(bool hasPhotos) { hasPhotos_ = hasPhotos; }
    // Captions under the cells (row gap 35) or none (row gap 5).
    void ShowCaptions(bool captions);
    bool HasCaptions() const { return captions_; }
    void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }
    void DropAt(PixelPoint screenPoint, int32_t index) override;
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

protected:
    std::string TipText() const override { return "Drag to insert"; }
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    // A recorded voice's menu: "Delete", confirmed first.
    void OnRButtonUp(uint32_t flags, PixelPoint point) override;
    bool OnEnterKey(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;

private:
    DecorationGalleryOwner* Owner() const;
    // A package of several: the page lets the user pick one. False for a single decoration.
    bool OfferPackage(int32_t index);
    // The path of the recorded voice at that index; empty for any other item.
    std::string VoicePathAt(int32_t index) const;
    void DeleteVoice(const std::string& path);

    bool insertEnabled_ = true;
    bool hasPhotos_ = true;
    bool captions_ = true;
    MenuRunner menuRunner_;
};

}  // namespace tarveny
