#pragma once

#include <cstdint>
#include <optional>

#include "platform/drawing/pixel_rect.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CThumbListCtrl;

// A dialog that shows a thumbnail list with its skinned scroll bar. A pop-up given an anchor
// opens at a point of the page that asked for it: over the anchor's top-left corner, or
// against its right or bottom edge when it would leave the screen, never at a negative
// place.
class CListPopupDlg : public CAppDialog {
public:
    CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor);

    CThumbListCtrl* GetList() const { return list_; }

protected:
    // Puts the list in place of its static, with its own vertical bar in place of the bar's
    // static (`gap` pixels right of it when the layout says so), and starts the list's
    // loader.
    void AttachList(CThumbListCtrl* list, int32_t listId, int32_t barId, std::optional<int32_t> gap = std::nullopt);
    // A Close button (bitmap 189) that ends the pop-up with IDCANCEL.
    void AttachCloseButton(int32_t id);
    void showEvent(QShowEvent* event) override;

private:
    std::optional<PixelRect> anchor_;
    CThumbListCtrl* list_ = nullptr;
};

}  // namespace tarveny
