#pragma once

#include <cstdint>
#include <optional>

#include "platform/drawing/pixel_rect.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CThumbListCtrl;

// A dialog that shows a thumbnail list with its own scroll bar. A pop-up given an anchor
// opens at a point of the page that asked for it: over the anchor's top-left corner, or
// against its right or bottom edge when it would leave the screen, never at a negative
// place.
class CListPopupDlg : public CAppDialog {
public:
    CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor);

    // The bar takes the list's range, page and position; with reset the list goes to the
    // top first.
    void UpdateScrollBars(int32_t reset) override;
    void OnVScrollBar(int32_t code, int32_t position, CSkinScrollBar* bar) override;
    CThumbListCtrl* GetList() const { return list_; }
    CSkinScrollBar* GetScrollBar() const { return bar_; }

protected:
    // Puts the list and a vertical scroll bar in place of their statics and starts the
    // list's repaint timer and loader.
    void AttachList(CThumbListCtrl* list, int32_t listId, int32_t barId);
    // A Close button (bitmap 189) that ends the pop-up with IDCANCEL.
    void AttachCloseButton(int32_t id);
    void showEvent(QShowEvent* event) override;

private:
    std::optional<PixelRect> anchor_;
    CThumbListCtrl* list_ = nullptr;
    CSkinScrollBar* bar_ = nullptr;
};

}  // namespace tarveny
