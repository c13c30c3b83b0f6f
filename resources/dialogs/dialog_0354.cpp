// The clip-art packer: a single clip (movie and thumbnail), a folder of clips, the bundle's
// type, group and name, and the automatic packing of a whole source tree.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Lays out one dialog as constant data, with no code that runs. Each table row gives a control's
// id, class, text, rectangle and styles, and the template at the end ties the table to the
// dialog's number, size, font and caption. The three file rows share the constants below so that
// their columns stay aligned. Rows with empty text leave their content to be set at run time.
constexpr int32_t kClipPackerLeft = 14;
// A width, not a right edge: 14 + 200 ends at 214, 8 units short of the Browse column.
constexpr int32_t kClipPackerPath = 200;
// A 50-unit button here ends at 272, inside the dialog width of 284.
constexpr int32_t kClipPackerBrowse = 222;
// Three buttons read "Browse", so only the ids 1516, 1522 and 1617 tell them apart. The path lines
// do not wrap, which keeps a long path on its single 10-unit line. Stop is created hidden and has
// to be shown before it can be used.
constexpr ControlTemplate kClipartPackerControls[] = {
    {3540, ControlClass::Static, "Single clip bundle", {kClipPackerLeft, 24, 120, 9}},
    {3541, ControlClass::Static, "SWF file", {kClipPackerLeft, 36, 60, 9}},
    {1515, ControlClass::Static, "", {kClipPackerLeft, 46, kClipPackerPath, 10}, kStyleLeftNoWordWrap},
    {1516, ControlClass::Button, "Browse", {kClipPackerBrowse, 44, 50, 14}, kStyleTabStop},
    {3542, ControlClass::Static, "Thumbnail file", {kClipPackerLeft, 62, 60, 9}},
    {1109, ControlClass::Static, "", {kClipPackerLeft, 72, kClipPackerPath, 10}, kStyleLeftNoWordWrap},
    {1522, ControlClass::Button, "Browse", {kClipPackerBrowse, 70, 50, 14}, kStyleTabStop},
    {3543, ControlClass::Static, "Multiple clip bundle", {kClipPackerLeft, 92, 120, 9}},
    {3544, ControlClass::Static, "Folder containing SWF and thumbnails", {kClipPackerLeft, 104, 160, 9}},
    {1616, ControlClass::Static, "", {kClipPackerLeft, 114, kClipPackerPath, 10}, kStyleLeftNoWordWrap},
    {1617, ControlClass::Button, "Browse", {kClipPackerBrowse, 112, 50, 14}, kStyleTabStop},
    {3545, ControlClass::Static, "Type", {kClipPackerLeft, 136, 60, 9}},
    {1538, ControlClass::ComboBox, "", {80, 134, 130, 13}, kStyleTabStop},
    {3546, ControlClass::Static, "Clipart group", {kClipPackerLeft, 154, 60, 9}},
    {1519, ControlClass::ComboBox, "", {80, 152, 130, 13}, kStyleTabStop},
    {3547, ControlClass::Static, "Clipart name", {kClipPackerLeft, 172, 60, 9}},
    {1520, ControlClass::Edit, "", {80, 170, 130, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1618, ControlClass::Button, "Convert old clip", {kClipPackerLeft, 194, 74, 14}, kStyleTabStop},
    {1702, ControlClass::Button, "Get Thumbnails", {92, 194, 74, 14}, kStyleTabStop},
    {1752, ControlClass::Button, "Automatic", {170, 194, 64, 14}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {150, 216, 56, 14}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {212, 216, 56, 14}, kStyleTabStop},
    {1325, ControlClass::Static, "", {kClipPackerLeft, 238, 190, 10}},
    {1437, ControlClass::Button, "Stop", {212, 236, 56, 14}, kStyleTabStop | kStyleHidden},
};
}  // namespace

// The lowest control, Stop, ends at 236 + 14 = 250, so a height of 258 leaves 8 units below it.
const DialogTemplate kClipartPackerDialog = {354, 284, 258, "MS Sans Serif", 8, "Clipart Packer",
                                             kClipartPackerControls};

}  // namespace tarveny::dialogs
