// The text-entry box: a prompt and one edit field.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kTextEntryControls[] = {
    {1, ControlClass::Button, "OK", {70, 68, 56, 16}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {136, 68, 56, 16}, kStyleTabStop},
    {1167, ControlClass::Static, "", {10, 18, 242, 12}},
    {1166, ControlClass::Edit, "", {12, 34, 238, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
};
}  // namespace

const DialogTemplate kTextEntryDialog = {170, 262, 93, "Comic Sans MS", 9, "", kTextEntryControls};

}  // namespace tarveny::dialogs
