// "Setup AVI CODEC": the frame size and rate, the compressor with its Change button, OK and
// Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Asks for the width, height and frame rate of an AVI and shows the chosen compressor, which is a
// static text that changes through its button and cannot be typed. The edits start empty and carry
// no numbers-only style, so the code has to fill them and check what it reads back. A long
// compressor name is cut at 224 rather than wrapped, clear of the button at 230.
constexpr ControlTemplate kAviCodecControls[] = {
    {1480, ControlClass::Static, "Width", {16, 32, 50, 10}},
    {1481, ControlClass::Edit, "", {74, 31, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1482, ControlClass::Static, "Height", {16, 52, 50, 10}},
    {1483, ControlClass::Edit, "", {74, 51, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1487, ControlClass::Static, "Frame Rate", {16, 72, 54, 10}},
    {1488, ControlClass::Edit, "", {74, 71, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1484, ControlClass::Static, "CODEC", {16, 94, 50, 10}},
    {1485, ControlClass::Static, "", {74, 94, 150, 10}, kStyleLeftNoWordWrap},
    {1486, ControlClass::Button, "Change", {230, 91, 56, 17}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {86, 122, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {154, 122, 56, 17}, kStyleTabStop},
};
}  // namespace

// OK and Cancel use 1 and 2, the standard Windows numbers, so Esc acts as Cancel.
const DialogTemplate kAviCodecDialog = {351, 298, 148, "MS Sans Serif", 8, "Setup AVI CODEC",
                                        kAviCodecControls};

}  // namespace tarveny::dialogs
