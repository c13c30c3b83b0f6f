// The main window: the page container over the banner strip.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMainWindowControls[] = {
    {1323, ControlClass::Custom, "", {12, 298, 500, 40}, kStyleNone, "Shell.Explorer"},
    {1000, ControlClass::Custom, "", {10, 24, 503, 318}, kStyleNone, "SysTabControl32"},
};
}  // namespace

const DialogTemplate kMainWindowDialog = {102, 523, 351, "MS Sans Serif", 8, "Tarveny",
                                          kMainWindowControls};

}  // namespace tarveny::dialogs
