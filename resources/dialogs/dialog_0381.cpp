// The web export: the target folder with Browse, the file name, the compression note with
// its "Here" button, OK and Cancel, and the Cancel, progress bar and Help of an export.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMakeHtmlControls[] = {
    {1589, ControlClass::Static, "Target folder", {14, 30, 70, 10}},
    {1590, ControlClass::Edit, "", {16, 42, 206, 12}, kStyleReadOnly | kStyleAutoHorizontalScroll},
    {1593, ControlClass::Button, "Browse", {232, 40, 56, 16}, kStyleTabStop},
    {1591, ControlClass::Static, "File name", {14, 62, 70, 10}},
    {1592, ControlClass::Edit, "", {16, 74, 206, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1671, ControlClass::Static,
     "In order to reduce the size of your show, by default Tarveny will compress your show "
     "photos, truncates and compress your MP3 music\nSmaller show will use less of your online "
     "space and load faster when viewed",
     {14, 96, 274, 46}},
    {1641, ControlClass::Static, "To modify this behavior click", {14, 150, 136, 10},
     kStyleLeftNoWordWrap},
    {1637, ControlClass::Button, "Here", {152, 147, 56, 16}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {90, 172, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {156, 172, 56, 17}, kStyleTabStop},
    {1437, ControlClass::Button, "Cancel", {232, 194, 56, 16}, kStyleHidden | kStyleTabStop},
    {1325, ControlClass::Static, "", {14, 197, 210, 10}},
    {1532, ControlClass::Button, "Help", {232, 6, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMakeHtmlDialog = {381, 302, 218, "MS Sans Serif", 8, "Make HTML files",
                                        kMakeHtmlControls};

}  // namespace tarveny::dialogs
