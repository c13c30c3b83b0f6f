#pragma once

// Dialog layouts by number, as declarative tables: the dialog's size in dialog units and
// its font, then each control with its class, text, rectangle and styles. The dialog
// framework builds its windows from these; pages read a dialog's size without building it.

#include <cstdint>
#include <span>
#include <string>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// The window classes of template controls; the framework reports notifications with these
// names ("BUTTON", "EDIT", ...).
enum class ControlClass {
    Button = 1,
    Edit,
    Static,
    ListBox,
    ComboBox,
    // A control of another kind (the movie player, a tab strip): an empty place that the
    // dialog fills with its own control.
    Custom,
};

const char* ControlClassName(ControlClass kind);

// Control styles, combined with |.
enum ControlStyle : uint32_t {
    kStyleNone = 0,
    // A static control that reports clicks.
    kStyleNotify = 1u << 0,
    // Static text alignment; left with word wrap when none is given.
    kStyleCenter = 1u << 1,
    kStyleRight = 1u << 2,
    kStyleLeftNoWordWrap = 1u << 3,
    kStyleCenterImage = 1u << 4,
    // An edit that keeps Enter for a line break (with kStyleMultiLine).
    kStyleWantReturn = 1u << 5,
    kStyleMultiLine = 1u << 6,
    kStyleVerticalScroll = 1u << 7,
    kStyleAutoHorizontalScroll = 1u << 8,
    kStyleTabStop = 1u << 9,
    // Created hidden.
    kStyleHidden = 1u << 10,
    // A check box button.
    kStyleCheckBox = 1u << 11,
    // A frame that another window replaces.
    kStyleFrame = 1u << 12,
    // An edit the user cannot change.
    kStyleReadOnly = 1u << 13,
    // A single-line edit that shows a bullet for each character.
    kStylePassword = 1u << 14,
};

// A rectangle in dialog units: x, y, width, height.
struct DialogUnitRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct ControlTemplate {
    int32_t id = 0;
    ControlClass kind = ControlClass::Static;
    const char* text = "";
    DialogUnitRect rect;
    uint32_t styles = kStyleNone;
    // The class of a ControlClass::Custom control ("ShockwaveFlash", ...).
    const char* customClass = "";
};

struct DialogTemplate {
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    const char* fontName = "MS Sans Serif";
    int32_t pointSize = 8;
    const char* caption = "";
    // In tab order.
    std::span<const ControlTemplate> controls;
};

// Pixels per dialog unit come from the font's base units: x = units × baseX / 4,
// y = units × baseY / 8. They are fixed per font so that layouts do not depend on the
// installed fonts.
struct DialogBaseUnits {
    int32_t x = 6;
    int32_t y = 13;
};
DialogBaseUnits BaseUnitsOf(const DialogTemplate& dialog);
PixelRect DialogUnitsToPixels(const DialogTemplate& dialog, const DialogUnitRect& rect);

// Every template the program has, by ascending id.
std::span<const DialogTemplate* const> AllDialogTemplates();
// The template of that id; nullptr when the program has none.
const DialogTemplate* FindDialogTemplate(int32_t id);

// The client rectangle (0, 0, width, height) in pixels of the dialog of that id. A library
// argument names another program's resources, which Linux programs do not carry: it gives
// an empty rectangle, as does an unknown id.
PixelRect GetDialogClientRect(int32_t dialogId, const std::string& library = {});

}  // namespace tarveny
