// The appearance editor: the preview on the left, and on the right the rows of background,
// layout, button set, photo frame, caption colour and default font, each a label, a choice
// label and a colour button where the row has a colour.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kEditAppearanceControls[] = {
    {1799, ControlClass::Custom, "", {10, 10, 270, 170}, kStyleNone, "ShockwaveFlash"},
    {1798, ControlClass::Static, "Background", {300, 11, 60, 10}, kStyleLeftNoWordWrap},
    {1837, ControlClass::Static, "", {362, 8, 78, 14}, kStyleNotify | kStyleTabStop},
    {1808, ControlClass::Static, "", {444, 9, 20, 12}, kStyleNotify | kStyleTabStop},
    {1892, ControlClass::Static, "", {444, 9, 20, 12}, kStyleNotify | kStyleTabStop},
    {1843, ControlClass::Static, "", {362, 26, 78, 14}, kStyleNotify | kStyleTabStop},
    {1800, ControlClass::Static, "Layout", {300, 47, 60, 10}, kStyleLeftNoWordWrap},
    {1835, ControlClass::Static, "", {362, 44, 78, 14}, kStyleNotify | kStyleTabStop},
    {1805, ControlClass::Static, "Button set", {300, 65, 60, 10}, kStyleLeftNoWordWrap},
    {1807, ControlClass::Static, "", {362, 62, 78, 14}, kStyleNotify | kStyleTabStop},
    {1889, ControlClass::Static, "", {444, 63, 20, 12}, kStyleNotify | kStyleTabStop},
    {1831, ControlClass::Static, "Photo frame", {300, 83, 60, 10}, kStyleLeftNoWordWrap},
    {1832, ControlClass::Static, "", {362, 80, 78, 14}, kStyleNotify | kStyleTabStop},
    {1888, ControlClass::Static, "", {444, 81, 20, 12}, kStyleNotify | kStyleTabStop},
    {1838, ControlClass::Static, "Caption color", {300, 101, 60, 10}, kStyleLeftNoWordWrap},
    {1839, ControlClass::Static, "", {362, 99, 20, 12}, kStyleNotify | kStyleTabStop},
    {1897, ControlClass::Static, "Default font", {300, 119, 60, 10}, kStyleLeftNoWordWrap},
    {1898, ControlClass::Static, "", {362, 116, 78, 14}, kStyleNotify | kStyleTabStop},
    {1806, ControlClass::Button, "More", {362, 136, 40, 14}, kStyleTabStop | kStyleHidden},
};
}  // namespace

const DialogTemplate kEditAppearanceDialog = {666, 470, 205, "MS Sans Serif", 8, "",
                                              kEditAppearanceControls};

}  // namespace tarveny::dialogs
