#pragma once

#include "ui/lists/show_list_ctrl.h"

namespace tarveny {

// The shows of a disc on the CD page (DiscPageServices): framed when selected, no open or
// delete zones, no tips and no show drag; a double click adds the show or tells the page.
class CDiscShowListCtrl : public CShowListCtrl {
public:
    CDiscShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent = nullptr);

protected:
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;

private:
    // The loaded show whose cell (with its gap) holds the point, or -1.
    int32_t LoadedShowAt(PixelPoint point) const;

    bool addOnDoubleClick_;
};

}  // namespace tarveny
