/*
 * Shows the on/off options as picture checks with labels and carries their values from the profile
 * to the dialog and back. EditSettingsInProfile loads the values, runs the dialog and saves after
 * OK. While the dialog is open, options_ holds the state: a click flips one entry there, and
 * UpdateControls then copies the whole array to the pictures. One table ties an option to its
 * control ids and profile key, and its row number doubles as the Option value.
 */
#include "pages/settings_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <algorithm>

#include "platform/profile.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kSettingsTemplate = 749;
constexpr int32_t kOkBitmap = 261;
constexpr int32_t kCancelBitmap = 260;

// Rows of the table below must stand in the order of CSettingsDlg::Option, because row numbers are
// cast to Option and index options_ and checks_. An option added to the enum without a row would
// leave a last row of zero ids and null strings.
struct OptionControls {
    int32_t check;
    int32_t label;
    const char* section;
    const char* key;
    // Whether the box shows. The snapshot and desktop-resolution warnings never come up
    // here, where stills and video frames are drawn off screen: their boxes would change
    // nothing, so they are hidden and keep their values.
    bool shown;
};

// By option.
constexpr std::array<OptionControls, CSettingsDlg::kOptionCount> kOptions = {{
    {1943, 1944, "Settings", "Tips", true},
    {1961, 1962, "Reg", "AutoLogin", true},
    {1957, 1958, "Wallpaper", "Warn", false},
    {1955, 1956, "Printing", "WarnUpdate", false},
    {1959, 1960, "VCD", "WarnDesktopRes", false},
    {1948, 1952, "UploadShow", "Tips", true},
    {1950, 1954, "MakeSSaver", "Tips", true},
    {1949, 1953, "MakeEXE", "Tips", true},
    {1947, 1951, "CompressShow", "Tips", true},
}};

}  // namespace

CSettingsDlg::CSettingsDlg() : CAppDialog(kSettingsTemplate, nullptr) {
    SetCaption("Settings");
}

bool CSettingsDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButton({IDOK, kOkBitmap, "OK"});
    AttachHoverButton({IDCANCEL, kCancelBitmap, "Cancel"});
    // Set before the loop, which reads the label's text and hands it to the CLinkLabel attached
    // under the same id.
    SetDlgItemText(kOptions[kTipsAtStartup].label, "Show tips of the day at startup");
    for (size_t option = 0; option < kOptions.size(); ++option) {
        const std::string text = GetDlgItemText(kOptions[option].label);
        auto* label = Attach(kOptions[option].label, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, 3);
        checks_[option] = Attach(kOptions[option].check, new CPictureCheck(-1));
    }
    // Must run once per dialog: it installs the top-level layout, and a Qt widget takes only one.
    LayOutOptions();
    UpdateControls();
    return true;
}

// The shown options stand in a grid with the template's spacing, the hidden ones out of
// it, and OK and Cancel centred below: the dialog is as tall as the rows it shows.
void CSettingsDlg::LayOutOptions() {
    const QWidget* firstCheck = GetDlgItem(kOptions[0].check);
    const QWidget* secondCheck = GetDlgItem(kOptions[1].check);
    const QWidget* firstLabel = GetDlgItem(kOptions[0].label);
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (firstCheck == nullptr || secondCheck == nullptr || firstLabel == nullptr || ok == nullptr ||
        cancel == nullptr) {
        return;
    }
    // The template positions are measured before a layout can move the controls. QRect::right()
    // and bottom() give the last pixel inside, hence the - 1 in the gaps: a check at x 10, 16
    // wide, ends at 25, and a label at 30 leaves 30 - 25 - 1 = 4.
    const QRect check = firstCheck->geometry();
    const QRect label = firstLabel->geometry();
    const int32_t rowHeight = std::max(check.height(), label.height());
    const int32_t lastRowBottom = GetDlgItem(kOptions.back().check)->geometry().bottom();
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(label.left() - check.right() - 1);
    // The distance between two rows less the height of one: checks at y 20 and 44 with rows 18
    // high leave 6.
    rows->setVerticalSpacing(secondCheck->y() - check.y() - rowHeight);
    int32_t row = 0;
    for (const OptionControls& option : kOptions) {
        QWidget* box = GetDlgItem(option.check);
        QWidget* text = GetDlgItem(option.label);
        if (!option.shown) {
            box->hide();
            text->hide();
            continue;
        }
        box->setFixedSize(box->size());
        text->setFixedSize(text->width(), rowHeight);
        rows->addWidget(box, row, 0, Qt::AlignVCenter);
        rows->addWidget(text, row, 1, Qt::AlignVCenter);
        // Counts shown options only, so hidden ones leave no empty row: kUploadTip, index 5 in the
        // table, lands in row 2.
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(cancel->x() - ok->geometry().right() - 1);
    buttons->addStretch();
    for (QWidget* button : {ok, cancel}) {
        button->setFixedSize(button->size());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(check.left(), check.top(), width() - label.right() - 1,
                             height() - ok->geometry().bottom() - 1);
    page->setSpacing(ok->y() - lastRowBottom - 1);
    page->addLayout(rows);
    page->addLayout(buttons);
    // The window keeps the size it is given, which is the grid's.
    page->setSizeConstraint(QLayout::SetNoConstraint);
    // Only the height follows the layout. The width stays as it was when the right margin was
    // taken from it.
    resize(width(), page->sizeHint().height());
}

void CSettingsDlg::UpdateControls() {
    for (size_t option = 0; option < kOptions.size(); ++option) {
        // The pointers are null until OnInitDialog attaches the pictures; options set before that
        // appear through its own UpdateControls call.
        if (checks_[option] != nullptr) {
            checks_[option]->SetCheck(options_[option]);
        }
    }
    CAppDialog::UpdateControls();
}

void CSettingsDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED) {
        for (size_t option = 0; option < kOptions.size(); ++option) {
            if (id == kOptions[option].check || id == kOptions[option].label) {
                options_[option] = !options_[option];
                UpdateControls();
                return;
            }
        }
    }
    CAppDialog::OnCommand(id, code);
}

void EditSettingsInProfile() {
    Profile& profile = AppProfile();
    CSettingsDlg settings;
    for (size_t option = 0; option < kOptions.size(); ++option) {
        // The default of 1 makes an option missing from the profile start ticked, while a stored 2
        // starts unticked.
        settings.SetOption(static_cast<CSettingsDlg::Option>(option),
                           profile.GetInt(kOptions[option].section, kOptions[option].key, 1) == 1);
    }
    if (settings.DoModal() != IDOK) {
        return;
    }
    for (size_t option = 0; option < kOptions.size(); ++option) {
        if (kOptions[option].shown) {
            profile.SetInt(kOptions[option].section, kOptions[option].key,
                           settings.GetOption(static_cast<CSettingsDlg::Option>(option)) ? 1 : 0);
        }
    }
}

}  // namespace tarveny
