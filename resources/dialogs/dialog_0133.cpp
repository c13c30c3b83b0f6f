// The create-and-share page: the show's title and credits, the seconds per photo with the
// auto-advance check, the music label with its menu and preview, the side and navigation
// buttons, and the download's progress bar and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Labels sit 2 units below the top of their edit so that the texts line up: 44 against 42, 64
// against 62, 84 against 82. The auto-advance check is an 11 by 11 static, not a check box button;
// a Windows static reports clicks only with the notify style, so both it and its caption carry
// that style. The hint about 100 letters is plain text and sets no limit on the edit. From 1865
// down, the rows repeat the ids and rectangles of the template choice page, except that Save is
// 1131 here and 1129 there, so a handler can tell the two apart.
constexpr ControlTemplate kCreateShowControls[] = {
    {1082, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1349, ControlClass::Static, "Show title", {20, 44, 90, 10}, kStyleNone},
    {1177, ControlClass::Edit, "", {110, 42, 250, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1352, ControlClass::Static, "Up to 100 letters; long titles are drawn smaller", {366, 40, 126, 18},
     kStyleNone},
    {1509, ControlClass::Static, "Directed by", {20, 64, 90, 10}, kStyleNone},
    {1508, ControlClass::Edit, "", {110, 62, 250, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1511, ControlClass::Static, "Starring", {20, 84, 90, 10}, kStyleNone},
    {1510, ControlClass::Edit, "", {110, 82, 250, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1310, ControlClass::Static, "", {20, 108, 11, 11}, kStyleNotify},
    {1348, ControlClass::Static, "Go to next photo automatically", {36, 109, 130, 10},
     kStyleNotify},
    {1388, ControlClass::Static, "after", {170, 109, 20, 10}, kStyleNone},
    {1311, ControlClass::Edit, "", {192, 106, 24, 14}, kStyleTabStop},
    {1313, ControlClass::Static, "seconds", {220, 109, 40, 10}, kStyleNone},
    {1380, ControlClass::Static, "Music", {20, 134, 90, 10}, kStyleNone},
    {1382, ControlClass::Static, "Pick a song", {110, 131, 76, 15}, kStyleNotify},
    {1381, ControlClass::Static, "", {192, 134, 168, 10}, kStyleLeftNoWordWrap},
    {1438, ControlClass::Button, "Play", {364, 130, 56, 17}, kStyleTabStop},
    {1585, ControlClass::Static, "", {20, 160, 120, 14}, kStyleHidden},
    {1039, ControlClass::Button, "Preview my animation", {20, 184, 90, 14},
     kStyleTabStop | kStyleHidden},
    {1037, ControlClass::Button, "Send as an e-card to friend", {116, 184, 110, 14},
     kStyleTabStop | kStyleHidden},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {158, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {220, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {282, 276, 56, 17},
     kStyleTabStop},
    {1864, ControlClass::Static, "", {344, 250, 21, 20}, kStyleHidden},
    {1131, ControlClass::Button, "Save", {370, 276, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
    {1437, ControlClass::Button, "Cancel", {436, 298, 56, 17}, kStyleTabStop | kStyleHidden},
};
}  // namespace

// Same 500 by 316 as the template choice page. The side and navigation buttons, the progress bar
// and Cancel have identical rectangles in both tables, so moving one here without the other makes
// it jump between the pages. As there, the hidden Back and Next overlap the visible buttons in the
// row at 276, so only one set can show at a time.
const DialogTemplate kCreateShowDialog = {133, 500, 316, "MS Sans Serif", 8, "",
                                          kCreateShowControls};

}  // namespace tarveny::dialogs
