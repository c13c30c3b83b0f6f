// The wallpaper page: the banner, the photo strip with its scroll bar, the preview of the
// still, the three positions and the buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Describes a 500 by 316 page as constant data: a table of controls and the template that refers
// to it. 1390, 1503 and 1596 have the same rectangle (256, 40, 236, 176), and the last two start
// hidden, so a change to the preview area must be made in all three rows. Each position is an 11
// by 11 picture with its label 14 units to the right, as in 300 and 314; both carry the notify
// style, so a click on either can be reported to the dialog.
constexpr ControlTemplate kMakeWallpaperControls[] = {
    {1595, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1450, ControlClass::Static, "", {8, 40, 220, 200}, kStyleTabStop},
    {1581, ControlClass::Static, "", {230, 40, 12, 200}, kStyleNone},
    {1390, ControlClass::Static, "", {256, 40, 236, 176}, kStyleNone},
    {1503, ControlClass::Static, "", {256, 40, 236, 176}, kStyleHidden},
    {1596, ControlClass::Custom, "", {256, 40, 236, 176}, kStyleHidden},
    {1603, ControlClass::Static, "Position", {256, 226, 40, 10}, kStyleNone},
    {1684, ControlClass::Static, "", {300, 225, 11, 11}, kStyleNotify | kStyleTabStop},
    {1597, ControlClass::Static, "Stretched", {314, 226, 44, 10}, kStyleNotify},
    {1685, ControlClass::Static, "", {362, 225, 11, 11}, kStyleNotify | kStyleTabStop},
    {1599, ControlClass::Static, "Tiled", {376, 226, 36, 10}, kStyleNotify},
    {1686, ControlClass::Static, "", {416, 225, 11, 11}, kStyleNotify | kStyleTabStop},
    {1602, ControlClass::Static, "Centered", {430, 226, 50, 10}, kStyleNotify},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop},
    {1091, ControlClass::Button, "Set as wallpaper", {362, 276, 56, 17}, kStyleTabStop},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
};
}  // namespace

// The right-hand column ends at 436 + 56 = 492, as does the preview at 256 + 236, which leaves 8
// units of the 500.
const DialogTemplate kMakeWallpaperDialog = {382, 500, 316, "MS Sans Serif", 8, "",
                                             kMakeWallpaperControls};

}  // namespace tarveny::dialogs
