// The CD making: the writer (a click opens the writer menu), Burn and Close, and while a
// disc is written the progress text, the progress bar and Abort.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMakeCdControls[] = {
    {1872, ControlClass::Static, "Drive", {14, 30, 40, 10}},
    {1874, ControlClass::Static, "", {56, 27, 226, 16}, kStyleNotify},
    {1231, ControlClass::Static, "Current Progress:", {14, 56, 268, 10}, kStyleHidden},
    {1229, ControlClass::Static, "", {14, 70, 268, 12}, kStyleHidden},
    {1, ControlClass::Button, "Burn", {60, 98, 56, 17}, kStyleTabStop},
    {1873, ControlClass::Button, "Close", {126, 98, 56, 17}, kStyleTabStop},
    {1230, ControlClass::Button, "Abort", {192, 98, 56, 17}, kStyleHidden | kStyleTabStop},
};
}  // namespace

const DialogTemplate kMakeCdDialog = {199, 296, 126, "Comic Sans MS", 9, "Making your CD",
                                      kMakeCdControls};

}  // namespace tarveny::dialogs
