// "More settings": when a decoration's sound, voice or bubble starts (after the photo
// shows up, with a delay, or on a click) and a voice's sound quality.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kSoundOptionsControls[] = {
    {1691, ControlClass::Static, "", {12, 30, 11, 11}, kStyleNotify},
    {1692, ControlClass::Static, "Play sound after photo show up", {28, 31, 196, 10}, kStyleNotify},
    {1577, ControlClass::Static, "Delay", {28, 48, 26, 10}},
    {1563, ControlClass::Edit, "", {56, 46, 28, 13}, kStyleTabStop},
    {1580, ControlClass::Static, "seconds", {90, 48, 40, 10}},
    {1693, ControlClass::Static, "", {12, 66, 11, 11}, kStyleNotify},
    {1694, ControlClass::Static, "Play the sound when sound button is clicked", {28, 67, 196, 10},
     kStyleNotify},
    {1545, ControlClass::Static, "Sound quality", {12, 88, 60, 10}},
    {1548, ControlClass::Static, "Low", {76, 88, 20, 10}},
    {1544, ControlClass::Static, "", {98, 86, 90, 12}},
    {1547, ControlClass::Static, "High", {192, 88, 24, 10}},
    {1, ControlClass::Button, "OK", {58, 110, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {122, 110, 56, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kSoundOptionsDialog = {424, 236, 136, "MS Sans Serif", 8, "More settings",
                                            kSoundOptionsControls};

}  // namespace tarveny::dialogs
