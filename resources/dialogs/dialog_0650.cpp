// The one-time tip: a picture and the "do not show up again" check box.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kTipControls[] = {
    {1, ControlClass::Button, "Close", {277, 210, 56, 16}, kStyleTabStop},
    {1770, ControlClass::Static, "", {8, 20, 325, 170}, kStyleFrame},
    {1769, ControlClass::Static, "", {10, 196, 11, 10}, kStyleNotify | kStyleTabStop},
    {1771, ControlClass::Static, "Do not show up again next time", {26, 196, 180, 10},
     kStyleNotify},
};
}  // namespace

const DialogTemplate kTipDialog = {650, 341, 234, "MS Sans Serif", 8, "", kTipControls};

}  // namespace tarveny::dialogs
