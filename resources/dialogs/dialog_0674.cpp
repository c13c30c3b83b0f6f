// The credit style editor: the preview, "Play" under it, and on the right the style label with
// the text colour.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kCreditStyleControls[] = {
    {1822, ControlClass::Custom, "", {10, 10, 300, 160}, kStyleNone, "ShockwaveFlash"},
    {1851, ControlClass::Button, "Play", {10, 180, 40, 17}, kStyleTabStop},
    {1847, ControlClass::Static, "Credit style", {330, 10, 80, 10}, kStyleLeftNoWordWrap},
    {1848, ControlClass::Static, "", {330, 24, 90, 14}, kStyleNotify | kStyleTabStop},
    {1895, ControlClass::Static, "Text color", {330, 47, 50, 10}, kStyleLeftNoWordWrap},
    {1896, ControlClass::Static, "", {382, 45, 20, 12}, kStyleNotify | kStyleTabStop},
};
}  // namespace

const DialogTemplate kCreditStyleDialog = {674, 430, 205, "MS Sans Serif", 8, "", kCreditStyleControls};

}  // namespace tarveny::dialogs
