// The confirmation box: a question with Yes, No and Cancel, or a notice with one button,
// and the "do not warn me again" check box.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kConfirmControls[] = {
    {1, ControlClass::Button, "Yes", {62, 124, 56, 16}, kStyleTabStop},
    {1697, ControlClass::Button, "No", {122, 124, 56, 16}, kStyleTabStop},
    {1200, ControlClass::Static, "", {8, 18, 290, 82}, kStyleFrame},
    {1696, ControlClass::Button, "Cancel", {182, 124, 56, 16}, kStyleTabStop},
    {1757, ControlClass::Static, "Do not warn me again next time", {26, 104, 200, 10},
     kStyleNotify},
    {1758, ControlClass::Static, "", {12, 104, 11, 9}, kStyleNotify | kStyleTabStop},
};
}  // namespace

const DialogTemplate kConfirmDialog = {165, 306, 149, "Comic Sans MS", 9, "", kConfirmControls};

}  // namespace tarveny::dialogs
