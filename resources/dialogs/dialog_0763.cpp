// The branding of a produced show: title, author, web site, the splash screen and the logo
// with its picture and Browse button.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Labels start at 20 and fields at 104. The author label has a line break, so it is 22 units high
// and starts above its field. Both check pictures are tab stops as well as clickable, while their
// labels only report clicks. The logo rectangle is in dialog units, unlike the size in its
// caption: 196 by 44 units become 294 by 72 pixels.
constexpr ControlTemplate kShowBrandingControls[] = {
    {2014, ControlClass::Static, "Title", {20, 32, 60, 10}},
    {2015, ControlClass::Edit, "", {104, 30, 190, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {2003, ControlClass::Static, "Company Name/\nAuthor", {20, 48, 82, 22}},
    {1994, ControlClass::Edit, "", {104, 52, 190, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1995, ControlClass::Static, "Website", {20, 76, 60, 10}},
    {1996, ControlClass::Edit, "", {104, 74, 190, 12}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {2000, ControlClass::Static, "Splash screen", {20, 96, 80, 10}},
    {2001, ControlClass::Static, "", {104, 95, 11, 11}, kStyleNotify | kStyleTabStop},
    {2002, ControlClass::Static, "Always show splash screen window", {120, 96, 180, 10},
     kStyleNotify},
    {1997, ControlClass::Static, "", {20, 116, 11, 11}, kStyleNotify | kStyleTabStop},
    {2004, ControlClass::Static, "Logo", {36, 117, 44, 10}, kStyleNotify},
    {1998, ControlClass::Static, "", {104, 112, 196, 44}, kStyleNotify},
    {1999, ControlClass::Button, "Browse", {20, 134, 56, 17}, kStyleTabStop},
    {2016, ControlClass::Static, "Recommended (300x50 pixels)", {104, 160, 196, 10}},
    {1, ControlClass::Button, "OK", {50, 182, 56, 17}, kStyleTabStop},
    {2, ControlClass::Button, "Cancel", {120, 182, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {190, 182, 56, 17}, kStyleTabStop},
};
}  // namespace

// The template refers to the control array through a span and does not copy it. This works because
// the array has static storage and lasts as long as the program.
const DialogTemplate kShowBrandingDialog = {763, 310, 210, "MS Sans Serif", 8,
                                            "Branding settings", kShowBrandingControls};

}  // namespace tarveny::dialogs
