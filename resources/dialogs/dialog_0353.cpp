// The music packer: one MP3 file packed by hand with its title, author and group, or the
// automatic packing of a source tree.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMusicPackerControls[] = {
    {3530, ControlClass::Static, "MP3 file", {10, 10, 60, 9}},
    {1511, ControlClass::Static, "", {10, 20, 180, 10}, kStyleLeftNoWordWrap},
    {1512, ControlClass::Button, "Browse", {196, 18, 50, 14}, kStyleTabStop},
    {3531, ControlClass::Static, "Title", {10, 40, 50, 9}},
    {1513, ControlClass::Edit, "", {64, 38, 182, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3532, ControlClass::Static, "Music by", {10, 56, 50, 9}},
    {1514, ControlClass::Edit, "", {64, 54, 182, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3533, ControlClass::Static, "Group", {10, 72, 50, 9}},
    {1518, ControlClass::Edit, "", {64, 70, 182, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {2023, ControlClass::Button, "Automate", {10, 94, 60, 14}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {130, 94, 56, 14}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {190, 94, 56, 14}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMusicPackerDialog = {353, 256, 116, "MS Sans Serif", 8, "Music Packer",
                                           kMusicPackerControls};

}  // namespace tarveny::dialogs
