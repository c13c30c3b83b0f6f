// The About box of the help menu: four labels and Close.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// The four texts are told apart only by id when a click is reported. Close has id 1, which other
// dialogs give to OK.
constexpr ControlTemplate kAboutControls[] = {
    {2041, ControlClass::Static, "Tarveny 1.0", {30, 36, 190, 12}, kStyleNotify},
    {2042, ControlClass::Static, "Visit our web site", {30, 54, 190, 10}, kStyleNotify},
    {2043, ControlClass::Static, "Contact us", {30, 68, 190, 10}, kStyleNotify},
    {2044, ControlClass::Static, "Mail to support", {30, 82, 190, 10}, kStyleNotify},
    {1, ControlClass::Button, "Close", {97, 100, 56, 17}, kStyleTabStop},
};
}  // namespace

// Close is centred: 97 + 56 / 2 = 125, half the width of 250.
const DialogTemplate kAboutDialog = {771, 250, 126, "MS Sans Serif", 8, "About Tarveny",
                                     kAboutControls};

}  // namespace tarveny::dialogs
