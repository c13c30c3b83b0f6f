/*
 * Sets up a bare skinned dialog at a given size for gallery builders to fill, with 18-pixel-high
 * caption labels added through Place, which makes the sheet own them.
 */
#include "ui/gallery/gallery_sheet.h"

#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"

namespace tarveny {

GallerySheet::GallerySheet(const std::string& caption, int32_t width, int32_t height)
    : CAppDialog(kDialogBuiltInCode, nullptr) {
    resize(width, height);
    EnsureInitialized();
    SetSkinBitmap(169);
    SetCaption(caption);
}

void GallerySheet::AddCaption(const std::string& text, int32_t x, int32_t y, int32_t width) {
    auto* label = Place(new CLinkLabel, x, y, width, 18);
    label->SetText(text);
    ApplyLabelStyle(*label, 4);
}

}  // namespace tarveny
