// Making a show available online: the show name, the two destinations with their FTP
// settings, the address of the online page, the compression note, the progress with its
// Cancel, and the buttons along the bottom.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Describes the upload dialog as a control table and the template that refers to it. Each
// destination is a picture, a label 16 units to its right and a settings button, with the second
// row 22 units below the first. Both buttons read "FTP Settings", so 1853 and 1181 tell the
// destinations apart. The progress controls 1325, 1437, 1292 and 1293 start hidden and need
// showing when work begins. The two Cancel buttons are separate controls: 1437 sits on the
// progress row, while 2 is the standard Windows cancel id on the bottom row.
constexpr ControlTemplate kUploadShowControls[] = {
    {1532, ControlClass::Button, "Help", {250, 4, 56, 16}, kStyleTabStop},
    {1634, ControlClass::Static, "Show name", {16, 24, 120, 10}},
    {1625, ControlClass::Edit, "", {18, 36, 200, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1687, ControlClass::Static, "", {18, 60, 11, 11}, kStyleNotify},
    {1635, ControlClass::Static, "Upload to my Tarveny Online account", {34, 61, 180, 10},
     kStyleNotify},
    {1853, ControlClass::Button, "FTP Settings", {230, 56, 76, 17}, kStyleTabStop},
    {1688, ControlClass::Static, "", {18, 82, 11, 11}, kStyleNotify},
    {1636, ControlClass::Static, "Upload to my personal FTP site", {34, 83, 180, 10},
     kStyleNotify},
    {1181, ControlClass::Button, "FTP Settings", {230, 78, 76, 17}, kStyleTabStop},
    {1642, ControlClass::Static, "At:", {18, 102, 288, 10}, kStyleNotify},
    {1640, ControlClass::Static,
     "In order to reduce the size of your show, by default Tarveny will compress your show "
     "photos, truncates and compress your MP3 music\nSmaller show will use less of your online "
     "space and load faster when viewed",
     {16, 118, 290, 44}},
    {1641, ControlClass::Static, "To modify this behavior click", {16, 170, 140, 10}},
    {1637, ControlClass::Button, "Here", {160, 166, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {16, 192, 208, 10}, kStyleHidden},
    {1437, ControlClass::Button, "Cancel", {250, 188, 56, 17}, kStyleHidden | kStyleTabStop},
    {1292, ControlClass::Static, "", {228, 186, 22, 20}, kStyleHidden},
    {1293, ControlClass::Static, "", {228, 208, 22, 20}, kStyleHidden},
    {1630, ControlClass::Button, "Start uploading", {16, 212, 80, 17}, kStyleTabStop},
    {1629, ControlClass::Button, "Preview", {102, 212, 56, 17}, kStyleTabStop},
    {1639, ControlClass::Button, "Organize", {164, 212, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {250, 212, 56, 17}, kStyleTabStop},
};
}  // namespace

// The right column ends at 250 + 56 = 306 and the bottom row at 212 + 17 = 229, inside 320 by 238.
// A longer compression note has little room to grow, since its box ends at 118 + 44 = 162 and the
// next row's button starts at 166.
const DialogTemplate kUploadShowDialog = {390, 320, 238, "MS Sans Serif", 8,
                                          "Make show available online", kUploadShowControls};

}  // namespace tarveny::dialogs
