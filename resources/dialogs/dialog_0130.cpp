// The template choice page: the category list on the left, the templates of the chosen
// category as thumbnails, the selection label, the side and navigation buttons, and the
// download's progress bar and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Each row gives an id, a class, a text, a rectangle as left, top, width and height, then the
// styles. The strips of the working area all run from 70 to 240 and must keep clear of each other:
// 8 to 94, 96 to 108, 112 to 474, 478 to 490. Two button sets share the row at 276: Back (300 to
// 356) and Next (362 to 418) would cover "Change music and settings" (282 to 338) and "Save" (370
// to 426), so they start hidden. Ids are unique within this table only: 1078 is a static here but
// an edit on the e-card page.
constexpr ControlTemplate kChooseTemplateControls[] = {
    {1078, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1416, ControlClass::Static, "Click on thumbnail to select template", {8, 38, 200, 10},
     kStyleNone},
    {1067, ControlClass::Static, "", {100, 52, 380, 12}, kStyleLeftNoWordWrap},
    {1063, ControlClass::Static, "", {8, 70, 86, 170}, kStyleNone},
    {1859, ControlClass::Static, "", {96, 70, 12, 170}},
    {1008, ControlClass::Static, "", {112, 70, 362, 170}, kStyleTabStop},
    {1068, ControlClass::Static, "", {478, 70, 12, 170}},
    {1064, ControlClass::Button, "Choose selected template", {8, 244, 80, 14},
     kStyleTabStop | kStyleHidden},
    {1066, ControlClass::Button, "Play template", {92, 244, 60, 14},
     kStyleTabStop | kStyleHidden},
    {1010, ControlClass::Button, "Delete", {156, 244, 50, 14}, kStyleTabStop | kStyleHidden},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {158, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {220, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {282, 276, 56, 17},
     kStyleTabStop},
    {1864, ControlClass::Static, "", {344, 250, 21, 20}, kStyleHidden},
    {1129, ControlClass::Button, "Save", {370, 276, 56, 17}, kStyleTabStop},
    {1009, ControlClass::Button, "Download more templates from website", {300, 256, 120, 14},
     kStyleTabStop | kStyleHidden},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {2120, ControlClass::Static, "Change show type", {354, 8, 76, 10}, kStyleNotify | kStyleRight},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
    {1437, ControlClass::Button, "Cancel", {436, 298, 56, 17}, kStyleTabStop | kStyleHidden},
};
}  // namespace

// The height of 316 just holds the lowest control, Cancel, which ends at 298 + 17 = 315. Keep the
// size equal to the create-and-share page's, whose shared buttons use the same coordinates.
const DialogTemplate kChooseTemplateDialog = {130, 500, 316, "MS Sans Serif", 8, "",
                                              kChooseTemplateControls};

}  // namespace tarveny::dialogs
