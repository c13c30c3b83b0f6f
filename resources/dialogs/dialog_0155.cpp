// The e-card page: the picture, six recipient rows under "To", the "From" row, subject and
// message, the credits (hidden), the sending progress with Abort, the export progress with
// its Cancel, and Send, the address book and Back.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Left edge of the captions; row numbers sit 4 further in, at 106 to 116, just short of the name
// column.
constexpr int32_t kECardLabelX = 102;
// Left edge of the name fields. Subject and message start 32 further right, at 150, to clear their
// captions.
constexpr int32_t kECardNameX = 118;
// The name fields end at 118 + 136 = 254, which leaves a gap of 8 before this column.
constexpr int32_t kECardEmailX = 262;
// Shared by the six recipient rows and the "From" row, so those fields stay aligned.
constexpr int32_t kECardNameWidth = 136;
// Sets the right edge at 262 + 170 = 432. The subject and message fields end there too (150 +
// 282), but with a literal width that must be changed along with this one.
constexpr int32_t kECardEmailWidth = 170;
// Top of the first recipient row, just under the column headings, which end at 29.
constexpr int32_t kECardRowTop = 30;
// Must stay larger than the edit height; 16 against 12 leaves 4 units between rows.
constexpr int32_t kECardRowStep = 16;
// Used for the single-line fields; the message box has its own height of 56.
constexpr int32_t kECardEditHeight = 12;

// Counts rows from zero, so the row labelled "6" is RowTop(5) = 30 + 5 * 16 = 110 and ends at 122,
// above the address book button at 128. There is no range check: a seventh row would start at 126
// and run into that button. It has to be constexpr because the constexpr table below calls it.
constexpr int32_t RowTop(int32_t row) { return kECardRowTop + row * kECardRowStep; }

// Recipient ids follow no arithmetic, so a row's pair must be looked up, not computed: 1075/1076,
// 1083/1084, 1078/1079, 1085/1086, 1080/1082, 1087/1088. The fifth pair skips 1081, which is the
// picture. The hidden credits field (150 to 350 at 284) lies over Send and Abort, so it cannot be
// shown together with them. Id 1091 is "Send e-card" here but Next on the earlier pages. The
// message needs the want-return style because Enter would otherwise go to the dialog's default
// button instead of starting a new line.
constexpr ControlTemplate kInsertMessagesControls[] = {
    {1081, ControlClass::Static, "", {8, 8, 80, 49}},
    {1330, ControlClass::Static, "", {96, 6, 344, 274}, kStyleHidden},
    {2101, ControlClass::Static, "To", {kECardLabelX, 10, 30, 10}},
    {2102, ControlClass::Static, "Name", {kECardNameX, 20, 60, 9}},
    {2103, ControlClass::Static, "Email", {kECardEmailX, 20, 60, 9}},
    {2104, ControlClass::Static, "1", {kECardLabelX + 4, RowTop(0) + 2, 10, 9}},
    {1075, ControlClass::Edit, "", {kECardNameX, RowTop(0), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1076, ControlClass::Edit, "", {kECardEmailX, RowTop(0), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2105, ControlClass::Static, "2", {kECardLabelX + 4, RowTop(1) + 2, 10, 9}},
    {1083, ControlClass::Edit, "", {kECardNameX, RowTop(1), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1084, ControlClass::Edit, "", {kECardEmailX, RowTop(1), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2106, ControlClass::Static, "3", {kECardLabelX + 4, RowTop(2) + 2, 10, 9}},
    {1078, ControlClass::Edit, "", {kECardNameX, RowTop(2), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1079, ControlClass::Edit, "", {kECardEmailX, RowTop(2), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2107, ControlClass::Static, "4", {kECardLabelX + 4, RowTop(3) + 2, 10, 9}},
    {1085, ControlClass::Edit, "", {kECardNameX, RowTop(3), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1086, ControlClass::Edit, "", {kECardEmailX, RowTop(3), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2108, ControlClass::Static, "5", {kECardLabelX + 4, RowTop(4) + 2, 10, 9}},
    {1080, ControlClass::Edit, "", {kECardNameX, RowTop(4), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1082, ControlClass::Edit, "", {kECardEmailX, RowTop(4), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2109, ControlClass::Static, "6", {kECardLabelX + 4, RowTop(5) + 2, 10, 9}},
    {1087, ControlClass::Edit, "", {kECardNameX, RowTop(5), kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1088, ControlClass::Edit, "", {kECardEmailX, RowTop(5), kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1275, ControlClass::Button, "Insert From address book", {kECardNameX, 128, 88, 17},
     kStyleTabStop},
    {2110, ControlClass::Static, "From", {kECardLabelX, 154, 30, 10}},
    {1073, ControlClass::Edit, "", {kECardNameX, 166, kECardNameWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {1074, ControlClass::Edit, "", {kECardEmailX, 166, kECardEmailWidth, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2111, ControlClass::Static,
     "We will send a notification to this email address after email is sent",
     {kECardEmailX, 181, 170, 18}},
    {2112, ControlClass::Static, "Subject", {kECardLabelX, 202, 40, 10}},
    {1267, ControlClass::Edit, "", {kECardNameX + 32, 200, 282, kECardEditHeight},
     kStyleAutoHorizontalScroll | kStyleTabStop},
    {2113, ControlClass::Static, "Message", {kECardLabelX, 218, 44, 10}},
    {1077, ControlClass::Edit, "", {kECardNameX + 32, 218, 282, 56},
     kStyleMultiLine | kStyleWantReturn | kStyleVerticalScroll | kStyleTabStop},
    {2114, ControlClass::Static, "Credits left:", {kECardLabelX, 286, 44, 10}, kStyleHidden},
    {1246, ControlClass::Edit, "", {kECardNameX + 32, 284, 200, kECardEditHeight},
     kStyleReadOnly | kStyleHidden},
    {1091, ControlClass::Button, "Send e-card", {kECardNameX + 32, 284, 56, 17}, kStyleTabStop},
    {1230, ControlClass::Button, "Abort", {kECardNameX + 94, 284, 56, 17},
     kStyleHidden | kStyleTabStop},
    {1206, ControlClass::Static, "Sending show progress", {kECardNameX + 156, 278, 126, 9},
     kStyleHidden},
    {1205, ControlClass::Static, "", {kECardNameX + 156, 288, 126, 11}, kStyleHidden},
    {1325, ControlClass::Static, "", {8, 300, 300, 10}, kStyleHidden},
    {1437, ControlClass::Button, "Cancel", {314, 296, 56, 17}, kStyleHidden | kStyleTabStop},
    {1092, ControlClass::Button, "Back", {436, 296, 56, 17}, kStyleTabStop},
};
}  // namespace

// Back and Cancel reach 296 + 17 = 313, so the height of 316 leaves 3 units below them.
const DialogTemplate kInsertMessagesDialog = {155, 500, 316, "MS Sans Serif", 8, "",
                                              kInsertMessagesControls};

}  // namespace tarveny::dialogs
