// The folder browser: the tree with its scroll bars, the chosen folder and three buttons.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kFolderBrowseControls[] = {
    {1966, ControlClass::Static, "", {10, 38, 272, 182}, kStyleTabStop},
    {1, ControlClass::Button, "OK", {40, 245, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {103, 245, 56, 17}, kStyleTabStop},
    {2036, ControlClass::Button, "Create new folder", {166, 245, 87, 17}, kStyleTabStop},
    {1973, ControlClass::Static, "", {288, 38, 12, 182}},
    {1974, ControlClass::Static, "", {10, 224, 272, 11}},
    {1975, ControlClass::Static, "", {10, 22, 290, 12}},
};
}  // namespace

const DialogTemplate kFolderBrowseDialog = {762, 310, 270, "MS Sans Serif", 8, "Select a folder",
                                            kFolderBrowseControls};

}  // namespace tarveny::dialogs
