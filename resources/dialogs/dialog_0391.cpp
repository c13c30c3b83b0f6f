// The compression settings: the photo quality slider, music compression with its quality
// slider and shortening, the progress of a test export, and the three buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Describes the settings dialog as a control table and its template. Each slider is an empty
// Static between "Low" and "High"; the music rows repeat the photo row 16 units further right, so
// 42 becomes 58 and 206 becomes 222. Id 1, the standard Windows OK id, belongs to Preview here,
// while "Use this setting" is 1181, so a handler must not take id 1 as acceptance. The progress
// controls 1325, 1332 and 1437 start hidden.
constexpr ControlTemplate kCompressionControls[] = {
    {1643, ControlClass::Static, "Photo quality", {20, 30, 120, 10}},
    {1651, ControlClass::Static, "Low", {20, 46, 20, 10}},
    {1585, ControlClass::Static, "", {42, 44, 160, 14}},
    {1652, ControlClass::Static, "High", {206, 46, 24, 10}},
    {1675, ControlClass::Static, "", {20, 68, 11, 11}, kStyleNotify | kStyleTabStop},
    {1674, ControlClass::Static, "Compress music", {36, 69, 120, 10}, kStyleNotify},
    {1649, ControlClass::Static, "Music quality", {36, 84, 120, 10}},
    {1548, ControlClass::Static, "Low", {36, 100, 20, 10}},
    {1650, ControlClass::Static, "", {58, 98, 160, 14}},
    {1547, ControlClass::Static, "High", {222, 100, 24, 10}},
    {2026, ControlClass::Static,
     "Maximum music quality is reached.\n(Cannot set quality higher than your original music "
     "file quality)",
     {36, 116, 276, 20}},
    {1676, ControlClass::Static, "", {36, 140, 11, 11}, kStyleNotify | kStyleTabStop},
    {1645, ControlClass::Static, "Shorten music to", {52, 141, 70, 10}, kStyleNotify},
    {1646, ControlClass::Edit, "", {126, 139, 30, 12}, kStyleTabStop},
    {1647, ControlClass::Static, "seconds", {162, 141, 40, 10}},
    {1654, ControlClass::Static, "", {52, 156, 220, 10}},
    {1325, ControlClass::Static, "", {20, 174, 196, 9}, kStyleHidden},
    {1332, ControlClass::Static, "", {20, 185, 196, 10}, kStyleHidden},
    {1437, ControlClass::Button, "Cancel", {226, 174, 56, 17}, kStyleHidden},
    {1, ControlClass::Button, "Preview", {50, 202, 56, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "Use this setting", {132, 202, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {214, 202, 56, 17}, kStyleTabStop},
};
}  // namespace

// The three buttons are 82 units apart and run from 50 to 270, which centres them in the width of
// 320; a new width means moving them too.
const DialogTemplate kCompressionSettingsDialog = {
    391, 320, 230, "MS Sans Serif", 8, "Change default compression settings",
    kCompressionControls};

}  // namespace tarveny::dialogs
