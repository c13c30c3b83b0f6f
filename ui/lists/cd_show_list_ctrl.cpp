/*
 * Sets up Qt's own auto-scroll for the disc show list, with kAutoScrollZone as the margin.
 */
#include "ui/lists/cd_show_list_ctrl.h"

namespace tarveny {

CCdShowListCtrl::CCdShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent)
    : CDiscShowListCtrl(owner, addOnDoubleClick, reorder, parent) {
    setAutoScroll(true);
    setAutoScrollMargin(kAutoScrollZone);
}

}  // namespace tarveny
