/*
 * Builds the About box from a dialog template and turns four of its labels into styled link
 * labels. OnInitDialog lets the base class set up first, then attaches the controls; clicks on the
 * labels come back through OnCommand, which opens an address through the shell.
 */
#include "app/about_dlg.h"

#include "platform/maker_addresses.h"
#include "platform/shell.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/common_resources.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kAboutTemplate = 771;
constexpr uint32_t kAboutColor = 0xFFFFFE;
constexpr int32_t kProductLabel = 2041;
constexpr int32_t kWebSiteLabel = 2042;
constexpr int32_t kContactLabel = 2043;
constexpr int32_t kSupportLabel = 2044;

struct AboutLabelStyle {
    int32_t id;
    int32_t style;
};
constexpr AboutLabelStyle kLabelStyles[] = {
    {kSupportLabel, 10}, {kWebSiteLabel, 10}, {kContactLabel, 3}, {kProductLabel, 3}};
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CAppDialog(kAboutTemplate, parent, kAboutColor) {
    SetCaption("About Tarveny");
}

bool CAboutDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButton({IDOK, kCloseButtonBitmap, "Close"});
    for (const AboutLabelStyle& entry : kLabelStyles) {
        // The text is read before the new label is attached and then handed to it, so the label
        // keeps the template's wording.
        const std::string text = GetDlgItemText(entry.id);
        auto* label = Attach(entry.id, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, entry.style);
    }
    // Runs after the loop, so this text replaces the one copied from the template.
    SetDlgItemText(kProductLabel, "Tarveny 1.0");
    ShowDlgItem(kSupportLabel, false);
    ShowDlgItem(kContactLabel, false);
    UpdateControls();
    return true;
}

void CAboutDlg::OnCommand(int32_t id, int32_t code) {
    // A handled click returns here and does not reach the base class; other commands go on to it.
    if (code == STN_CLICKED && id == kWebSiteLabel) {
        ShellOpen(WebSiteAddress());
        return;
    }
    if (code == STN_CLICKED && id == kSupportLabel) {
        ShellOpen("mailto:" + SupportAddress());
        return;
    }
    CAppDialog::OnCommand(id, code);
}

}  // namespace tarveny
