// The intro style editor: the preview, "Play" under it, and on the right the style label with
// the text colour.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kEditIntroControls[] = {
    {1814, ControlClass::Custom, "", {10, 10, 300, 160}, kStyleNone, "ShockwaveFlash"},
    {1850, ControlClass::Button, "Play", {10, 180, 40, 17}, kStyleTabStop},
    {1845, ControlClass::Static, "Intro style", {330, 10, 80, 10}, kStyleLeftNoWordWrap},
    {1846, ControlClass::Static, "", {330, 24, 90, 14}, kStyleNotify | kStyleTabStop},
    {1893, ControlClass::Static, "Text color", {330, 47, 50, 10}, kStyleLeftNoWordWrap},
    {1894, ControlClass::Static, "", {382, 45, 20, 12}, kStyleNotify | kStyleTabStop},
};
}  // namespace

const DialogTemplate kEditIntroDialog = {669, 430, 205, "MS Sans Serif", 8, "", kEditIntroControls};

}  // namespace tarveny::dialogs
