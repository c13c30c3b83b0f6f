// The output of a video or data CD: the file or working folder with Browse, the free and
// required disc space with the verdict, the hints, the delete-temporary-file check, the
// branding Settings (a data CD's) or the drive (a Video CD's), OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kVideoOutputControls[] = {
    {1494, ControlClass::Static, "Output file", {14, 30, 100, 10}},
    {1117, ControlClass::Edit, "", {16, 42, 226, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1495, ControlClass::Button, "Browse", {252, 40, 56, 17}, kStyleTabStop},
    {1501, ControlClass::Static,
     "The video is written to this file; make sure its drive has room for it.",
     {14, 62, 294, 18}},
    {1496, ControlClass::Static, "Available disk space on target drive", {14, 86, 180, 10}},
    {1498, ControlClass::Static, "", {200, 86, 100, 10}, kStyleLeftNoWordWrap},
    {1497, ControlClass::Static, "Disk space required to make your video", {14, 100, 180, 10}},
    {1499, ControlClass::Static, "", {200, 100, 100, 10}, kStyleLeftNoWordWrap},
    {1500, ControlClass::Static, "You have enough free disk space on target drive",
     {14, 116, 294, 20}},
    {1605, ControlClass::Static,
     "This process will take a while depending on your computer and CD Writer speed",
     {14, 138, 294, 18}},
    {1754, ControlClass::Static, "", {14, 162, 11, 11}, kStyleNotify | kStyleTabStop},
    {1755, ControlClass::Static,
     "Delete temporary file after finish. Uncheck this for burning the file using your own "
     "burning software.",
     {30, 162, 278, 18}, kStyleNotify},
    {2019, ControlClass::Button, "", {14, 186, 56, 17}, kStyleTabStop},
    {2020, ControlClass::Static, "Settings", {76, 190, 100, 10}},
    {1756, ControlClass::Static, "Write to", {14, 190, 56, 10}},
    {1757, ControlClass::Static, "", {76, 190, 232, 10}, kStyleNotify},
    {1, ControlClass::Button, "OK", {96, 212, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {166, 212, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kVideoOutputDialog = {352, 322, 238, "MS Sans Serif", 8,
                                           "Specify additional settings", kVideoOutputControls};

}  // namespace tarveny::dialogs
