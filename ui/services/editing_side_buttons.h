#pragma once

#include <array>
#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// The row every editing page shares (collect photos, template, music and settings): the
// side buttons "Change photo", "Edit photo", "Change template" (on the customise page its
// own "Customize template"), "Decorate show" and
// "Change music and settings" between two decoration pictures, Save, and "Back to menu" at
// the right; Next and Back stay hidden. The page's own side button shows pressed.
class EditingSideButtons {
public:
    static constexpr int32_t kChangeTemplateId = 1428;
    static constexpr int32_t kEditPhotoId = 1429;
    static constexpr int32_t kChangeMusicId = 1430;
    static constexpr int32_t kChangePhotoId = 1432;
    static constexpr int32_t kDecorateId = 1462;
    // The customise page's own button in the place of "Change template".
    static constexpr int32_t kCustomizeTemplateId = 1796;
    static constexpr int32_t kNextId = 1091;
    static constexpr int32_t kBackId = 1092;
    static constexpr int32_t kBackToMenuId = 1185;

    // ownButtonId: the page's own side button; saveId: its Save button (1129 or 1131).
    EditingSideButtons(CAppDialog& page, int32_t ownButtonId, int32_t saveId);

    // The looks of the row's hover buttons, for the page's AttachHoverButtons.
    std::array<HoverButtonLook, 10> Looks() const;
    // Hides Next, Back and Save, shows the side buttons and pictures, and gives "Change
    // template" and "Back to menu" the looks of the open show.
    void Activate();
    // Save shown, enabled when not busy and the show is modified; the rest enabled when
    // not busy; the own button pressed.
    void Update();
    // The side button's page, shown with activation; false for another control (and for
    // the own button, which leads nowhere).
    bool GoTo(int32_t buttonId);
    // The progress bar along the bottom with Cancel beside it, the row above it, Help at
    // the top right. Gives the top of the row.
    int32_t Layout(int32_t left, int32_t right, int32_t bottom);

    // The page a side button leads to; -1 for another control and the own button.
    int32_t TargetPage(int32_t buttonId) const;

private:
    bool IsOffered(int32_t buttonId) const;

    CAppDialog& page_;
    int32_t ownButtonId_;
    int32_t saveId_;
};

}  // namespace tarveny
