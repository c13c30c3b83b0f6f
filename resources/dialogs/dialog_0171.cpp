// The main menu page: the show folders on the left with their commands above, the shows of
// the chosen folder on the right with the sort choice below, "Create", "Manage online show"
// and "Options" along the bottom, with the Cancel of the online show manager's sign-in.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMainMenuControls[] = {
    {1199, ControlClass::Static, "", {183, 2, 133, 37}, kStyleCenterImage},
    {1863, ControlClass::Static, "", {340, 2, 80, 49}, kStyleNone},
    {1862, ControlClass::Static, "", {340, 2, 80, 49}, kStyleHidden},
    {1858, ControlClass::Button, "", {8, 26, 56, 17}, kStyleTabStop},
    {1905, ControlClass::Button, "", {66, 26, 56, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "", {124, 26, 56, 17}, kStyleTabStop},
    {1103, ControlClass::Static, "", {8, 54, 100, 194}, kStyleNotify},
    {1859, ControlClass::Static, "", {110, 54, 12, 194}, kStyleNone},
    {1179, ControlClass::Static, "", {130, 54, 348, 194}, kStyleNotify},
    {1184, ControlClass::Static, "", {480, 54, 12, 194}, kStyleNone},
    {1527, ControlClass::Static, "Sort by", {320, 254, 40, 10}, kStyleNotify},
    {1526, ControlClass::Static, "", {362, 253, 11, 11}, kStyleNotify},
    {1529, ControlClass::Static, "Title", {376, 254, 30, 10}, kStyleNotify},
    {1528, ControlClass::Static, "", {410, 253, 11, 11}, kStyleNotify},
    {1530, ControlClass::Static, "Date", {424, 254, 30, 10}, kStyleNotify},
    {1292, ControlClass::Static, "", {300, 275, 21, 20}, kStyleHidden},
    {1437, ControlClass::Button, "Cancel", {132, 290, 44, 16}, kStyleTabStop | kStyleHidden},
    {1097, ControlClass::Button, "Create", {8, 290, 56, 17}, kStyleTabStop},
    {1875, ControlClass::Button, "Manage online show", {70, 290, 56, 17}, kStyleTabStop},
    {1006, ControlClass::Button, "Exit", {132, 290, 56, 17}, kStyleTabStop | kStyleHidden},
    {1279, ControlClass::Button, "Alarm", {200, 290, 56, 17}, kStyleTabStop},
    {1009, ControlClass::Button, "Download more templates", {300, 290, 56, 17},
     kStyleTabStop | kStyleHidden},
    {1705, ControlClass::Button, "Download more cliparts", {368, 290, 56, 17},
     kStyleTabStop | kStyleHidden},
    {1942, ControlClass::Button, "Options", {436, 290, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMainMenuDialog = {171, 500, 316, "MS Sans Serif", 8, "",
                                        kMainMenuControls};

}  // namespace tarveny::dialogs
