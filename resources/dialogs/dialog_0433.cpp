// The photo-effects page: the banner, the photo strip with its scroll bar over the photo
// view, the effect label over the preview with Undo, Redo and Restore beside it, "Apply
// effect" and "Apply all" under the effect's sliders, the side and navigation buttons and
// the progress bar.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kPhotoEffectsControls[] = {
    {1753, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1450, ControlClass::Static, "", {8, 42, 300, 46}, kStyleNone},
    {1581, ControlClass::Static, "", {8, 90, 300, 8}},
    {1716, ControlClass::Static, "", {8, 104, 300, 140}},
    {1724, ControlClass::Static, "Mozaik", {324, 42, 104, 14}, kStyleNotify},
    {1717, ControlClass::Static, "Preview", {324, 60, 104, 104}},
    {1726, ControlClass::Button, "Apply effect", {324, 214, 56, 17}, kStyleTabStop},
    {2024, ControlClass::Button, "Apply all", {324, 234, 56, 17}, kStyleTabStop},
    {1727, ControlClass::Button, "Undo", {436, 60, 56, 17}, kStyleTabStop},
    {1728, ControlClass::Button, "Redo", {436, 80, 56, 17}, kStyleTabStop},
    {1729, ControlClass::Button, "Restore", {436, 100, 56, 17}, kStyleTabStop},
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

const DialogTemplate kPhotoEffectsDialog = {433, 500, 316, "MS Sans Serif", 8, "",
                                            kPhotoEffectsControls};

}  // namespace tarveny::dialogs
