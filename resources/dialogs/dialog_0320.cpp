// The choices of a picture list: the pick list with its scroll bar; no buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kItemPickerControls[] = {
    {1413, ControlClass::Static, "", {4, 4, 304, 182}, kStyleTabStop},
    {1414, ControlClass::Static, "", {312, 4, 12, 182}},
};
}  // namespace

const DialogTemplate kItemPickerDialog = {320, 330, 190, "MS Sans Serif", 8, "", kItemPickerControls};

}  // namespace tarveny::dialogs
