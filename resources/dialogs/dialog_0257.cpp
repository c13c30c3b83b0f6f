// The account's standing before an e-card goes: the user name and the status text in a
// white box, the automatic sign-in check, and the three buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kAccountStatusControls[] = {
    {1282, ControlClass::Static, "", {14, 22, 232, 74}},
    {1418, ControlClass::Static, "Username:", {24, 30, 46, 10}},
    {1259, ControlClass::Static, "", {72, 30, 160, 10}},
    {1258, ControlClass::Static, "", {24, 46, 212, 44}},
    {1257, ControlClass::Static, "", {24, 104, 11, 11}, kStyleNotify},
    {1421, ControlClass::Static, "Automatically sign me in next time", {38, 105, 150, 10},
     kStyleNotify},
    {1181, ControlClass::Button, "Continue sending email", {14, 124, 56, 17}, kStyleTabStop},
    {1256, ControlClass::Button, "Sign in as different username", {75, 124, 110, 17},
     kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {190, 124, 56, 17}, kStyleTabStop},
    {1292, ControlClass::Static, "", {224, 102, 22, 20}, kStyleHidden},
};
}  // namespace

const DialogTemplate kAccountStatusDialog = {257, 260, 150, "MS Sans Serif", 8,
                                             "Validating your username", kAccountStatusControls};

}  // namespace tarveny::dialogs
