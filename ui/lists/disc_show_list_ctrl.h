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
    // A show's cell with its gap, for clicks and double clicks alike.
    PixelRect ClickArea(int32_t index, bool doubleClick) const override;
    bool OpenShow(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;
    bool HasCardButtons() const override { return false; }

private:
    bool addOnDoubleClick_;
};

}  // namespace tarveny
