// The face library: the faces with their scroll bar, Choose and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kFacePickerControls[] = {
    {1283, ControlClass::Static, "", {10, 30, 346, 240}, kStyleTabStop},
    {1, ControlClass::Button, "Choose", {124, 282, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {196, 282, 56, 17}, kStyleTabStop},
    {1284, ControlClass::Static, "", {362, 30, 12, 240}},
};
}  // namespace

const DialogTemplate kFacePickerDialog = {275, 384, 307, "MS Sans Serif", 8, "Select face from library",
                                          kFacePickerControls};

}  // namespace tarveny::dialogs
