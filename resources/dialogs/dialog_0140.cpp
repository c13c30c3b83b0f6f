// The template preview: the movie, Play and Stop, a frame number and a label to go to, and
// Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Both jump buttons read "Go", so only the id separates them: 1238 belongs to the frame number in
// 1120, 1181 to the label name in 1237. Id 1181 has other meanings in other dialogs, such as "Back
// to menu" on the player page. Close uses id 1, the standard IDOK.
constexpr ControlTemplate kPreviewTemplateControls[] = {
    {1070, ControlClass::Custom, "", {10, 24, 366, 275}, kStyleNone, "ShockwaveFlash"},
    {1122, ControlClass::Button, "Play", {10, 306, 50, 14}, kStyleTabStop},
    {1242, ControlClass::Button, "Stop", {64, 306, 50, 14}, kStyleTabStop},
    {1239, ControlClass::Static, "Goto Frame", {120, 309, 46, 10}, kStyleLeftNoWordWrap},
    {1120, ControlClass::Edit, "0", {166, 306, 30, 14}, kStyleTabStop},
    {1238, ControlClass::Button, "Go", {200, 306, 20, 14}, kStyleTabStop},
    {1240, ControlClass::Static, "Goto Label", {230, 309, 40, 10}, kStyleNone},
    {1237, ControlClass::Edit, "", {272, 306, 60, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1181, ControlClass::Button, "Go", {336, 306, 20, 14}, kStyleTabStop},
    {1, ControlClass::Button, "Close", {326, 326, 50, 14}, kStyleTabStop},
};
}  // namespace

// The width is the movie's 366 plus a margin of 10 on both sides.
const DialogTemplate kPreviewTemplateDialog = {140, 386, 346, "MS Sans Serif", 8,
                                               "Preview Template", kPreviewTemplateControls};

}  // namespace tarveny::dialogs
