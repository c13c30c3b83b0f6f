// The Maker: one button per batch command of the authoring tools, and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMakerControls[] = {
    {2027, ControlClass::Button, "Make template", {14, 12, 110, 14}, kStyleTabStop},
    {1181, ControlClass::Button, "Make clips/accessories", {14, 30, 110, 14}, kStyleTabStop},
    {2028, ControlClass::Button, "Make music", {14, 48, 110, 14}, kStyleTabStop},
    {2030, ControlClass::Button, "Make website", {14, 66, 110, 14}, kStyleTabStop},
    {2050, ControlClass::Button, "Encode artwork", {14, 84, 110, 14}, kStyleTabStop},
    {1, ControlClass::Button, "Close", {44, 108, 50, 14}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kMakerDialog = {767, 138, 130, "MS Sans Serif", 8, "Maker", kMakerControls};

}  // namespace tarveny::dialogs
