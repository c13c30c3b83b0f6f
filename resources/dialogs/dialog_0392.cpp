// The FTP account: site, user name, password and upload folder, each an edit under its
// label; passive mode as a check picture beside its label; OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Builds the account form from a fixed row step, so that labels, edits, the check and the buttons
// move together when the spacing changes. Each label sits at top + n * row and its edit 12 units
// lower: the password, n = 2, has its label at 86 and its edit at 98.
constexpr int32_t kFtpAccountRow = 30;
// Top of the first label; every other vertical position in the table is counted from it.
constexpr int32_t kFtpAccountTop = 26;
// The password style changes only what is drawn; the edit still holds the typed text.
constexpr ControlTemplate kFtpAccountControls[] = {
    {1663, ControlClass::Static, "FTP Site", {16, kFtpAccountTop, 200, 10}},
    {1667, ControlClass::Edit, "", {18, kFtpAccountTop + 12, 206, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1664, ControlClass::Static, "Username", {16, kFtpAccountTop + kFtpAccountRow, 200, 10}},
    {1668, ControlClass::Edit, "", {18, kFtpAccountTop + kFtpAccountRow + 12, 206, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1665, ControlClass::Static, "Password", {16, kFtpAccountTop + 2 * kFtpAccountRow, 200, 10}},
    {1669, ControlClass::Edit, "", {18, kFtpAccountTop + 2 * kFtpAccountRow + 12, 206, 12},
     kStylePassword | kStyleAutoHorizontalScroll | kStyleTabStop},
    {1666, ControlClass::Static, "Upload directory",
     {16, kFtpAccountTop + 3 * kFtpAccountRow, 200, 10}},
    {1670, ControlClass::Edit, "", {18, kFtpAccountTop + 3 * kFtpAccountRow + 12, 206, 12},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1841, ControlClass::Static, "", {18, kFtpAccountTop + 4 * kFtpAccountRow + 2, 11, 11},
     kStyleNotify},
    {1842, ControlClass::Static, "Passive", {34, kFtpAccountTop + 4 * kFtpAccountRow + 3, 120, 10},
     kStyleNotify},
    {1, ControlClass::Button, "OK", {52, kFtpAccountTop + 5 * kFtpAccountRow, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {134, kFtpAccountTop + 5 * kFtpAccountRow, 56, 17},
     kStyleTabStop},
};
}  // namespace

// The height does not follow the row constants. The buttons end at 26 + 5 * 30 + 17 = 193 of 200;
// a row step of 31 gives 198, but 32 gives 203 and cuts them off.
const DialogTemplate kFtpAccountDialog = {392, 242, 200, "MS Sans Serif", 8,
                                          "FTP account settings", kFtpAccountControls};

}  // namespace tarveny::dialogs
