// Page 10, the kind of video: Video CD, Super Video CD, the hidden DVD choice and AVI with
// its Setup, the television system, the animation mode, and the navigation buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Offers three separate choices, the disc or file type, the television system and the animation
// mode, each as small 11 by 11 marks with clickable texts beside them. The marks are statics, not
// radio buttons, so Windows neither draws a selection nor clears the other marks; the code behind
// the page has to do both. The texts carry the notify style as well, so a click on the words can
// count as a click on the mark. Nothing in the table says which marks belong together; that
// grouping has to be kept by number.
constexpr ControlTemplate kChooseCdTypeControls[] = {
    {1337, ControlClass::Static, "", {8, 2, 200, 37}, kStyleNone},
    {1441, ControlClass::Static, "What type of CD movie you want to make?", {20, 42, 300, 10}},
    {1442, ControlClass::Static, "", {30, 58, 11, 11}, kStyleNotify | kStyleTabStop},
    {1444, ControlClass::Static, "Video CD (medium quality)", {46, 58, 240, 10}, kStyleNotify},
    {1445, ControlClass::Static, "Playable on computer, VCD and DVD player", {46, 68, 240, 10},
     kStyleNotify},
    {1443, ControlClass::Static, "", {30, 84, 11, 11}, kStyleNotify | kStyleTabStop},
    {1446, ControlClass::Static, "Super Video CD (high quality)", {46, 84, 240, 10}, kStyleNotify},
    {1447, ControlClass::Static, "Playable on computer, most VCD player and DVD player",
     {46, 94, 240, 10}, kStyleNotify},
    {1467, ControlClass::Button, "", {30, 110, 11, 11}, kStyleCheckBox | kStyleHidden},
    {1468, ControlClass::Static, "DVD (best quality)", {46, 110, 240, 10}, kStyleHidden},
    {1469, ControlClass::Static, "Playable on computer and DVD player", {46, 120, 240, 10},
     kStyleHidden},
    {1476, ControlClass::Static, "", {30, 110, 11, 11}, kStyleNotify | kStyleTabStop},
    {1477, ControlClass::Static, "AVI", {46, 110, 240, 10}, kStyleNotify},
    {1478, ControlClass::Static, "Playable on computer", {46, 120, 240, 10}, kStyleNotify},
    {1479, ControlClass::Button, "Setup", {300, 110, 56, 17}, kStyleTabStop},
    {1471, ControlClass::Static, "What video system you want to make?", {20, 142, 300, 10}},
    {1472, ControlClass::Static, "", {30, 158, 11, 11}, kStyleNotify | kStyleTabStop},
    {1474, ControlClass::Static, "PAL (Europe, Australia)", {46, 158, 140, 10}, kStyleNotify},
    {1473, ControlClass::Static, "", {200, 158, 11, 11}, kStyleNotify | kStyleTabStop},
    {1475, ControlClass::Static, "NTSC (United States, Asia)", {216, 158, 150, 10}, kStyleNotify},
    {1606, ControlClass::Static, "Video options", {20, 182, 300, 10}},
    {1679, ControlClass::Static, "", {30, 198, 11, 11}, kStyleNotify | kStyleTabStop},
    {1607, ControlClass::Static,
     "Export with full animation (takes long on a slow computer to create)\nNeed at least P3 "
     "450 Mhz computer to get a good quality result using this setting",
     {46, 198, 420, 20}, kStyleNotify},
    {1681, ControlClass::Static, "", {30, 226, 11, 11}, kStyleNotify | kStyleTabStop},
    {1608, ControlClass::Static, "Export with reduced animation (takes quicker to create)",
     {46, 226, 420, 10}, kStyleNotify},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
};
}  // namespace

// The hidden DVD rows and the visible AVI rows use the same rectangles, at 110 and 120 from the
// top. Showing DVD without hiding 1476, 1477 and 1478 would draw one over the other. The types are
// 26 units apart (58, 84, 110), so a fourth one would start at 136 and run into the question at
// 142. Back and Next are visible from the start here, since no other buttons claim their places.
const DialogTemplate kChooseCdTypeDialog = {287, 500, 316, "MS Sans Serif", 8, "",
                                            kChooseCdTypeControls};

}  // namespace tarveny::dialogs
