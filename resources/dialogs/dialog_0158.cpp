// The message box: a picture with the message, and one Close button.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kMessageControls[] = {
    {1, ControlClass::Button, "Close", {122, 106, 56, 16}, kStyleTabStop},
    {1201, ControlClass::Static, "", {8, 18, 284, 82}, kStyleFrame},
};
}  // namespace

const DialogTemplate kMessageDialog = {158, 300, 130, "Comic Sans MS", 9, "", kMessageControls};

}  // namespace tarveny::dialogs
