// The decorate page: the photo strip with its scroll bar and next and previous buttons on
// the left; the photo's decoration movie in the middle with the rows of the selected
// decoration's controls under it; the object label with "A", "V", "Delete", the hint and the
// zoom buttons beside it; the gallery with its category label, scroll bar and mode buttons
// on the right; the side and navigation buttons and the progress bar along the bottom.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Divides the decorate page into four columns: the photo strip up to 74, the Flash movie from 82
// to 326, the object tools from 332 to 394 and the gallery from 400 to 492. The controls under the
// movie keep to its width; the last of the small buttons ends at 314 + 12 = 326, exactly its right
// edge. Five of those buttons, 1900 to 1904, have no caption, so their faces must be set when the
// page is prepared. None of the rows for a selected decoration starts hidden, so the page's code
// decides which of them fit the selection.
constexpr ControlTemplate kDecorateControls[] = {
    {1461, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1450, ControlClass::Static, "", {8, 40, 56, 192}, kStyleNone},
    {1581, ControlClass::Static, "", {66, 40, 8, 192}},
    {1181, ControlClass::Button, "<", {8, 234, 32, 12}, kStyleTabStop},
    {1451, ControlClass::Button, ">", {42, 234, 32, 12}, kStyleTabStop},
    {1052, ControlClass::Custom, "", {82, 40, 244, 150}, kStyleNone, "ShockwaveFlash"},
    {1459, ControlClass::Static, "Scale", {82, 196, 30, 10}, kStyleNotify},
    {1458, ControlClass::Static, "", {114, 194, 80, 12}, kStyleNone},
    {1524, ControlClass::Static, "Rotate", {198, 196, 34, 10}, kStyleNotify},
    {1525, ControlClass::Static, "", {234, 194, 80, 12}, kStyleNone},
    {1534, ControlClass::Static, "Flip", {82, 212, 22, 10}, kStyleNotify},
    {1682, ControlClass::Static, "", {102, 211, 11, 11}, kStyleNotify},
    {1536, ControlClass::Static, "Text", {118, 212, 20, 10}, kStyleNotify},
    {1535, ControlClass::Edit, "", {140, 210, 104, 14}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1903, ControlClass::Button, "", {248, 210, 16, 14}, kStyleTabStop},
    {1904, ControlClass::Button, "", {266, 210, 16, 14}, kStyleTabStop},
    {1900, ControlClass::Button, "", {286, 210, 12, 14}, kStyleTabStop},
    {1901, ControlClass::Button, "", {300, 210, 12, 14}, kStyleTabStop},
    {1902, ControlClass::Button, "", {314, 210, 12, 14}, kStyleTabStop},
    {1541, ControlClass::Button, "Play", {82, 228, 40, 14}, kStyleTabStop},
    {1542, ControlClass::Button, "Record", {126, 228, 40, 14}, kStyleTabStop},
    {1683, ControlClass::Static, "", {170, 229, 11, 11}, kStyleNotify},
    {1578, ControlClass::Static, "Loop sound", {184, 230, 60, 10}, kStyleNotify},
    {1695, ControlClass::Button, "More settings", {248, 228, 56, 14}, kStyleTabStop},
    {1700, ControlClass::Static, "----", {332, 40, 62, 14}, kStyleNotify},
    {1053, ControlClass::Button, "A", {332, 56, 14, 14}, kStyleTabStop},
    {1056, ControlClass::Button, "V", {348, 56, 14, 14}, kStyleTabStop},
    {1460, ControlClass::Button, "Delete", {364, 56, 30, 14}, kStyleTabStop},
    {1457, ControlClass::Static, "Drag object to reposition", {332, 74, 62, 20}, kStyleNotify},
    {1551, ControlClass::Button, "+", {332, 98, 14, 14}, kStyleTabStop},
    {1552, ControlClass::Button, "-", {348, 98, 14, 14}, kStyleTabStop},
    {1553, ControlClass::Button, "o", {364, 98, 14, 14}, kStyleTabStop},
    {1463, ControlClass::Static, "Facial Fun", {400, 40, 92, 14}, kStyleNotify},
    {1454, ControlClass::Static, "", {400, 56, 82, 158}, kStyleTabStop},
    {1455, ControlClass::Static, "", {484, 56, 8, 158}},
    {1556, ControlClass::Button, "ClipArt", {400, 218, 44, 12}, kStyleTabStop},
    {1558, ControlClass::Button, "Sound", {448, 218, 44, 12}, kStyleTabStop},
    {1557, ControlClass::Button, "Speech Bubble", {400, 232, 44, 12}, kStyleTabStop},
    {1559, ControlClass::Button, "Record Voice", {448, 232, 44, 12}, kStyleTabStop},
    {1566, ControlClass::Button, "Record new voice", {400, 246, 44, 12}, kStyleTabStop | kStyleHidden},
    {1768, ControlClass::Button, "Import", {448, 246, 44, 12}, kStyleTabStop | kStyleHidden},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {158, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {220, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {282, 276, 56, 17}, kStyleTabStop},
    {1864, ControlClass::Static, "", {344, 250, 21, 20}, kStyleHidden},
    {1129, ControlClass::Button, "Save", {370, 276, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
};
}  // namespace

// The movie control names the window class "ShockwaveFlash", and Windows can create a window only
// after its class is registered, so that must happen before this template is used. The gallery
// buttons stand 14 units apart (218, 232, 246); the third row, "Record new voice" and "Import",
// starts hidden and its place is kept free. Back and Next start hidden too, as they overlap the
// music and Save buttons. Here 1181 and 1451 step through the photos, while 1551 to 1553 are the
// zoom buttons.
const DialogTemplate kDecorateDialog = {345, 500, 316, "MS Sans Serif", 8, "", kDecorateControls};

}  // namespace tarveny::dialogs
