// The package picker: a grid of packages with its scroll bar, and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kPickerControls[] = {
    {1833, ControlClass::Static, "", {8, 24, 248, 196}, kStyleTabStop},
    {1834, ControlClass::Static, "", {258, 24, 12, 196}},
    {1181, ControlClass::Button, "Close", {111, 226, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kPickerDialog = {677, 278, 250, "MS Sans Serif", 8, "", kPickerControls};

}  // namespace tarveny::dialogs
