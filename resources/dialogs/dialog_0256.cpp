// Signing in to the online account: the explanation, user name and password in a white
// box with the automatic sign-in check, the buttons, and the busy picture.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kSignInControls[] = {
    {1420, ControlClass::Static, "", {14, 20, 222, 36}},
    {1329, ControlClass::Static, "", {14, 60, 222, 66}},
    {1418, ControlClass::Static, "Username", {24, 70, 56, 10}},
    {1249, ControlClass::Edit, "", {84, 68, 140, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {1419, ControlClass::Static, "Password", {24, 90, 56, 10}},
    {1250, ControlClass::Edit, "", {84, 88, 140, 12},
     kStylePassword | kStyleAutoHorizontalScroll | kStyleTabStop},
    {1252, ControlClass::Static, "", {24, 108, 11, 11}, kStyleNotify},
    {1421, ControlClass::Static, "Automatically sign me in next time", {38, 109, 190, 10},
     kStyleNotify},
    {1253, ControlClass::Button, "Sign in", {36, 134, 56, 17}, kStyleTabStop},
    {1328, ControlClass::Button, "Sign up", {97, 134, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {158, 134, 56, 17}, kStyleTabStop},
    {1251, ControlClass::Button, "I forgot my password", {14, 160, 120, 17}, kStyleTabStop},
    {1292, ControlClass::Static, "", {214, 158, 22, 20}, kStyleHidden},
};
}  // namespace

const DialogTemplate kSignInDialog = {256, 250, 186, "MS Sans Serif", 8, "Sign in",
                                      kSignInControls};

}  // namespace tarveny::dialogs
