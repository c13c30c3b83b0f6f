// The show-type page: theme or custom template, each a picture check with its label, the
// side and navigation buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Describes a 500 by 316 page as a control table and its template. Each choice is an 11 by 11
// picture with its label 16 units right and 1 down, and the second pair repeats the first 60 units
// lower. Picture and label both carry the notify style, so a click on either can be reported. The
// hidden 1866 spans 20 to 480 across and 20 to 240 down, an area that contains both choices.
constexpr ControlTemplate kShowTypeControls[] = {
    {1866, ControlClass::Static, "", {20, 20, 460, 220}, kStyleHidden},
    {1826, ControlClass::Static, "", {30, 30, 80, 54}, kStyleNone},
    {1827, ControlClass::Static, "", {130, 60, 11, 11}, kStyleNotify},
    {1829, ControlClass::Static, "Theme template", {146, 61, 200, 10}, kStyleNotify},
    {1828, ControlClass::Static, "", {130, 120, 11, 11}, kStyleNotify},
    {1830, ControlClass::Static, "Custom template", {146, 121, 200, 10}, kStyleNotify},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {158, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {220, 276, 56, 17},
     kStyleTabStop},
    {1864, ControlClass::Static, "", {282, 250, 21, 20}, kStyleHidden},
    {1129, ControlClass::Button, "Save", {308, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {8, 256, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
};
}  // namespace

const DialogTemplate kShowTypeDialog = {676, 500, 316, "MS Sans Serif", 8, "",
                                        kShowTypeControls};

}  // namespace tarveny::dialogs
