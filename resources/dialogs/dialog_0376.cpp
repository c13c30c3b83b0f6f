// "Recording voice": records the user's voice, plays it back and names it for the
// collection of recorded voices.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kRecordVoiceControls[] = {
    {1573, ControlClass::Button, "Start recording", {12, 30, 56, 17}, kStyleTabStop},
    {1706, ControlClass::Button, "Play", {76, 30, 56, 17}, kStyleTabStop},
    {1571, ControlClass::Static, "Recording time: 0 seconds", {12, 52, 180, 10}},
    {1677, ControlClass::Static, "", {12, 70, 11, 11}, kStyleNotify},
    {1568, ControlClass::Static, "Save voice for later use", {28, 71, 120, 10}, kStyleNotify},
    {1569, ControlClass::Static, "Name", {28, 90, 24, 10}},
    {1570, ControlClass::Edit, "New voice", {56, 88, 124, 13}, kStyleTabStop},
    {1572, ControlClass::Button, "Save this recording", {58, 114, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {122, 114, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kRecordVoiceDialog = {376, 236, 140, "MS Sans Serif", 8, "Recording voice",
                                           kRecordVoiceControls};

}  // namespace tarveny::dialogs
