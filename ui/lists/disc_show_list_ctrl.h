#pragma once

#include "ui/lists/show_list_ctrl.h"

namespace tarveny {

class DiscPageServices;

// The shows of a disc on the CD page (DiscPageServices): framed when selected, no open or
// delete buttons, no tips and no show drag; a double click (or Enter) adds the show or
// tells the page, and Delete in the list that removes on a double click removes it.
class CDiscShowListCtrl : public CShowListCtrl {
public:
    CDiscShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent = nullptr);

protected:
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;
    bool OnEnterKey(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;
    bool HasCardButtons() const override { return false; }

private:
    // The loaded show whose cell (with its gap) holds the point, or -1.
    int32_t LoadedShowAt(PixelPoint point) const;
    // Selects the show alone and tells the page, as a double click does.
    void ChooseShow(int32_t index);
    DiscPageServices* Page() const;

    bool addOnDoubleClick_;
};

}  // namespace tarveny
