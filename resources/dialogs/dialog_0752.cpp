// The photo chooser: the folder tree with its two scroll bars on the left, the photos of
// the browsed folder with a scroll bar on the right, the folder label, the counter, and
// "Add photos" and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kSelectPhotosControls[] = {
    {1971, ControlClass::Static, "Browsing: ", {10, 22, 400, 12}, kStyleNone},
    {1966, ControlClass::Static, "", {10, 38, 130, 190}, kStyleTabStop},
    {1967, ControlClass::Static, "", {144, 38, 12, 190}},
    {1970, ControlClass::Static, "", {10, 232, 130, 11}},
    {1968, ControlClass::Static, "", {162, 38, 230, 205}, kStyleTabStop},
    {1969, ControlClass::Static, "", {396, 38, 12, 205}},
    {1, ControlClass::Button, "Add photos", {150, 255, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {214, 255, 56, 17}, kStyleTabStop},
    {1972, ControlClass::Static, "Selected photos 0", {310, 258, 100, 12}, kStyleNone},
};
}  // namespace

const DialogTemplate kSelectPhotosDialog = {
    752, 420, 280, "MS Sans Serif", 8,
    "Select photos for your show (Hold Ctrl button to select multiple photos)",
    kSelectPhotosControls};

}  // namespace tarveny::dialogs
