// "Choose AVI CODEC", the program's own compressor chooser: the compressor, its quality,
// the key-frame rate and the data rate, OK and Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// The edits accept free text as far as this table goes: the range of 0 to 10000 is only wording in
// the label, so the code that reads the fields has to check it. Each edit starts one unit above
// its label, which lines up the text, and the unit names begin 6 units after the edits end at 220.
constexpr ControlTemplate kCodecChooserControls[] = {
    {3511, ControlClass::Static, "Compressor:", {14, 32, 66, 10}},
    {3512, ControlClass::ComboBox, "", {84, 30, 180, 13}, kStyleTabStop},
    {3513, ControlClass::Static, "Compression quality (0 to 10000):", {14, 54, 150, 10}},
    {3514, ControlClass::Edit, "", {170, 53, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {3515, ControlClass::Static, "Key frame every", {14, 74, 150, 10}},
    {3516, ControlClass::Edit, "", {170, 73, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {3517, ControlClass::Static, "frames", {226, 74, 40, 10}},
    {3518, ControlClass::Static, "Data rate", {14, 94, 150, 10}},
    {3519, ControlClass::Edit, "", {170, 93, 50, 12}, kStyleAutoHorizontalScroll | kStyleTabStop},
    {3520, ControlClass::Static, "KB/sec", {226, 94, 40, 10}},
    {1, ControlClass::Button, "OK", {80, 120, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {148, 120, 56, 17}, kStyleTabStop},
};
}  // namespace

// This is the highest id in the program, so the sorted list ends with it.
const DialogTemplate kCodecChooserDialog = {3510, 280, 146, "MS Sans Serif", 8,
                                            "Choose AVI CODEC", kCodecChooserControls};

}  // namespace tarveny::dialogs
