#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// A plain dialog that carries controls for the gallery: a background, a caption and
// labelled places, built in code.
class GallerySheet : public CAppDialog {
public:
    GallerySheet(const std::string& caption, int32_t width, int32_t height);

    // A caption label at the position, in the theme's prompt style.
    void AddCaption(const std::string& text, int32_t x, int32_t y, int32_t width = 200);
    // Places a control made for this sheet.
    template <class Control>
    Control* Place(Control* control, int32_t x, int32_t y, int32_t width, int32_t height) {
        control->setParent(this);
        control->setGeometry(x, y, width, height);
        return control;
    }
};

}  // namespace tarveny
