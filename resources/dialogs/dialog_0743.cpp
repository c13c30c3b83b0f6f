// The program making: the output path with Browse, the compression note with "Here", the
// branding note with "Settings", the full-screen check, OK and Cancel, and the Cancel,
// progress bar and Help of a making run.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMakeExeControls[] = {
    {1934, ControlClass::Static, "Output path", {14, 30, 70, 10}},
    {1936, ControlClass::Edit, "", {16, 42, 206, 12}, kStyleReadOnly | kStyleAutoHorizontalScroll},
    {1935, ControlClass::Button, "Browse", {232, 40, 56, 16}, kStyleTabStop},
    {1671, ControlClass::Static,
     "In order to reduce the size of your show, by default Tarveny will compress your show "
     "photos, truncates and compress your MP3 music",
     {14, 62, 274, 28}},
    {1641, ControlClass::Static, "To modify this behavior click", {14, 96, 136, 10},
     kStyleLeftNoWordWrap},
    {1637, ControlClass::Button, "Here", {152, 93, 56, 16}, kStyleTabStop},
    {1977, ControlClass::Static,
     "The title, author, web site and logo your program shows before the show:",
     {14, 116, 210, 20}},
    {1991, ControlClass::Button, "Settings", {232, 116, 56, 16}, kStyleTabStop},
    {1987, ControlClass::Static, "", {14, 143, 11, 11}, kStyleNotify | kStyleTabStop},
    {1989, ControlClass::Static, "Play full screen", {30, 144, 150, 10}, kStyleNotify},
    {1, ControlClass::Button, "OK", {90, 166, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {156, 166, 56, 17}, kStyleTabStop},
    {1437, ControlClass::Button, "Cancel", {232, 188, 56, 16}, kStyleHidden | kStyleTabStop},
    {1325, ControlClass::Static, "", {14, 191, 210, 10}},
    {1532, ControlClass::Button, "Help", {232, 6, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMakeExeDialog = {743, 302, 212, "MS Sans Serif", 8, "Making an executable",
                                       kMakeExeControls};

}  // namespace tarveny::dialogs
