/*
 * Turns clicks on the page's checks and labels into single-field changes of an AviSettings record,
 * then redraws the controls from that record. The page keeps no settings itself: the capture page
 * owns them, CurrentSettings reads them and ChangeSettings writes them back. OnCommand first
 * searches the choice table, then the four navigation and setup buttons, and passes other commands
 * to the base class. Without a capture page the choices do nothing, while Back, Next and the menu
 * button still work through the main window's services.
 */
#include "output/video_pages/choose_cd_type_dlg.h"

#include <algorithm>

#include "output/video/avi_settings.h"
#include "output/video_pages/avi_codec_dlg.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "platform/drawing/cdc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_check.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr int32_t kCdTypeBannerId = 1337;
constexpr int32_t kCdTypeBannerBitmap = 364;
constexpr int32_t kCdTypeCheckBitmap = 393;
constexpr int32_t kCdTypeMargin = 10;
constexpr int32_t kCdTypeHeadingStyle = 4;
constexpr int32_t kCdTypeLabelStyle = 3;

constexpr int32_t kCdTypeVcdCheck = 1442;
constexpr int32_t kCdTypeSvcdCheck = 1443;
constexpr int32_t kCdTypeDvdCheck = 1467;
constexpr int32_t kCdTypeAviCheck = 1476;
constexpr int32_t kCdTypePalCheck = 1472;
constexpr int32_t kCdTypeNtscCheck = 1473;
constexpr int32_t kCdTypePalLabel = 1474;
constexpr int32_t kCdTypeNtscLabel = 1475;
constexpr int32_t kCdTypeFullCheck = 1679;
constexpr int32_t kCdTypeReducedCheck = 1681;

constexpr int32_t kCdTypeHeadings[] = {1441, 1471, 1606};
// The DVD's labels, 1468 and 1469, are left out, so they stay plain template controls like its
// check box.
constexpr int32_t kCdTypeLabels[] = {1444, 1445, 1446, 1447, 1477, 1478, 1474, 1475, 1607, 1608};

// A choice of the page: its check, its labels (0 for none), and what it sets.
struct CdTypeChoice {
    int32_t check;
    int32_t labels[2];
    // A plain function pointer, so the table's lambdas must not capture anything.
    void (*apply)(AviSettings& settings);
};

// A click is matched to the first row that holds its id, so an id may appear in one row only. Each
// row sets one field and leaves the others alone: a click on 1446 sets VideoType to kSuperVideoCd
// but keeps PAL and AnimType. A new choice needs its row here and also a SetCheck call in
// UpdateControls to show its state.
constexpr CdTypeChoice kCdTypeChoices[] = {
    {kCdTypeVcdCheck, {1444, 1445}, [](AviSettings& s) { s.VideoType = AviSettings::kVideoCd; }},
    {kCdTypeSvcdCheck, {1446, 1447}, [](AviSettings& s) { s.VideoType = AviSettings::kSuperVideoCd; }},
    {kCdTypeDvdCheck, {1468, 1469}, [](AviSettings& s) { s.VideoType = AviSettings::kDvd; }},
    {kCdTypeAviCheck, {1477, 1478}, [](AviSettings& s) { s.VideoType = AviSettings::kAvi; }},
    {kCdTypePalCheck, {kCdTypePalLabel, 0}, [](AviSettings& s) { s.PAL = true; }},
    {kCdTypeNtscCheck, {kCdTypeNtscLabel, 0}, [](AviSettings& s) { s.PAL = false; }},
    {kCdTypeFullCheck, {1607, 0}, [](AviSettings& s) { s.AnimType = AviSettings::kFullAnimation; }},
    {kCdTypeReducedCheck, {1608, 0}, [](AviSettings& s) { s.AnimType = AviSettings::kReducedAnimation; }},
};

constexpr HoverButtonLook kCdTypeButtons[] = {
    {CChooseCDTypeDlg::kSetupId, 367, "Setup AVI settings"},
    {CChooseCDTypeDlg::kNextId, 161, "Next"},
    {CChooseCDTypeDlg::kBackId, 160, "Back"},
    {CChooseCDTypeDlg::kBackToMenuId, 172, "Go to menu"},
};

// The test for 0 matters because unused label slots hold 0. Without it a command with id 0 would
// match the PAL row, the first with an empty slot, and switch the television system.
bool IsChoiceControl(const CdTypeChoice& choice, int32_t id) {
    return id != 0 && (id == choice.check || id == choice.labels[0] || id == choice.labels[1]);
}

}  // namespace

CChooseCDTypeDlg::CChooseCDTypeDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kPageColor) {
    SetHelpContext(kHelpContext);
}

bool CChooseCDTypeDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    // UpdateControls and Layout treat a null banner_ as a sign that the page is not built yet, so
    // it has to be set here.
    banner_ = Attach(kCdTypeBannerId, new CBitmapView(kCdTypeBannerBitmap));
    for (const CdTypeChoice& choice : kCdTypeChoices) {
        // The DVD's check box stays the template's hidden one.
        if (choice.check != kCdTypeDvdCheck) {
            Attach(choice.check, new CPictureCheck(kCdTypeCheckBitmap));
        }
    }
    for (int32_t id : kCdTypeHeadings) {
        AttachLabel(id, kCdTypeHeadingStyle);
    }
    for (int32_t id : kCdTypeLabels) {
        AttachLabel(id, kCdTypeLabelStyle);
    }
    AttachHoverButtons(kCdTypeButtons);
    return true;
}

void CChooseCDTypeDlg::OnActivate() {
    UpdateControls();
}

// A page given through SetCapturePage wins; otherwise the lookup is repeated on each call, so a
// capture page created later is still found. The result may be null, and both callers test for it.
CCaptureSWFDlg* CChooseCDTypeDlg::CapturePage() const {
    return capturePage_ != nullptr ? capturePage_ : CCaptureSWFDlg::Find(this);
}

// On false the caller's record is left as it was passed in, so its fields must not be taken for
// the capture page's values.
bool CChooseCDTypeDlg::CurrentSettings(AviSettings& settings) const {
    const CCaptureSWFDlg* capture = CapturePage();
    if (capture == nullptr) {
        return false;
    }
    capture->GetAviSettings(settings);
    return true;
}

template <class Change>
void CChooseCDTypeDlg::ChangeSettings(Change change) {
    CCaptureSWFDlg* capture = CapturePage();
    if (capture == nullptr) {
        return;
    }
    // The record is fetched afresh for each change, so fields set elsewhere since the last click
    // are carried through instead of being overwritten with old values.
    AviSettings settings;
    capture->GetAviSettings(settings);
    change(settings);
    capture->SetAviSettings(settings);
    // The checks do not switch themselves here: their new state comes from reading the stored
    // record back.
    UpdateControls();
}

void CChooseCDTypeDlg::OnCommand(int32_t id, int32_t code) {
    // Labels report STN_CLICKED and checks BN_CLICKED; both are accepted, so a click on a label
    // works like one on its check.
    if (code == STN_CLICKED || code == BN_CLICKED) {
        for (const CdTypeChoice& choice : kCdTypeChoices) {
            if (IsChoiceControl(choice, id)) {
                ChangeSettings(choice.apply);
                return;
            }
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kSetupId:
                RunCodecSetup();
                return;
            case kNextId:
                StartVideoDisc();
                return;
            case kBackId:
                SwitchTo(kPlayerPage);
                return;
            case kBackToMenuId:
                SwitchTo(kMainMenuPage);
                return;
            default:
                break;
        }
    }
    CPageDialog::OnCommand(id, code);
}

void CChooseCDTypeDlg::RunCodecSetup() {
    AviSettings settings;
    // The setup button is disabled for the other kinds of video, and this test holds the same rule
    // for a command that arrives by another way.
    if (!CurrentSettings(settings) || settings.VideoType != AviSettings::kAvi) {
        return;
    }
    CAviCodecDlg codec(this);
    codec.SetValues(AviCodecValues::From(settings));
    if (codec.DoModal() == IDOK) {
        // The dialog's values go into a newly fetched record, not into the copy taken before the
        // modal loop, so only what CopyInto writes is changed.
        ChangeSettings([&codec](AviSettings& changed) { codec.GetValues().CopyInto(changed); });
    }
    UpdateControls();
}

// The flag and the video mode are set before the switch, so that the disc page is already in video
// mode when it is shown. If the page at that index does not offer DiscPageServices, the mode is
// skipped but the switch still takes place.
void CChooseCDTypeDlg::StartVideoDisc() {
    AppState::SetBurnPageFlag();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        if (auto* discPage = dynamic_cast<DiscPageServices*>(window->GetPage(kBurnToCDPage))) {
            discPage->SetVideoMode(true);
        }
    }
    SwitchTo(kBurnToCDPage);
}

void CChooseCDTypeDlg::SwitchTo(int32_t page) {
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, true);
    }
}

void CChooseCDTypeDlg::SetCheck(int32_t id, bool checked) {
    // An id whose control is missing or is not a picture check is passed over silently.
    if (auto* check = dynamic_cast<CPictureCheck*>(GetDlgItem(id))) {
        check->SetCheck(checked);
    }
}

void CChooseCDTypeDlg::UpdateControls() {
    AviSettings settings;
    // Both conditions are needed: no record means nothing to show, and no banner means the
    // controls are not attached yet. The base update below runs in either case.
    if (CurrentSettings(settings) && banner_ != nullptr) {
        const bool avi = settings.VideoType == AviSettings::kAvi;
        EnableDlgItem(kSetupId, avi);
        // The three kinds exclude each other because they are compared with one field. With kDvd
        // stored, none of them is checked.
        SetCheck(kCdTypeVcdCheck, settings.VideoType == AviSettings::kVideoCd);
        SetCheck(kCdTypeSvcdCheck, settings.VideoType == AviSettings::kSuperVideoCd);
        SetCheck(kCdTypeAviCheck, avi);
        // The television system cannot be chosen for an AVI, so both checks and their labels are
        // disabled. The stored PAL value is kept and still shown, and it applies again once a disc
        // format is chosen.
        for (int32_t id : {kCdTypePalCheck, kCdTypeNtscCheck}) {
            if (auto* check = dynamic_cast<CPictureCheck*>(GetDlgItem(id))) {
                check->Enable(!avi);
            }
        }
        for (int32_t id : {kCdTypePalLabel, kCdTypeNtscLabel}) {
            EnableDlgItem(id, !avi);
        }
        SetCheck(kCdTypePalCheck, settings.PAL);
        SetCheck(kCdTypeNtscCheck, !settings.PAL);
        SetCheck(kCdTypeFullCheck, settings.AnimType == AviSettings::kFullAnimation);
        SetCheck(kCdTypeReducedCheck, settings.AnimType == AviSettings::kReducedAnimation);
    }
    CPageDialog::UpdateControls();
}

// Help at the top right with the banner reaching to it; Back, Next and "Back to menu" on
// the bottom edge, "Back to menu" at the right.
void CChooseCDTypeDlg::Layout(int32_t /*left*/, int32_t /*top*/, int32_t right, int32_t bottom) {
    QWidget* help = GetDlgItem(kHelpButtonId);
    QWidget* menu = GetDlgItem(kBackToMenuId);
    if (banner_ == nullptr || help == nullptr || menu == nullptr) {
        return;
    }
    // Help has to move first, since the banner's width is taken from its new position. With right
    // = 800 and a help button 30 wide, help lands at 760; a banner at x = 10 then becomes 760 - 5
    // - 10 = 745 wide. The minimum of 1 keeps the width positive on a very narrow page.
    help->move(right - kCdTypeMargin - help->width(), help->y());
    banner_->setGeometry(banner_->x(), banner_->y(), std::max(1, help->x() - 5 - banner_->x()),
                         banner_->height());
    // Places a button's lower edge one margin above the bottom: with bottom = 510 and a height of
    // 40, y is 510 - 10 - 40 = 460.
    const auto toBottom = [bottom](QWidget* button, int32_t x) {
        button->move(x, bottom - kCdTypeMargin - button->height());
    };
    toBottom(menu, right - kCdTypeMargin - menu->width());
    // Back and Next keep their x and move only vertically; either may be missing without stopping
    // the layout.
    for (int32_t id : {kBackId, kNextId}) {
        if (QWidget* button = GetDlgItem(id)) {
            toBottom(button, button->x());
        }
    }
}

void CChooseCDTypeDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(PixelRect::FromSize(0, 0, width(), height()), kPageColor);
}

}  // namespace tarveny
