// The welcome box: the start-up movie, "Do not show again next time", the tutorial and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kWelcomeControls[] = {
    {1773, ControlClass::Custom, "", {20, 34, 300, 180}, kStyleNone, "ShockwaveFlash"},
    {1945, ControlClass::Static, "", {20, 226, 11, 11}, kStyleNotify},
    {1946, ControlClass::Static, "Do not show again next time", {36, 227, 150, 10},
     kStyleNotify},
    {1772, ControlClass::Button, "View tutorial", {196, 222, 56, 17}, kStyleTabStop},
    {1, ControlClass::Button, "Close", {262, 222, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kWelcomeDialog = {653, 340, 250, "MS Sans Serif", 8, "Welcome to Tarveny",
                                       kWelcomeControls};

}  // namespace tarveny::dialogs
