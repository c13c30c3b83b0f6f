// The error report after a crash: what happened, the error location to send, and where the
// crash log is.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kErrorReportControls[] = {
    {1916, ControlClass::Static, "Tarveny has encountered an error. ", {10, 8, 207, 10}, kStyleNone},
    {1917, ControlClass::Static, "Error location", {10, 24, 207, 10}, kStyleNone},
    {1914, ControlClass::Edit, "", {10, 36, 207, 22}, kStyleMultiLine | kStyleTabStop},
    {1915, ControlClass::Static, "", {10, 64, 207, 34}, kStyleNone},
    {1, ControlClass::Button, "Close", {86, 104, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kErrorReportDialog = {735, 227, 127, "MS Sans Serif", 8, "Tarveny error report",
                                           kErrorReportControls};

}  // namespace tarveny::dialogs
