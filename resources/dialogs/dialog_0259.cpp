// Creating an online account: the introduction, then user name, password, its
// confirmation, e-mail address and year born, each with its hint, in a white box; OK and
// Cancel and the busy picture.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Lays out the account registration window as constant data: one row per control, then a template
// that joins the rows to the window's size, font and title. Labels sit in one column, while the
// edits and their hints share a second one, so two constants place the whole form. The rows hold
// positions, captions and styles but no behaviour; whoever runs the dialog finds a control by its
// number.
constexpr int32_t kCreateLabelX = 22;
// Labels are 74 wide from 22, so they end at 96 and leave 4 units before this column. The widest
// hints are 160, ending at 260, inside the white box that ends at 14 + 252 = 266. Moving this
// right by more than 6 pushes hints out of the box.
constexpr int32_t kCreateEditX = 100;
// The box rows come before the texts and edits that lie on them, so keep that order when adding a
// field. The length limits in the hints are plain captions; no row enforces them.
constexpr ControlTemplate kCreateAccountControls[] = {
    {1289, ControlClass::Static, "", {14, 20, 252, 38}},
    {1287, ControlClass::Static,
     "First you need to register to get username and password to use this service.\nPlease "
     "make sure you are connected to the internet",
     {18, 22, 244, 34}},
    {1288, ControlClass::Static, "", {14, 64, 252, 180}},
    {1418, ControlClass::Static, "Username", {kCreateLabelX, 72, 74, 10}},
    {1262, ControlClass::Edit, "", {kCreateEditX, 70, 150, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1424, ControlClass::Static, "Must contains 3 to 18 chars of alphanumeric characters",
     {kCreateEditX, 84, 160, 17}},
    {1419, ControlClass::Static, "Password", {kCreateLabelX, 106, 74, 10}},
    {1263, ControlClass::Edit, "", {kCreateEditX, 104, 150, 12},
     kStylePassword | kStyleAutoHorizontalScroll | kStyleTabStop},
    {1425, ControlClass::Static, "Must contains 6 to 18 chars of alphanumeric characters",
     {kCreateEditX, 118, 160, 17}},
    {1422, ControlClass::Static, "Confirm Password", {kCreateLabelX, 140, 74, 10}},
    {1264, ControlClass::Edit, "", {kCreateEditX, 138, 150, 12},
     kStylePassword | kStyleAutoHorizontalScroll | kStyleTabStop},
    {1423, ControlClass::Static, "Email address", {kCreateLabelX, 160, 74, 10}},
    {1266, ControlClass::Edit, "", {kCreateEditX, 158, 150, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1426, ControlClass::Static,
     "We will send your password to this email when lost. We will not sell or expose your "
     "email address to anyone",
     {kCreateEditX, 172, 160, 26}},
    {1504, ControlClass::Static, "Year born", {kCreateLabelX, 206, 74, 10}},
    {1505, ControlClass::Edit, "", {kCreateEditX, 204, 40, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1506, ControlClass::Static, "For security question when retrieving your personal info",
     {kCreateEditX, 218, 160, 20}},
    {1, ControlClass::Button, "OK", {74, 252, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {150, 252, 56, 17}, kStyleTabStop},
    {1292, ControlClass::Static, "", {242, 250, 22, 20}, kStyleHidden},
};
}  // namespace

// The last buttons end at 252 + 17 = 269 of the 280 height, so a further field means moving them
// and raising both the box height and this height.
const DialogTemplate kCreateAccountDialog = {259, 280, 280, "MS Sans Serif", 8,
                                             "Creating account", kCreateAccountControls};

}  // namespace tarveny::dialogs
