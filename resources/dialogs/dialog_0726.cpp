// The new-show dialog: the show's name, the folder it goes into with the folder commands,
// theme or custom template, very high quality photos, OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Left edge of the right-hand column. The Delete button in the left column ends at 136 + 56 = 192,
// so 4 units separate the two columns; a smaller value here closes that gap.
constexpr int32_t kChoiceLeft = 196;
// Must stay clear of the check pictures: they are 11 units wide and end at 196 + 11 = 207, which
// leaves 3 units before the text. The 150-unit texts then end at 360, inside the width of 380.
constexpr int32_t kChoiceTextLeft = 210;
// Picture, label and description each have their own id and kStyleNotify, so a click on any of
// them is reported under a different id. Ids hold only within one dialog: 1181 is Delete here but
// Close in the colour pop-up.
constexpr ControlTemplate kNewShowControls[] = {
    {1876, ControlClass::Static, "1. Show name", {16, 24, 160, 10}, kStyleNone},
    {1877, ControlClass::Edit, "", {16, 38, 160, 13}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1878, ControlClass::Static, "2. Put show into\n    this folder", {16, 62, 160, 20},
     kStyleNone},
    {1880, ControlClass::Static, "", {16, 86, 146, 104}, kStyleNotify},
    {1881, ControlClass::Static, "", {164, 86, 12, 104}, kStyleNone},
    {1879, ControlClass::Button, "New", {16, 196, 56, 17}, kStyleTabStop},
    {1905, ControlClass::Button, "Ren", {76, 196, 56, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "Delete", {136, 196, 56, 17}, kStyleTabStop},
    {1917, ControlClass::Static, "3. Start with", {kChoiceLeft, 62, 150, 10}, kStyleNone},
    {1908, ControlClass::Static, "", {kChoiceLeft, 80, 11, 11}, kStyleNotify},
    {1910, ControlClass::Static, "Theme template", {kChoiceTextLeft, 81, 150, 10},
     kStyleNotify},
    {1912, ControlClass::Static,
     "Choose a ready-made template that automatically sets background animation, photo "
     "layout, frame, transitions, button and others",
     {kChoiceTextLeft, 93, 150, 44}, kStyleNotify},
    {1909, ControlClass::Static, "", {kChoiceLeft, 146, 11, 11}, kStyleNotify},
    {1911, ControlClass::Static, "Custom template", {kChoiceTextLeft, 147, 150, 10},
     kStyleNotify},
    {1913, ControlClass::Static,
     "Create your own template by choosing from our collection of background animations, "
     "photo frames and transitions, button and font styles",
     {kChoiceTextLeft, 159, 150, 44}, kStyleNotify},
    {2052, ControlClass::Static, "", {kChoiceLeft, 210, 11, 11}, kStyleNotify},
    {2053, ControlClass::Static, "Enable very high quality photo",
     {kChoiceTextLeft, 211, 150, 10}, kStyleNotify},
    {1, ControlClass::Button, "OK", {250, 236, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {312, 236, 56, 17}, kStyleTabStop},
};
}  // namespace

// At base units 6 by 13 the client area is 570 by 426 pixels. OK and Cancel end at 236 + 17 = 253,
// so 9 units remain below them.
const DialogTemplate kNewShowDialog = {726, 380, 262, "MS Sans Serif", 8, "Creating a new show",
                                       kNewShowControls};

}  // namespace tarveny::dialogs
