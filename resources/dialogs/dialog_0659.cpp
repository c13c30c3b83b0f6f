// The customise page: the banner, "Change show type" and Help at the top, the tab control
// of the four editors, the side and navigation buttons and the progress bar.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Describes a 500 by 316 page as a control table and its template. Two sets of bottom buttons
// share the same strip: Back (300 to 356) overlaps 1430 (282 to 338), and Next (362 to 418)
// overlaps Save (370 to 426). Back and Next therefore start hidden, and code that shows them has
// to hide the buttons they cover. "Download more" also starts hidden, because it lies over the top
// of the tab area 1794.
constexpr ControlTemplate kCustomizeTemplateControls[] = {
    {1797, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {2120, ControlClass::Static, "Change show type", {300, 8, 76, 10}, kStyleNotify | kStyleRight},
    {1794, ControlClass::Static, "", {8, 38, 484, 232}, kStyleTabStop},
    {1181, ControlClass::Button, "Download more", {380, 38, 56, 17}, kStyleTabStop | kStyleHidden},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1796, ControlClass::Button, "Customize template", {158, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {220, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {282, 276, 56, 17},
     kStyleTabStop},
    {1864, ControlClass::Static, "", {344, 250, 21, 20}, kStyleHidden},
    {1129, ControlClass::Button, "Save", {370, 276, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
};
}  // namespace

// The tab area ends at 38 + 232 = 270, 6 units above the button row at 276.
const DialogTemplate kCustomizeTemplateDialog = {659, 500, 316, "MS Sans Serif", 8, "",
                                                 kCustomizeTemplateControls};

}  // namespace tarveny::dialogs
