// The content download page: the banner along the top with Help at its right, the web view
// below, Back and Refresh along the bottom with the download's progress and Cancel beside
// them while a content file comes in.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kDownloadPageControls[] = {
    {1187, ControlClass::Static, "", {7, 4, 285, 23}, kStyleNone},
    {1198, ControlClass::Custom, "", {7, 33, 395, 201}, kStyleTabStop, "ContentBrowser"},
    {1092, ControlClass::Button, "Back", {7, 240, 29, 16}, kStyleTabStop},
    {1186, ControlClass::Button, "Refresh", {38, 240, 78, 16}, kStyleTabStop},
    {1325, ControlClass::Static, "", {122, 243, 232, 10}, kStyleNone},
    {1437, ControlClass::Button, "Cancel", {358, 240, 44, 16}, kStyleTabStop | kStyleHidden},
    {1532, ControlClass::Button, "Help", {357, 7, 44, 17}, kStyleTabStop},
};
}  // namespace

const DialogTemplate kDownloadPageDialog = {173, 409, 263, "Comic Sans MS", 9, "",
                                            kDownloadPageControls};

}  // namespace tarveny::dialogs
