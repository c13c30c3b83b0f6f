// The About box of the window menu: the program's name, a second line and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kSysMenuAboutControls[] = {
    {1001, ControlClass::Static, "Tarveny Version 1.0", {40, 36, 160, 10}, kStyleLeftNoWordWrap},
    {1002, ControlClass::Static, "Turns your photos into animated shows.", {40, 52, 160, 10},
     kStyleLeftNoWordWrap},
    {1, ControlClass::Button, "Close", {92, 78, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kSysMenuAboutDialog = {100, 240, 104, "MS Sans Serif", 8,
                                            "About Tarveny", kSysMenuAboutControls};

}  // namespace tarveny::dialogs
