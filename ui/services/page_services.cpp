/*
 * Maps menu order to catalogue ids in runs: 7 gives 8, 8 gives 10, 19 gives the skipped 9, 20
 * gives 21.
 */
#include "ui/services/page_services.h"

namespace tarveny {

int32_t CatalogueIdOfEffectMenu(int32_t menuId) {
    if (menuId >= 1 && menuId <= 7) {
        return menuId + 1;
    }
    if (menuId >= 8 && menuId <= 18) {
        return menuId + 2;
    }
    if (menuId == 19) {
        return 9;
    }
    if (menuId >= 20 && menuId <= 23) {
        return menuId + 1;
    }
    return -1;
}

}  // namespace tarveny
