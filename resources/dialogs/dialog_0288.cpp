// Page 12, making the video: the area the movie is shown in (hidden, it only marks the
// place), the preview that stands there, the progress bar and the job's Cancel.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kCaptureSwfControls[] = {
    {1449, ControlClass::Static, "", {14, 14, 472, 260}, kStyleHidden},
    {1343, ControlClass::Custom, "", {14, 14, 472, 260}, kStyleNone, "VideoPreview"},
    {1325, ControlClass::Static, "", {8, 296, 420, 12}, kStyleNone},
    {1437, ControlClass::Button, "Cancel", {436, 294, 56, 16}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kCaptureSwfDialog = {288, 500, 316, "MS Sans Serif", 8, "",
                                          kCaptureSwfControls};

}  // namespace tarveny::dialogs
