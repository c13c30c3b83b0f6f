// The colour pop-up: the palette grid and a Close button.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kColorPopupControls[] = {
    {1887, ControlClass::Static, "", {8, 16, 134, 56}, kStyleNotify},
    {1181, ControlClass::Button, "Close", {49, 73, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kColorPopupDialog = {729, 153, 93, "MS Sans Serif", 8, "",
                                          kColorPopupControls};

}  // namespace tarveny::dialogs
