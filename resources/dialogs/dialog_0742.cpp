// The screen saver making: install now or make a program, the name, the program's output
// path with Browse, the compression note with "Here", the branding note with "Settings", OK
// and Cancel, the Cancel, progress bar and Help of a making run, and three controls kept
// hidden (the note on sharing, author and installation title).
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMakeScreenSaverControls[] = {
    {1378, ControlClass::Static, "", {14, 30, 11, 11}, kStyleNotify | kStyleTabStop},
    {1920, ControlClass::Static, "Create and install a screen saver into my desktop",
     {30, 31, 258, 10}, kStyleNotify},
    {1921, ControlClass::Static, "", {14, 46, 11, 11}, kStyleNotify | kStyleTabStop},
    {1922, ControlClass::Static,
     "Create executable copy of screensave to install later or to send/share with friends",
     {30, 47, 258, 20}, kStyleNotify},
    {1928, ControlClass::Static,
     "You can give this executable to friend to install the screen saver into his/her desktop",
     {30, 68, 258, 10}, kStyleNotify | kStyleHidden},
    {1926, ControlClass::Static, "Screen saver name", {14, 74, 120, 10}},
    {1927, ControlClass::Edit, "", {16, 86, 206, 14}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1931, ControlClass::Static, "60 chars max", {232, 88, 56, 10}},
    {1929, ControlClass::Static, "Author", {14, 228, 60, 10}, kStyleHidden},
    {1930, ControlClass::Edit, "", {80, 228, 140, 12}, kStyleHidden},
    {1932, ControlClass::Static, "Installation title", {14, 228, 60, 10}, kStyleHidden},
    {1933, ControlClass::Edit, "", {80, 228, 140, 12}, kStyleHidden},
    {1923, ControlClass::Static, "Output path", {14, 106, 70, 10}},
    {1924, ControlClass::Edit, "", {16, 118, 206, 12}, kStyleReadOnly | kStyleAutoHorizontalScroll},
    {1925, ControlClass::Button, "Browse", {232, 116, 56, 16}, kStyleTabStop},
    {1940, ControlClass::Static, "By default Tarveny compress your show to minimize the filesize",
     {14, 138, 274, 10}},
    {1941, ControlClass::Static, "To modify this behavior click", {14, 154, 136, 10},
     kStyleLeftNoWordWrap},
    {1637, ControlClass::Button, "Here", {152, 151, 56, 16}, kStyleTabStop},
    {2017, ControlClass::Static,
     "The title, author, web site and logo your program shows before the show:",
     {14, 174, 210, 20}},
    {2018, ControlClass::Button, "Settings", {232, 174, 56, 16}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {90, 200, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {156, 200, 56, 17}, kStyleTabStop},
    {1437, ControlClass::Button, "Cancel", {232, 222, 56, 16}, kStyleHidden | kStyleTabStop},
    {1325, ControlClass::Static, "", {14, 225, 210, 10}},
    {1532, ControlClass::Button, "Help", {232, 6, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMakeScreenSaverDialog = {742, 302, 246, "MS Sans Serif", 8,
                                               "Making a screen saver", kMakeScreenSaverControls};

}  // namespace tarveny::dialogs
