// The entries of a package: a grid with its scroll bar, and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kClipartPackageControls[] = {
    {1619, ControlClass::Static, "", {8, 24, 242, 174}, kStyleTabStop},
    {1620, ControlClass::Static, "", {252, 24, 12, 174}},
    {1621, ControlClass::Button, "Close", {108, 204, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kClipartPackageDialog = {389, 272, 227, "MS Sans Serif", 8, "", kClipartPackageControls};

}  // namespace tarveny::dialogs
