// The FTP passive mode: one check picture beside its label, OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kFtpPassiveModeControls[] = {
    {1855, ControlClass::Static, "", {24, 34, 11, 11}, kStyleNotify},
    {1856, ControlClass::Static, "Use FTP passive mode", {40, 35, 150, 10}, kStyleNotify},
    {1, ControlClass::Button, "OK", {40, 62, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {110, 62, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kFtpPassiveModeDialog = {678, 206, 92, "MS Sans Serif", 8,
                                              "Tarveny FTP settings", kFtpPassiveModeControls};

}  // namespace tarveny::dialogs
