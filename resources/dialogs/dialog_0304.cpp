// The print page: the banner, the photo strip with its scroll bar, the page preview, the
// copies, decorations, layout and page row, and the buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Arranges the print page in three columns, the photo strip up to 168, its scroll bar up to 182
// and the page preview from 190 to 490, with two rows of print settings below the preview. "1",
// "Page: 1" and "Printed: 0 pages" are starting texts that the page's code has to keep up to date.
// The copies edit has no automatic scroll style, so a Win32 edit accepts just what fits its 30
// units.
constexpr ControlTemplate kChoosePrintingControls[] = {
    {1395, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1391, ControlClass::Static, "", {8, 40, 160, 180}, kStyleTabStop},
    {1392, ControlClass::Static, "", {170, 40, 12, 180}, kStyleNone},
    {1503, ControlClass::Static, "", {190, 40, 300, 180}, kStyleNone},
    {1746, ControlClass::Static, "Copy", {190, 230, 22, 10}, kStyleNone},
    {1747, ControlClass::Edit, "1", {214, 228, 30, 12}, kStyleTabStop},
    {1750, ControlClass::Static, "", {250, 229, 11, 11}, kStyleNotify | kStyleTabStop},
    {1751, ControlClass::Static, "Print decoration", {264, 230, 64, 10}, kStyleNotify},
    {1748, ControlClass::Button, "Printer settings", {332, 226, 56, 17}, kStyleTabStop},
    {1740, ControlClass::Static, "Layout", {190, 250, 30, 10}, kStyleNone},
    {1741, ControlClass::Static, "", {222, 248, 70, 14}, kStyleNotify},
    {1743, ControlClass::Static, "Page: 1", {300, 250, 34, 10}, kStyleNone},
    {1744, ControlClass::Button, "<", {336, 248, 20, 14}, kStyleTabStop},
    {1745, ControlClass::Button, ">", {358, 248, 20, 14}, kStyleTabStop},
    {1574, ControlClass::Static, "Printed: 0 pages", {384, 250, 80, 10}, kStyleNone},
    {1396, ControlClass::Button, "Print All", {8, 226, 56, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "Clear all", {70, 226, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop},
    {1091, ControlClass::Button, "Print", {362, 276, 56, 17}, kStyleTabStop},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
};
}  // namespace

// The number 1091, "Next" on other pages, is "Print" here, so shared handling of Next must not
// treat it as a page change on this one.
const DialogTemplate kChoosePrintingDialog = {304, 500, 316, "MS Sans Serif", 8, "",
                                              kChoosePrintingControls};

}  // namespace tarveny::dialogs
