// The template creator: the tool buttons and the template's own fields on the left, the
// three-tab editing panel (Photos, Text, Accessories) on the right. The three panels'
// controls lie on the same place; the dialog shows one panel at a time.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Left edge of the tool column. The tool buttons go down in steps of 17, a height of 14 plus a gap
// of 3, from 26 to 111.
constexpr int32_t kCreatorLeft = 10;
// Full width of the tool column, which thus ends at 140, 20 units before the panel frame at 160.
// The paired buttons split it with literal numbers: Music Pack and Clip Pack as 63 + 4 + 63, Exit
// and Stop as 60 + 10 + 60. Changing this value alone would leave those pairs at the old width.
constexpr int32_t kCreatorColumn = 130;
// Lies 8 units inside the panel frame, which spans 160 to 490. The widest use is "Delete selected
// item", which ends at 168 + 240 + 80 = 488, so moving this edge right by more than 2 pushes that
// button out of the frame.
constexpr int32_t kPanelLeft = 168;
// An absolute position, not derived from kPanelLeft. The image list spans 168 to 318 and the strip
// beside it 320 to 330, so the fields start 6 further on; at a width of 146 they end at 482, 8
// short of the frame. If kPanelLeft moves, this value and the strip's literal 320 must move with
// it.
constexpr int32_t kPhotoFieldsLeft = 336;
// No row of the three panels is marked hidden, so their visibility has to be set by the code that
// uses this table. The overlap is exact in places: combo boxes 1137 and 1148 share one rectangle,
// as do the edits 1138 and 1155. A control added to a panel must be shown and hidden together with
// that panel. Caption ids are grouped by tens: 3101 on for the left column, 3110 on for Photos,
// 3120 on for Text, 3130 on for Accessories. The hidden edit 1100 covers the "Card Title" caption,
// so showing it would hide that text.
constexpr ControlTemplate kTemplateCreatorControls[] = {
    {1097, ControlClass::Button, "Create new template", {kCreatorLeft, 26, kCreatorColumn, 14}, kStyleTabStop},
    {1293, ControlClass::Button, "Replace SWF", {kCreatorLeft, 43, kCreatorColumn, 14}, kStyleTabStop},
    {1098, ControlClass::Button, "Save template", {kCreatorLeft, 60, kCreatorColumn, 14}, kStyleTabStop},
    {1118, ControlClass::Button, "Automatic Template maker", {kCreatorLeft, 77, kCreatorColumn, 14},
     kStyleTabStop},
    {1107, ControlClass::Button, "Preview SWF file", {kCreatorLeft, 94, kCreatorColumn, 14}, kStyleTabStop},
    {1181, ControlClass::Button, "Music Pack", {kCreatorLeft, 111, 63, 14}, kStyleTabStop},
    {1517, ControlClass::Button, "Clip Pack", {kCreatorLeft + 67, 111, 63, 14}, kStyleTabStop},
    {1100, ControlClass::Edit, "", {kCreatorLeft, 130, kCreatorColumn, 12}, kStyleHidden},
    {3101, ControlClass::Static, "Card Title", {kCreatorLeft, 132, kCreatorColumn, 9}},
    {1105, ControlClass::Edit, "", {kCreatorLeft, 142, kCreatorColumn, 12},
     kStyleTabStop | kStyleAutoHorizontalScroll},
    {3102, ControlClass::Static, "File Name", {kCreatorLeft, 158, kCreatorColumn, 9}},
    {1117, ControlClass::Edit, "", {kCreatorLeft, 168, kCreatorColumn, 12},
     kStyleTabStop | kStyleAutoHorizontalScroll},
    {3103, ControlClass::Static, "Card Type", {kCreatorLeft, 184, kCreatorColumn, 9}},
    {1102, ControlClass::ComboBox, "", {kCreatorLeft, 194, kCreatorColumn, 13}, kStyleTabStop},
    {3104, ControlClass::Static, "Category", {kCreatorLeft, 211, kCreatorColumn, 9}},
    {1103, ControlClass::ComboBox, "", {kCreatorLeft, 221, kCreatorColumn, 13}, kStyleTabStop},
    {3105, ControlClass::Static, "Thumbnail", {kCreatorLeft, 238, kCreatorColumn, 9}},
    {1109, ControlClass::Static, "", {kCreatorLeft, 248, 90, 65}},
    {1110, ControlClass::Button, "Choose thumbnail", {kCreatorLeft, 318, 90, 14}, kStyleTabStop},
    {1325, ControlClass::Static, "", {kCreatorLeft, 340, kCreatorColumn, 10}},
    {1116, ControlClass::Button, "Exit", {kCreatorLeft, 360, 60, 14}, kStyleTabStop},
    {1437, ControlClass::Button, "Stop", {kCreatorLeft + 70, 360, 60, 14}, kStyleTabStop | kStyleHidden},
    {1133, ControlClass::Static, "", {160, 24, 330, 18}},
    {1134, ControlClass::Static, "", {160, 42, 330, 336}},
    // Photos.
    {3110, ControlClass::Static, "List of images inside your SWF file", {kPanelLeft, 48, 150, 9}},
    {1096, ControlClass::Static, "", {kPanelLeft, 60, 150, 306}, kStyleTabStop},
    {1095, ControlClass::Static, "", {320, 60, 10, 306}},
    {1101, ControlClass::Button, "User can replace this image", {kPhotoFieldsLeft, 60, 146, 12},
     kStyleTabStop | kStyleCheckBox},
    {3111, ControlClass::Static, "Image name", {kPhotoFieldsLeft, 78, 146, 9}},
    {1099, ControlClass::Edit, "", {kPhotoFieldsLeft, 88, 146, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3112, ControlClass::Static, "Give the picture a descriptive name, such as \"Bride\" or \"Group photo\"",
     {kPhotoFieldsLeft, 102, 146, 18}},
    {3113, ControlClass::Static, "Frame Label to show when user edit this image", {kPhotoFieldsLeft, 124, 146, 9}},
    {1106, ControlClass::Edit, "", {kPhotoFieldsLeft, 134, 146, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3114, ControlClass::Static, "The movie stops at this label while the user edits the picture",
     {kPhotoFieldsLeft, 148, 146, 18}},
    {3115, ControlClass::Static, "Photo background color", {kPhotoFieldsLeft, 172, 146, 9}},
    {1434, ControlClass::Button, "", {kPhotoFieldsLeft, 184, 30, 14}, kStyleTabStop},
    {1435, ControlClass::Button, "Apply to all", {kPhotoFieldsLeft + 36, 184, 60, 14}, kStyleTabStop},
    // Text.
    {3120, ControlClass::Static, "List of text inside your SWF file", {kPanelLeft, 48, 200, 9}},
    {1137, ControlClass::ComboBox, "", {kPanelLeft, 60, 200, 13}, kStyleTabStop},
    {3121, ControlClass::Static, "Description of this text", {kPanelLeft, 80, 250, 9}},
    {1138, ControlClass::Edit, "", {kPanelLeft, 90, 250, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3122, ControlClass::Static, "Initial text value", {kPanelLeft, 108, 250, 9}},
    {1140, ControlClass::Edit, "", {kPanelLeft, 118, 250, 48},
     kStyleTabStop | kStyleMultiLine | kStyleWantReturn | kStyleVerticalScroll},
    {3123, ControlClass::Static, "Frame label to show when user edit this text", {kPanelLeft, 172, 250, 9}},
    {1171, ControlClass::Edit, "", {kPanelLeft, 182, 250, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3124, ControlClass::Static, "Max text length", {kPanelLeft, 200, 60, 9}},
    {1145, ControlClass::Static, "", {kPanelLeft + 64, 200, 40, 9}},
    // Accessories.
    {3130, ControlClass::Static, "List of attributes inside your SWF file", {kPanelLeft, 48, 200, 9}},
    {1148, ControlClass::ComboBox, "", {kPanelLeft, 60, 200, 13}, kStyleTabStop},
    {3131, ControlClass::Static, "Description of this attributes", {kPanelLeft, 80, 250, 9}},
    {1155, ControlClass::Edit, "", {kPanelLeft, 90, 250, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3132, ControlClass::Static, "Frame label to show to when user edit this attribute", {kPanelLeft, 108, 250, 9}},
    {1168, ControlClass::Edit, "", {kPanelLeft, 118, 250, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {3133, ControlClass::Static, "Attribute selection items", {kPanelLeft, 136, 160, 9}},
    {1151, ControlClass::ComboBox, "", {kPanelLeft, 146, 160, 13}, kStyleTabStop},
    {1152, ControlClass::Button, "Add new item", {kPanelLeft + 166, 146, 70, 14}, kStyleTabStop},
    {1153, ControlClass::Button, "Delete selected item", {kPanelLeft + 240, 146, 80, 14}, kStyleTabStop},
    {3134, ControlClass::Static, "Text for current item", {kPanelLeft, 166, 160, 9}},
    {1156, ControlClass::Edit, "", {kPanelLeft, 176, 160, 36},
     kStyleTabStop | kStyleMultiLine | kStyleWantReturn | kStyleVerticalScroll},
    {3135, ControlClass::Static, "Variable value", {kPanelLeft, 218, 160, 9}},
    {1165, ControlClass::Edit, "", {kPanelLeft, 228, 160, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1162, ControlClass::Static, "", {kPanelLeft + 170, 176, 76, 52}},
    {1163, ControlClass::Button, "Choose thumbnail", {kPanelLeft + 170, 232, 76, 14}, kStyleTabStop},
};
}  // namespace

// The panel frame ends at 42 + 336 = 378, which leaves 10 units below it, the same margin as at
// its right edge (490 of 500). Several ids mean something else in other dialogs: 1097 is "Create"
// on the main menu, 1103 is a static there but the category combo box here, and 1437 reads "Stop"
// here instead of "Cancel". Code that handles an id must therefore know which dialog it came from.
const DialogTemplate kTemplateCreatorDialog = {166, 500, 388, "MS Sans Serif", 8, "Template Creator",
                                               kTemplateCreatorControls};

}  // namespace tarveny::dialogs
