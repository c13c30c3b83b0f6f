/*
 * Finds dialog layouts by id and turns their dialog units into pixels. Lookups scan one fixed list
 * of template addresses, while the full listing uses a copy sorted on first use. A size request
 * goes from id to template, then to the base units of its font, and ends as a pixel rectangle. The
 * templates themselves are never changed.
 */
#include "resources/dialogs/dialog_template.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "resources/dialogs/dialog_tables.h"

namespace tarveny {
namespace {

// Holds addresses, not copies. The order is free, and the array takes its length from the entries.
const auto kAllDialogs = std::to_array<const DialogTemplate*>({
    &dialogs::kFacePickerDialog,   &dialogs::kItemPickerDialog, &dialogs::kEffectParamsDialog,
    &dialogs::kMessageDialog,      &dialogs::kConfirmDialog,       &dialogs::kTextEntryDialog,
    &dialogs::kTextPopupDialog,    &dialogs::kFullScreenPlayerDialog,
    &dialogs::kClipartPackageDialog, &dialogs::kTipDialog,         &dialogs::kPickerDialog,
    &dialogs::kColorPopupDialog,   &dialogs::kFolderBrowseDialog,  &dialogs::kErrorReportDialog,
    &dialogs::kSysMenuAboutDialog, &dialogs::kMainWindowDialog,    &dialogs::kSettingsDialog,
    &dialogs::kAboutDialog,        &dialogs::kWelcomeDialog,       &dialogs::kPlayerDialog,
    &dialogs::kShowTypeDialog,     &dialogs::kMainMenuDialog,      &dialogs::kNewShowDialog,
    &dialogs::kChooseTemplateDialog, &dialogs::kCreateShowDialog, &dialogs::kPreviewTemplateDialog,
    &dialogs::kCollectPhotosDialog, &dialogs::kSelectPhotosDialog,
    &dialogs::kTemplateCreatorDialog, &dialogs::kMusicPackerDialog, &dialogs::kClipartPackerDialog,
    &dialogs::kMakerDialog,
    &dialogs::kCompressionSettingsDialog, &dialogs::kShowBrandingDialog,
    &dialogs::kMakeWallpaperDialog, &dialogs::kChoosePrintingDialog,
    &dialogs::kMakeHtmlDialog,     &dialogs::kFtpAccountDialog,    &dialogs::kFtpPassiveModeDialog,
    &dialogs::kPhotoEffectsDialog,
    &dialogs::kCustomizeTemplateDialog, &dialogs::kEditAppearanceDialog,
    &dialogs::kEditTransitionDialog, &dialogs::kEditIntroDialog, &dialogs::kCreditStyleDialog,
    &dialogs::kChooseCdTypeDialog, &dialogs::kCaptureSwfDialog, &dialogs::kAviCodecDialog,
    &dialogs::kVideoOutputDialog, &dialogs::kCodecChooserDialog,
    &dialogs::kSignInDialog, &dialogs::kAccountStatusDialog, &dialogs::kCreateAccountDialog,
    &dialogs::kUploadShowDialog,
    &dialogs::kInsertMessagesDialog,
    &dialogs::kMakeScreenSaverDialog, &dialogs::kMakeExeDialog,
    &dialogs::kMakeCdDialog,
    &dialogs::kBurnToCdDialog,
    &dialogs::kDecorateDialog,
    &dialogs::kSoundOptionsDialog,
    // The e-card address book.
    &dialogs::kAddressBookDialog,
    &dialogs::kDownloadPageDialog,
    &dialogs::kRecordVoiceDialog,
});

int32_t ScaleDialogUnits(int32_t units, int32_t baseUnit, int32_t divisor) {
    // Adding half the divisor rounds to the nearest pixel for units of zero or more: 17 units at
    // base 13 give (221 + 4) / 8 = 28. The product is 64-bit so that it cannot overflow.
    return static_cast<int32_t>((static_cast<int64_t>(units) * baseUnit + divisor / 2) / divisor);
}

}  // namespace

const char* ControlClassName(ControlClass kind) {
    switch (kind) {
        case ControlClass::Button:
            return "BUTTON";
        case ControlClass::Edit:
            return "EDIT";
        case ControlClass::Static:
            return "STATIC";
        case ControlClass::ListBox:
            return "LISTBOX";
        case ControlClass::ComboBox:
            return "COMBOBOX";
        case ControlClass::Custom:
            break;
    }
    // Reached for Custom, whose class name is in the control's customClass.
    return "";
}

// Font name and size must both match; other fonts share the default pair.
DialogBaseUnits BaseUnitsOf(const DialogTemplate& dialog) {
    // Comic Sans MS 9 was measured on its stand-in, Comic Neue, at 96 dots per inch.
    if (std::strcmp(dialog.fontName, "Comic Sans MS") == 0 && dialog.pointSize == 9) {
        return {6, 14};
    }
    return {6, 13};
}

// Scales the edges, not the size, so controls that touch in units also touch in pixels. At base 6,
// x 21 and width 11 give edges 32 and 48, 16 pixels apart, though 11 units alone would round to
// 17.
PixelRect DialogUnitsToPixels(const DialogTemplate& dialog, const DialogUnitRect& rect) {
    const DialogBaseUnits base = BaseUnitsOf(dialog);
    const int32_t left = ScaleDialogUnits(rect.x, base.x, 4);
    const int32_t top = ScaleDialogUnits(rect.y, base.y, 8);
    return {left, top, ScaleDialogUnits(rect.x + rect.width, base.x, 4),
            ScaleDialogUnits(rect.y + rect.height, base.y, 8)};
}

std::span<const DialogTemplate* const> AllDialogTemplates() {
    // Built once, on the first call, and kept until the program ends, so the returned span stays
    // valid.
    static const auto sorted = [] {
        auto dialogs = kAllDialogs;
        std::sort(dialogs.begin(), dialogs.end(),
                  [](const DialogTemplate* a, const DialogTemplate* b) { return a->id < b->id; });
        return dialogs;
    }();
    return sorted;
}

const DialogTemplate* FindDialogTemplate(int32_t id) {
    // If two templates had the same id, the earlier entry would win.
    for (const DialogTemplate* dialog : kAllDialogs) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

PixelRect GetDialogClientRect(int32_t dialogId, const std::string& library) {
    // A named library skips the search, even when the id exists here.
    const DialogTemplate* dialog = library.empty() ? FindDialogTemplate(dialogId) : nullptr;
    if (dialog == nullptr) {
        return {};
    }
    // With the origin at zero, the right and bottom edges equal the size: dialog 677, 278 by 250
    // units, gives 417 by 406 pixels.
    return DialogUnitsToPixels(*dialog, {0, 0, dialog->width, dialog->height});
}

}  // namespace tarveny
