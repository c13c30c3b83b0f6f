// The text pop-up that opens next to a point on the screen.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kTextPopupControls[] = {
    {1, ControlClass::Button, "OK", {17, 74, 56, 16}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {87, 74, 56, 16}, kStyleTabStop},
    {1412, ControlClass::Edit, "", {6, 18, 149, 50},
     kStyleMultiLine | kStyleWantReturn | kStyleVerticalScroll | kStyleTabStop},
};
}  // namespace

const DialogTemplate kTextPopupDialog = {318, 161, 97, "MS Sans Serif", 8, "", kTextPopupControls};

}  // namespace tarveny::dialogs
