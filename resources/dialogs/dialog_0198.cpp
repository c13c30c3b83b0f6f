// Page 8, the CD page: the shows of a folder on the left, the shows of the disc on the
// right with their scroll bars, the buttons between them, the disc title and folder, the
// space used, and while shows are prepared their progress and Abort.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kBurnToCdControls[] = {
    {1223, ControlClass::Static, "", {8, 2, 200, 37}, kStyleNone},
    {1226, ControlClass::Static, "Title", {12, 48, 26, 10}},
    {1227, ControlClass::Edit, "", {40, 46, 150, 13}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1861, ControlClass::Static, "", {8, 66, 150, 14}, kStyleNotify | kStyleTabStop},
    {1214, ControlClass::Static, "", {8, 84, 160, 196}, kStyleNotify},
    {1216, ControlClass::Static, "", {170, 84, 12, 196}, kStyleNone},
    {1218, ControlClass::Button, "Add >>", {192, 100, 62, 17}, kStyleTabStop},
    {1219, ControlClass::Button, "Add all >>", {192, 122, 62, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "<< Remove", {192, 152, 62, 17}, kStyleTabStop},
    {1220, ControlClass::Button, "<< Remove All", {192, 174, 62, 17}, kStyleTabStop},
    {1224, ControlClass::Static, "", {192, 200, 40, 40}, kStyleNone},
    {1225, ControlClass::Static, "", {264, 66, 12, 12}, kStyleNone},
    {2035, ControlClass::Static, "", {264, 66, 12, 12}, kStyleHidden},
    {1236, ControlClass::Static, "CD ussage:", {280, 67, 196, 10}},
    {1215, ControlClass::Static, "", {264, 84, 214, 196}, kStyleNotify},
    {1217, ControlClass::Static, "", {480, 84, 12, 196}, kStyleNone},
    {1092, ControlClass::Button, "Back", {8, 290, 56, 17}, kStyleTabStop},
    {1221, ControlClass::Button, "Make CD Now", {70, 290, 70, 17}, kStyleTabStop},
    {1234, ControlClass::Static, "Preparing CD show progress:", {150, 282, 220, 10}, kStyleHidden},
    {1325, ControlClass::Static, "", {150, 294, 220, 10}, kStyleNone},
    {1235, ControlClass::Button, "Abort", {376, 290, 54, 17}, kStyleHidden | kStyleTabStop},
    {1185, ControlClass::Button, "Back to menu", {436, 290, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kBurnToCdDialog = {198, 500, 316, "Comic Sans MS", 9, "", kBurnToCdControls};

}  // namespace tarveny::dialogs
