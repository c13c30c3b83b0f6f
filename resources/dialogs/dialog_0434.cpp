// The parameter sliders of the photo-effects page: three labels, each over its slider.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
constexpr ControlTemplate kEffectParamsControls[] = {
    {1733, ControlClass::Static, "Slider 1", {4, 2, 110, 9}},
    {1732, ControlClass::Static, "", {4, 11, 110, 9}, kStyleFrame},
    {1735, ControlClass::Static, "Slider 2", {4, 23, 110, 9}},
    {1734, ControlClass::Static, "", {4, 32, 110, 9}, kStyleFrame},
    {1736, ControlClass::Static, "Slider 3", {4, 44, 110, 9}},
    {1737, ControlClass::Static, "", {4, 53, 110, 9}, kStyleFrame},
};
}  // namespace

const DialogTemplate kEffectParamsDialog = {434, 118, 64, "MS Sans Serif", 8, "", kEffectParamsControls};

}  // namespace tarveny::dialogs
