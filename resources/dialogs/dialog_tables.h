/*
 * Declares the layouts by name so that the lookup code can gather their addresses from many source
 * files into one list. A layout file includes this header too, which lets its const definition be
 * seen by the linker. A new dialog needs three things: its definition, a declaration here and an
 * entry in kAllDialogs, without which a search by id does not find it. The order of the
 * declarations has no effect, since the list is sorted by id when it is asked for.
 */
#pragma once

// The program's dialog layouts, one file each (dialog_<id>.cpp).

#include "resources/dialogs/dialog_template.h"

namespace tarveny::dialogs {

// A const object at namespace scope is private to its source file unless it was first declared
// extern. A definition that does not see its line here fails at link time. The number at the end
// of a line repeats the template's id and has to be kept in step by hand.
extern const DialogTemplate kSysMenuAboutDialog;      // 100
extern const DialogTemplate kMainWindowDialog;        // 102
extern const DialogTemplate kChooseTemplateDialog;    // 130
extern const DialogTemplate kCreateShowDialog;        // 133
extern const DialogTemplate kPreviewTemplateDialog;   // 140
extern const DialogTemplate kTemplateCreatorDialog;   // 166
extern const DialogTemplate kMessageDialog;           // 158
extern const DialogTemplate kConfirmDialog;           // 165
extern const DialogTemplate kMainMenuDialog;          // 171
extern const DialogTemplate kDownloadPageDialog;      // 173
extern const DialogTemplate kPlayerDialog;            // 174
extern const DialogTemplate kTextEntryDialog;         // 170
extern const DialogTemplate kFacePickerDialog;        // 275
extern const DialogTemplate kCollectPhotosDialog;     // 277
extern const DialogTemplate kChoosePrintingDialog;    // 304
extern const DialogTemplate kPhotoEffectsDialog;      // 433
extern const DialogTemplate kTextPopupDialog;         // 318
extern const DialogTemplate kItemPickerDialog;        // 320
extern const DialogTemplate kMusicPackerDialog;       // 353
extern const DialogTemplate kClipartPackerDialog;     // 354
extern const DialogTemplate kFullScreenPlayerDialog;  // 378
extern const DialogTemplate kMakeWallpaperDialog;     // 382
extern const DialogTemplate kClipartPackageDialog;    // 389
extern const DialogTemplate kCompressionSettingsDialog;  // 391
extern const DialogTemplate kMakeHtmlDialog;          // 381
extern const DialogTemplate kClipartPackageDialog;    // 389
extern const DialogTemplate kFtpAccountDialog;        // 392
extern const DialogTemplate kEffectParamsDialog;      // 434
extern const DialogTemplate kTipDialog;               // 650
extern const DialogTemplate kWelcomeDialog;           // 653
extern const DialogTemplate kShowTypeDialog;          // 676
extern const DialogTemplate kPickerDialog;            // 677
extern const DialogTemplate kFtpPassiveModeDialog;    // 678
// Uses control id 1966 for the folder tree, as kFolderBrowseDialog does, but the ids of the tree's
// scroll bars differ: 1967 and 1970 here, 1973 and 1974 there.
extern const DialogTemplate kSelectPhotosDialog;      // 752
extern const DialogTemplate kColorPopupDialog;        // 729
extern const DialogTemplate kErrorReportDialog;       // 735
extern const DialogTemplate kNewShowDialog;           // 726
extern const DialogTemplate kSettingsDialog;          // 749
extern const DialogTemplate kFolderBrowseDialog;      // 762
extern const DialogTemplate kMakerDialog;             // 767
extern const DialogTemplate kShowBrandingDialog;      // 763
// Separate from kSysMenuAboutDialog, which has id 100.
extern const DialogTemplate kAboutDialog;             // 771
extern const DialogTemplate kCustomizeTemplateDialog;  // 659
extern const DialogTemplate kEditAppearanceDialog;     // 666
extern const DialogTemplate kEditTransitionDialog;     // 668
extern const DialogTemplate kEditIntroDialog;          // 669
extern const DialogTemplate kCreditStyleDialog;        // 674
// Video output.
extern const DialogTemplate kChooseCdTypeDialog;      // 287
extern const DialogTemplate kCaptureSwfDialog;        // 288
// Easily confused with kCodecChooserDialog: 351 and 3510 are different templates.
extern const DialogTemplate kAviCodecDialog;          // 351
extern const DialogTemplate kVideoOutputDialog;       // 352
extern const DialogTemplate kCodecChooserDialog;      // 3510
// The online account's dialogs.
extern const DialogTemplate kSignInDialog;            // 256
extern const DialogTemplate kAccountStatusDialog;     // 257
extern const DialogTemplate kCreateAccountDialog;     // 259
extern const DialogTemplate kUploadShowDialog;        // 390
// The e-card page.
extern const DialogTemplate kInsertMessagesDialog;    // 155
extern const DialogTemplate kMakeCdDialog;            // 199
extern const DialogTemplate kBurnToCdDialog;          // 198
// Shares control ids 1637, 1437, 1325 and 1532 with kMakeExeDialog, so code for a making run can
// address both alike. Browse and Settings differ: 1925 and 2018 here, 1935 and 1991 there.
extern const DialogTemplate kMakeScreenSaverDialog;   // 742
extern const DialogTemplate kMakeExeDialog;           // 743
extern const DialogTemplate kDecorateDialog;          // 345
extern const DialogTemplate kSoundOptionsDialog;      // 424
// The e-card address book.
extern const DialogTemplate kAddressBookDialog;       // 267
extern const DialogTemplate kRecordVoiceDialog;       // 376

}  // namespace tarveny::dialogs
