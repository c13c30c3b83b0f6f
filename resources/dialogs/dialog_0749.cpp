// The settings dialog: nine options, each a check picture beside its label, OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Distance from one option to the next. At 13 pixels per 8 units, 16 units are exactly 26 pixels,
// so each row rounds alike and the spacing stays even. The 11-unit pictures leave 5 units free
// between rows.
constexpr int32_t kRow = 16;
// Top of the first picture. Row n puts its picture at kTop + n * kRow and its label one unit
// lower, so the last row, n = 8, has them at 162 and 163.
constexpr int32_t kTop = 34;
// Picture and label ids do not pair by one rule: the first five labels are the picture's id plus
// 1, the last four the picture's id plus 4, as in 1948 and 1952. Code that maps a click to an
// option has to follow this table.
constexpr ControlTemplate kSettingsControls[] = {
    {1943, ControlClass::Static, "", {20, kTop, 11, 11}, kStyleNotify},
    {1944, ControlClass::Static, "Show intro at startup", {36, kTop + 1, 280, 10}, kStyleNotify},
    {1961, ControlClass::Static, "", {20, kTop + kRow, 11, 11}, kStyleNotify},
    {1962, ControlClass::Static,
     "Remember my username and password and automatically sign me in",
     {36, kTop + kRow + 1, 280, 10}, kStyleNotify},
    {1957, ControlClass::Static, "", {20, kTop + 2 * kRow, 11, 11}, kStyleNotify},
    {1958, ControlClass::Static, "Show snapshoot warning when making wallpaper",
     {36, kTop + 2 * kRow + 1, 280, 10}, kStyleNotify},
    {1955, ControlClass::Static, "", {20, kTop + 3 * kRow, 11, 11}, kStyleNotify},
    {1956, ControlClass::Static, "Show snapshoot warning when printing",
     {36, kTop + 3 * kRow + 1, 280, 10}, kStyleNotify},
    {1959, ControlClass::Static, "", {20, kTop + 4 * kRow, 11, 11}, kStyleNotify},
    {1960, ControlClass::Static, "Show desktop resolution warning when making VCD/AVI",
     {36, kTop + 4 * kRow + 1, 280, 10}, kStyleNotify},
    {1948, ControlClass::Static, "", {20, kTop + 5 * kRow, 11, 11}, kStyleNotify},
    {1952, ControlClass::Static, "Show compression warning when making show available online",
     {36, kTop + 5 * kRow + 1, 280, 10}, kStyleNotify},
    {1950, ControlClass::Static, "", {20, kTop + 6 * kRow, 11, 11}, kStyleNotify},
    {1954, ControlClass::Static,
     "Show compression warning when making screen saver installation",
     {36, kTop + 6 * kRow + 1, 280, 10}, kStyleNotify},
    {1949, ControlClass::Static, "", {20, kTop + 7 * kRow, 11, 11}, kStyleNotify},
    {1953, ControlClass::Static, "Show compression warning when making executable file",
     {36, kTop + 7 * kRow + 1, 280, 10}, kStyleNotify},
    {1947, ControlClass::Static, "", {20, kTop + 8 * kRow, 11, 11}, kStyleNotify},
    {1951, ControlClass::Static, "Show compression warning when making HTML files",
     {36, kTop + 8 * kRow + 1, 280, 10}, kStyleNotify},
    {1, ControlClass::Button, "OK", {100, kTop + 9 * kRow + 8, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {170, kTop + 9 * kRow + 8, 56, 17}, kStyleTabStop},
};
}  // namespace

// The height does not follow kRow. The buttons end at 34 + 144 + 8 + 17 = 203 of 220 units; with a
// kRow of 18 they would end at 221, outside the dialog.
const DialogTemplate kSettingsDialog = {749, 330, 220, "MS Sans Serif", 8, "Settings",
                                        kSettingsControls};

}  // namespace tarveny::dialogs
