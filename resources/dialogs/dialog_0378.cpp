// The full-screen player: the movie and one Close button below it.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kFullScreenPlayerControls[] = {
    {1, ControlClass::Button, "Stop", {236, 340, 72, 16}, kStyleTabStop},
    {1052, ControlClass::Custom, "", {10, 10, 524, 320}, kStyleNone, "ShockwaveFlash"},
};
}  // namespace

const DialogTemplate kFullScreenPlayerDialog = {378, 544, 362, "MS Sans Serif", 8, "",
                                                kFullScreenPlayerControls};

}  // namespace tarveny::dialogs
