// The collect-photos page: the banner, the photo counter with "Add photos", the side and
// navigation buttons and the progress bar.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kCollectPhotosControls[] = {
    {1324, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1320, ControlClass::Static, "Number of photos: 0", {20, 50, 200, 12}, kStyleNone},
    {1294, ControlClass::Button, "Add photos", {20, 70, 56, 17}, kStyleTabStop},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {158, 276, 56, 17}, kStyleTabStop},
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

const DialogTemplate kCollectPhotosDialog = {277, 500, 316, "MS Sans Serif", 8, "",
                                             kCollectPhotosControls};

}  // namespace tarveny::dialogs
