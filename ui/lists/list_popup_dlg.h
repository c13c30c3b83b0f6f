#pragma once

#include <cstdint>
#include <optional>

#include "platform/drawing/pixel_rect.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CThumbListCtrl;

// Where a pop-up's list, its bar and its frame come from in the dialog template.
struct ListPopupParts {
    int32_t listId = 0;
    int32_t scrollBarId = 0;
    // Pixels between the list and its bar when the layout keeps them apart.
    std::optional<int32_t> barGap = std::nullopt;
    // The skin that frames the pop-up and drags it (0: the dialog's own background).
    int32_t skinBitmap = 0;
    // A Close button (bitmap 189) that ends the pop-up with IDCANCEL (0: none).
    int32_t closeButtonId = 0;
};

// What a pop-up offers the list it shows: a click on an entry chooses that index.
class ItemChooser {
public:
    virtual ~ItemChooser() = default;
    virtual void ChooseIndex(int32_t index) = 0;
};

// A dialog that shows a thumbnail list with its skinned scroll bar and ends when an entry
// is chosen. A pop-up given an anchor opens at a point of the page that asked for it: over
// the anchor's top-left corner, or against its right or bottom edge when it would leave
// the screen, never at a negative place.
class CListPopupDlg : public CAppDialog, public ItemChooser {
public:
    CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor, const ListPopupParts& parts);

    // The entry chosen: -1 (or what the derived dialog set) until one is.
    int32_t GetChosenIndex() const { return chosenIndex_; }
    // Stores the index and ends the pop-up with IDOK.
    void ChooseIndex(int32_t index) override;

protected:
    // The list the pop-up shows: a child the derived dialog made for it.
    template <class List>
    List* AdoptList(List* list) {
        list_ = list;
        return list;
    }
    void SetChosenIndex(int32_t index) { chosenIndex_ = index; }
    // Puts the frame, the Close button, the list and its bar in place, starts the list's
    // loader, fills the list, shows its top and lays the pop-up out.
    bool OnInitDialog() override;
    // Fills the empty list, inside one update of it.
    virtual void FillList() = 0;
    // Every resize lays the pop-up out again (Layout).
    void OnSize(int32_t width, int32_t height) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<PixelRect> anchor_;
    CThumbListCtrl* list_ = nullptr;
    ListPopupParts parts_;
    int32_t chosenIndex_ = -1;
};

}  // namespace tarveny
