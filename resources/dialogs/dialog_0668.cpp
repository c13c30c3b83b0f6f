// The transition editor: the photo strip with its scroll bar on the left, the preview, and
// under it "Play", the photo's transition, "Apply to all photos" and the random check.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kEditTransitionControls[] = {
    {1809, ControlClass::Static, "", {6, 8, 70, 170}, kStyleTabStop},
    {1810, ControlClass::Static, "", {78, 8, 8, 170}},
    {1813, ControlClass::Custom, "", {100, 10, 250, 150}, kStyleNone, "ShockwaveFlash"},
    {1849, ControlClass::Button, "Play", {100, 176, 40, 17}, kStyleTabStop},
    {1811, ControlClass::Static, "Photo transition", {158, 179, 76, 10}, kStyleLeftNoWordWrap},
    {1812, ControlClass::Static, "", {236, 177, 80, 14}, kStyleNotify | kStyleTabStop},
    {1919, ControlClass::Button, "Apply to all photos", {322, 176, 56, 17}, kStyleTabStop},
    {2021, ControlClass::Static, "", {100, 196, 10, 10}, kStyleNotify | kStyleTabStop},
    {2022, ControlClass::Static, "Randomize transition for all photos", {114, 197, 150, 10},
     kStyleNotify | kStyleLeftNoWordWrap},
};
}  // namespace

const DialogTemplate kEditTransitionDialog = {668, 470, 210, "MS Sans Serif", 8, "",
                                              kEditTransitionControls};

}  // namespace tarveny::dialogs
