/*
 * Lets the user edit the branding on a private copy, so cancelling leaves the owner's record as it
 * was. Typed text reaches settings_ only when Apply saves the edits, whereas the checks and the
 * logo change it at once. The command handlers therefore run Apply first, then change settings_,
 * then let UpdateControls show the record again.
 */
#include "output/settings/show_branding_dlg.h"

#include <filesystem>

#include "platform/drawing/cdc.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/picture_frame.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kBrandingBackground = 0xFFFFFE;
constexpr uint32_t kBrandingTitleBoxFill = 0xFBF8F3;
constexpr int32_t kBrandingSkin = 169;
constexpr int32_t kBrandingTitleEditId = 2015;
constexpr int32_t kBrandingAuthorEditId = 1994;
constexpr int32_t kBrandingUrlEditId = 1996;
constexpr int32_t kSplashCheckId = 2001;
constexpr int32_t kSplashLabelId = 2002;
constexpr int32_t kLogoCheckId = 1997;
constexpr int32_t kLogoLabelId = 2004;
constexpr int32_t kLogoFrameId = 1998;
constexpr int32_t kBrowseButtonId = 1999;
constexpr int32_t kBrandingBoxMargin = 4;

constexpr int32_t kBrandingLabels[] = {2014, 2003, 1995, 2000, 2002, 2004, 2016};

constexpr HoverButtonLook kBrandingButtons[] = {
    {kBrowseButtonId, 365, "Browse"},
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
};

}  // namespace

CShowBrandingDlg::CShowBrandingDlg(QWidget* parent, const ShowOutputSettings& owner,
                                   int32_t helpContext)
    : CAppDialog(kTemplateId, parent, kBrandingBackground) {
    // The owner is read only here and no reference to it is kept, so later changes on either side
    // do not reach the other.
    settings_.CopyFrom(owner);
    SetCaption("Branding settings");
    SetHelpContext(helpContext);
}

bool CShowBrandingDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kBrandingSkin);
    AttachControls();
    UpdateControls();
    return true;
}

void CShowBrandingDlg::AttachControls() {
    for (int32_t id : kBrandingLabels) {
        AttachLabel(id, 3);
    }
    AttachHoverButtons(kBrandingButtons);
    splashCheck_ = Attach(kSplashCheckId, new CPictureCheck(-1));
    logoCheck_ = Attach(kLogoCheckId, new CPictureCheck(-1));
    logoFrame_ = Attach(kLogoFrameId, new CPictureFrame(""));
}

void CShowBrandingDlg::DoDataExchange(DataExchange& exchange) {
    // The strings start out from the record so that the same three calls serve both directions:
    // loading shows them in the edits, saving overwrites them with the typed text.
    std::string title = settings_.GetTitle();
    std::string author = settings_.GetAuthor();
    std::string url = settings_.GetUrl();
    exchange.Text(kBrandingTitleEditId, title);
    exchange.Text(kBrandingAuthorEditId, author);
    exchange.Text(kBrandingUrlEditId, url);
    if (exchange.IsSaving()) {
        settings_.SetTitle(std::move(title));
        settings_.SetAuthor(std::move(author));
        settings_.SetUrl(std::move(url));
    }
}

void CShowBrandingDlg::Apply() {
    UpdateData(true);
}

void CShowBrandingDlg::UpdateControls() {
    // This can run before AttachControls has created the controls. One pointer stands for all
    // three, as they are set there together.
    if (logoCheck_ != nullptr) {
        logoCheck_->SetCheck(settings_.GetHaveLogo());
        splashCheck_->SetCheck(settings_.GetHaveSplash());
        // The picture is handed over even when the logo is switched off. Switching it off clears
        // only the flag here, so the chosen logo is still there when it is switched on again.
        logoFrame_->SetPicture(settings_.GetLogo());
        logoFrame_->setEnabled(settings_.GetHaveLogo());
    }
    EnableDlgItem(kBrowseButtonId, settings_.GetHaveLogo());
    CAppDialog::UpdateControls();
}

void CShowBrandingDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED && (id == kSplashCheckId || id == kSplashLabelId)) {
        // Text typed so far is only in the edits; saving it before the refresh keeps the older
        // strings in settings_ from replacing it.
        Apply();
        settings_.SetHaveSplash(!settings_.GetHaveSplash());
        UpdateControls();
        return;
    }
    if (code == STN_CLICKED && (id == kLogoCheckId || id == kLogoLabelId)) {
        Apply();
        settings_.SetHaveLogo(!settings_.GetHaveLogo());
        UpdateControls();
        return;
    }
    if ((code == STN_CLICKED && id == kLogoFrameId) || (code == BN_CLICKED && id == kBrowseButtonId)) {
        OnBrowseLogo();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CShowBrandingDlg::OnBrowseLogo() {
    // The Browse button is disabled without a logo, but a click on the frame and direct callers
    // arrive here as well.
    if (!settings_.GetHaveLogo()) {
        return;
    }
    Apply();
    Profile& profile = AppProfile();
    CSelectPhotosDlg chooser(this, profile.GetString("Logo", "Path", ""), 1);
    chooser.SetCaption("Select your company logo");
    // A cancelled chooser gives an empty list, so it is treated like a choice of no files.
    const std::vector<std::string> files =
        chooser.DoModal() == IDOK ? chooser.GetSelectedFiles() : std::vector<std::string>();
    if (!files.empty()) {
        // The folder is remembered before the file is loaded, so the next search starts there even
        // if this file turns out not to be a readable picture.
        profile.SetString("Logo", "Path", std::filesystem::path(files.front()).parent_path().string());
        TakeLogoFile(files.front());
    }
    // TakeLogoFile refreshes the controls only on success; this call also covers a cancelled
    // choice and a failed load.
    UpdateControls();
}

bool CShowBrandingDlg::TakeLogoFile(const std::string& path) {
    PictureLoadOptions options;
    options.box = {kLogoBoxWidth, kLogoBoxHeight};
    options.frames = FrameSelection::FirstOnly;
    options.enlarge = Enlarge::No;
    // Loading into a local picture keeps the current logo untouched until the new one is known to
    // be good.
    Picture logo;
    if (!logo.LoadFile(path, options)) {
        return false;
    }
    settings_.SetLogo(logo);
    UpdateControls();
    return true;
}

void CShowBrandingDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    if (const QWidget* edit = GetDlgItem(kBrandingTitleEditId)) {
        // right() and bottom() are the last pixels inside, hence the + 1: an edit at top 40 with
        // height 20 has bottom() 59 and gets a box from 36 to 64.
        const QRect place = edit->geometry();
        DrawRoundBox(dc,
                     {place.left() - kBrandingBoxMargin, place.top() - kBrandingBoxMargin,
                      place.right() + 1 + kBrandingBoxMargin, place.bottom() + 1 + kBrandingBoxMargin},
                     2, kBrandingTitleBoxFill, true);
    }
}

}  // namespace tarveny
