// The player page: the title, the movie, play, full size and stop below it (with the busy
// picture and the Cancel of an e-mail sign-in), the edit, e-mail and output buttons on the
// left, and "Back to menu".
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr int32_t kLeft = 8;
constexpr int32_t kStep = 21;
constexpr ControlTemplate kPlayerControls[] = {
    {1061, ControlClass::Static, "", {kLeft, 6, 380, 14}, kStyleLeftNoWordWrap},
    {1436, ControlClass::Button, "Edit", {kLeft, 30, 56, 17}, kStyleTabStop},
    {1190, ControlClass::Button, "Send by email", {kLeft, 30 + kStep, 56, 17}, kStyleTabStop},
    {1394, ControlClass::Button, "Print", {kLeft, 30 + 2 * kStep, 56, 17}, kStyleTabStop},
    {1594, ControlClass::Button, "Make wallpaper", {kLeft, 30 + 3 * kStep, 56, 17},
     kStyleTabStop},
    {1465, ControlClass::Button, "Make Interactive CD", {kLeft, 30 + 4 * kStep, 56, 17},
     kStyleTabStop},
    {1466, ControlClass::Button, "Make VCD/DVD", {kLeft, 30 + 5 * kStep, 56, 17}, kStyleTabStop},
    {1588, ControlClass::Button, "Make web ready files", {kLeft, 30 + 6 * kStep, 56, 17},
     kStyleTabStop},
    {1937, ControlClass::Button, "Make EXE", {kLeft, 30 + 7 * kStep, 56, 17}, kStyleTabStop},
    {1378, ControlClass::Button, "Screen Saver", {kLeft, 30 + 8 * kStep, 56, 17}, kStyleTabStop},
    {1624, ControlClass::Button, "Upload online", {kLeft, 30 + 9 * kStep, 56, 17},
     kStyleTabStop},
    {1503, ControlClass::Static, "", {84, 30, 400, 230}, kStyleHidden},
    {1193, ControlClass::Custom, "", {84, 30, 400, 230}, kStyleNone, "ShockwaveFlash"},
    {1189, ControlClass::Button, "Play", {84, 268, 56, 17}, kStyleTabStop},
    {1582, ControlClass::Button, "Play Full Size", {146, 268, 56, 17}, kStyleTabStop},
    {1531, ControlClass::Button, "Stop", {208, 268, 56, 17}, kStyleTabStop},
    {1292, ControlClass::Static, "", {274, 272, 21, 20}, kStyleHidden},
    {1437, ControlClass::Button, "Cancel", {300, 272, 44, 16}, kStyleTabStop | kStyleHidden},
    {1181, ControlClass::Button, "Back to menu", {436, 292, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kPlayerDialog = {174, 500, 316, "MS Sans Serif", 8, "", kPlayerControls};

}  // namespace tarveny::dialogs
