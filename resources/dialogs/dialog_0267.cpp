// The e-card address book: the hint, the contact list with its in-place editors (an edit
// and a month calendar, both hidden until a cell is edited), and the buttons along the
// bottom.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kAddressBookControls[] = {
    {1532, ControlClass::Button, "Help", {354, 4, 56, 16}, kStyleTabStop},
    {1523, ControlClass::Static,
     "Click a name, email address or birthday to change it. Mark the contacts to send the "
     "e-card to under Selected, and those whose birthdays you want to be reminded of under "
     "Reminder.",
     {10, 22, 400, 20}},
    {1273, ControlClass::Custom, "", {10, 46, 400, 168}, kStyleTabStop, "SysListView32"},
    {1277, ControlClass::Edit, "", {10, 46, 100, 12},
     kStyleHidden | kStyleAutoHorizontalScroll | kStyleTabStop},
    {1278, ControlClass::Custom, "", {10, 46, 140, 100}, kStyleHidden, "SysMonthCal32"},
    {1274, ControlClass::Button, "Insert", {10, 222, 80, 17}, kStyleTabStop},
    {1276, ControlClass::Button, "Add", {96, 222, 56, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "Remove", {158, 222, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Close", {354, 222, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kAddressBookDialog = {267, 420, 246, "MS Sans Serif", 8, "Address Book",
                                           kAddressBookControls};

}  // namespace tarveny::dialogs
