#pragma once

#include "ui/lists/disc_show_list_ctrl.h"

namespace tarveny {

// The CD page's show lists: the disc show list whose reorder drag scrolls the list while
// the pointer stays in its top or bottom 20 pixels (15 pixels every 100 ms).
class CCdShowListCtrl : public CDiscShowListCtrl {
public:
    static constexpr int32_t kAutoScrollZone = 20;

    CCdShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent = nullptr);
};

}  // namespace tarveny
