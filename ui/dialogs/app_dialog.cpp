/*
 * Gives dialogs their shared behaviour: optional Help, progress and status controls, the cycle
 * that reads the controls and shows the model again, and a busy mode. Notifications enter through
 * OnCommand, which either opens the help menu or routes them by control class; a control not found
 * here goes to the hosting dialog, and a match applies and updates. Busy mode and the worker are
 * separate states: BeginProgress and EndProgress switch the display, while the BusyWork may still
 * run for a while after the display has ended. UpdateControls therefore looks at both.
 */
#include "ui/dialogs/app_dialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/files/program_folders.h"
#include "platform/maker_addresses.h"
#include "platform/shell.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/busy_work.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/notification_routing.h"
#include "ui/mfc/control_factory.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr int32_t kHelpButtonBitmap = 195;
constexpr int32_t kProgressRange = 10000;
constexpr uint32_t kProgressBackground = 0xFAF8F3;
constexpr int32_t kStatusLabelStyle = 1;

// The nearest dialog that hosts this child dialog; nullptr for a window of its own.
CAppDialog* HostDialogOf(const CAppDialog& dialog) {
    // A dialog that is a window may still have a parent, its owner. It is stopped here so that its
    // notifications do not reach that owner.
    if (dialog.isWindow()) {
        return nullptr;
    }
    for (QWidget* parent = dialog.parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (auto* host = dynamic_cast<CAppDialog*>(parent)) {
            return host;
        }
    }
    return nullptr;
}

}  // namespace

CAppDialog::CAppDialog(int32_t templateId, QWidget* parent, uint32_t backgroundColor)
    : CSkinDialog(templateId, parent, backgroundColor) {}

CAppDialog::~CAppDialog() = default;

// The BusyWork is a QObject child of this dialog, so Qt deletes it with the dialog and the
// destructor needs no delete.
BusyWork& CAppDialog::GetBusyWork() {
    if (busyWork_ == nullptr) {
        busyWork_ = new BusyWork(*this);
    }
    return *busyWork_;
}

bool CAppDialog::IsBusyWorkRunning() const {
    return busyWork_ != nullptr && busyWork_->IsRunning();
}

CHoverButton* CAppDialog::AttachHoverButton(const HoverButtonLook& look) {
    auto* button = Attach(look.id, new CHoverButton);
    // A template without the control gets no button (a row shared by several pages).
    if (button != nullptr) {
        button->LoadBitmap(look.bitmap);
        button->SetToolTipText(look.toolTip);
    }
    return button;
}

void CAppDialog::SetHoverButtonLook(const HoverButtonLook& look) {
    // The cast gives null both for a missing control and for one that is not a hover button, so
    // either leaves the dialog unchanged.
    if (auto* button = dynamic_cast<CHoverButton*>(GetDlgItem(look.id))) {
        button->LoadBitmap(look.bitmap);
        button->SetToolTipText(look.toolTip);
    }
}

void CAppDialog::AttachHoverButtons(std::span<const HoverButtonLook> looks) {
    for (const HoverButtonLook& look : looks) {
        AttachHoverButton(look);
    }
}

CLinkLabel* CAppDialog::AttachLabel(int32_t id, int32_t style) {
    // The template's text is read before Attach puts the new label on the control, and is then set
    // on that label.
    const std::string text = GetDlgItemText(id);
    auto* label = Attach(id, new CLinkLabel);
    if (label != nullptr) {
        label->SetText(text);
        ApplyLabelStyle(*label, style);
    }
    return label;
}

void CAppDialog::UseCommonSkin() {
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
}

bool CAppDialog::OnInitDialog() {
    // Each of the three controls is looked up first; the pointer of one the template lacks stays
    // null, which is why the other methods test the pointers before use.
    if (GetDlgItem(kHelpButtonId) != nullptr) {
        helpButton_ = Attach(kHelpButtonId, new CHoverButton);
        helpButton_->LoadBitmap(kHelpButtonBitmap);
        helpButton_->SetToolTipText("Help using this product");
    }
    if (GetDlgItem(kStatusLabelId) != nullptr) {
        statusLabel_ = Attach(kStatusLabelId, new CLinkLabel);
        ApplyLabelStyle(*statusLabel_, kStatusLabelStyle);
    }
    if (GetDlgItem(kProgressBarId) != nullptr) {
        progressBar_ = Attach(kProgressBarId, new CProgressBar);
        progressBar_->SetRange(0, kProgressRange);
        progressBar_->SetPos(0);
        progressBar_->SetBackgroundColor(kProgressBackground);
    }
    CSkinDialog::OnInitDialog();
    return true;
}

int32_t CAppDialog::ProgressPosition(float fraction) {
    // Example: 0.25 gives 2500, 0.00005 gives 0 and so 1, and 1.5 gives 15000 and so 10000. The
    // limits are tested on the double, before the cast, so a huge fraction never overflows the
    // integer.
    const double position = std::trunc(static_cast<double>(fraction) * kProgressRange);
    // Written as a negated comparison so that a NaN fraction, for which every comparison is false,
    // also ends up at 1.
    if (!(position >= 1.0)) {
        return 1;
    }
    return position > kProgressRange ? kProgressRange : static_cast<int32_t>(position);
}

bool CAppDialog::SetProgress(float fraction, const std::string& text) {
    // A caller on this thread learns from false that it should stop. A BusyWork job does not see
    // this result, since its mailbox receiver drops it; it is cancelled through the mailbox.
    if (!IsBusy()) {
        return false;
    }
    progressFraction_ = fraction;
    if (progressBar_ != nullptr) {
        progressBar_->SetCaption(text);
        progressBar_->SetPos(ProgressPosition(fraction));
    }
    return true;
}

void CAppDialog::Apply() {
    UpdateData(true);
}

// Visibility and the Help button follow IsBusy, so SetBusy has to be called before this.
void CAppDialog::UpdateControls() {
    if (helpButton_ != nullptr) {
        helpButton_->setEnabled(!IsBusy());
    }
    if (progressBar_ != nullptr) {
        progressBar_->setVisible(IsBusy());
    }
    if (statusLabel_ != nullptr) {
        statusLabel_->setVisible(IsBusy());
    }
    // The job can outlive the busy mode: after EndProgress the Help button has just been enabled
    // above although the worker still runs. This turns such controls off again until the job has
    // ended.
    if (IsBusyWorkRunning()) {
        busyWork_->KeepInputOff();
    }
    UpdateData(false);
}

void CAppDialog::BeginProgress(bool timed) {
    progressFraction_ = 0;
    SetBusy(true);
    if (progressBar_ != nullptr) {
        progressBar_->SetTiming(timed);
        progressBar_->SetPos(1);
    }
    UpdateControls();
}

// With a worker still running this only asks it to stop; input comes back when
// BusyWork::OnJobEnded runs. When OnJobEnded itself calls this, the work no longer counts as
// running and nothing is cancelled.
void CAppDialog::EndProgress() {
    SetBusy(false);
    jobRunning_ = false;
    if (IsBusyWorkRunning()) {
        busyWork_->Cancel();
    }
    UpdateControls();
}

void CAppDialog::reject() {
    if (!IsBusyWorkRunning()) {
        CSkinDialog::reject();
        return;
    }
    BusyWork& work = GetBusyWork();
    work.Cancel();
    // The close is repeated once the job has ended, and then takes the branch above. The QPointer
    // covers a dialog deleted before that, and the visibility test covers several close requests
    // during one job: the first closes the dialog, the others find it hidden.
    work.WhenIdle([dialog = QPointer<CAppDialog>(this)] {
        if (!dialog.isNull() && dialog->isVisible()) {
            dialog->reject();
        }
    });
}

void CAppDialog::ApplyAndUpdate() {
    Apply();
    UpdateControls();
}

bool CAppDialog::RouteNotification(int32_t id, const char* className) {
    if (id == 0) {
        return false;
    }
    QWidget* control = GetDlgItem(id);
    if (control == nullptr) {
        CAppDialog* host = HostDialogOf(*this);
        if (host == nullptr) {
            return false;
        }
        // The host gets the whole command, not just this class test, so it can make its own checks
        // and pass it further up. The notification code is the one OnCommand put in scope.
        host->OnCommand(id, CurrentNotificationCode());
        return true;
    }
    // A control of another class gives false, and OnCommand goes on to the next class that may
    // send this code.
    if (QString::fromStdString(ControlClassOf(*control))
            .compare(QString::fromLatin1(className), Qt::CaseInsensitive) != 0) {
        return false;
    }
    ApplyAndUpdate();
    return true;
}

void CAppDialog::OnCommand(int32_t id, int32_t code) {
    if (id < kFirstRoutedControlId || id > kLastRoutedControlId) {
        CSkinDialog::OnCommand(id, code);
        return;
    }
    if (code == BN_CLICKED && id == kHelpButtonId && helpButton_ != nullptr) {
        ShowHelpMenu();
        return;
    }
    const NotificationCodeScope scope(code);
    // Stops at the first class that takes the notification, so one notification applies and
    // updates at most once.
    for (const char* className : RoutingClassesFor(code)) {
        if (RouteNotification(id, className)) {
            return;
        }
    }
}

void CAppDialog::ShowHelpMenu() {
    QMenu menu(this);
    const char* items[] = {"Help Document", "Email technical support", "Check Tarveny website",
                           "About Tarveny"};
    // The command stored in each entry is its position from 1, so the order of the texts must
    // match the cases of RunHelpCommand.
    for (int command = 1; command <= 4; ++command) {
        menu.addAction(QString::fromLatin1(items[command - 1]))->setData(command);
    }
    QPoint corner(0, 0);
    if (helpButton_ != nullptr) {
        // The menu opens at the button's lower right corner, three pixels below it; without a
        // button it opens at the screen origin.
        corner = helpButton_->mapToGlobal(QPoint(helpButton_->width(), helpButton_->height() + 3));
    }
    if (const QAction* chosen = menu.exec(corner)) {
        RunHelpCommand(chosen->data().toInt());
    }
}

std::string CAppDialog::HelpPageAddress(int32_t helpContext) {
    QUrl page = QUrl::fromLocalFile(QString::fromStdString(GetCDToolsFolder() + "/Tarveny.html"));
    // The context becomes the fragment: context 7 ends the address in "Tarveny.html#ctx-7".
    // Setting it through QUrl keeps a '#' in the folder name from being taken for the fragment's
    // start.
    page.setFragment(QStringLiteral("ctx-%1").arg(helpContext));
    return page.toString(QUrl::FullyEncoded).toStdString();
}

void CAppDialog::RunHelpCommand(int32_t command) {
    switch (command) {
        case 1:
            ShellOpen(HelpPageAddress(helpContext_));
            break;
        case 2:
            ShellOpen("mailto:" + SupportAddress());
            break;
        case 3:
            ShellOpen(WebSiteAddress());
            break;
        case 4:
            if (MainWindowServices* services = FindMainWindowServices(this)) {
                services->ShowAboutBox(this);
            }
            break;
        default:
            break;
    }
}

ProgressCallback CAppDialog::MakeProgressCallback() {
    // Holds a bare pointer to the dialog, so the callback must not be called after the dialog is
    // gone.
    return [this](double fraction, const std::string& text) {
        return SetProgress(static_cast<float>(fraction), text);
    };
}

bool CAppDialog::PreTranslateKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape && (IsBusy() || IsBusyWorkRunning())) {
        // A BusyWork may name its own Cancel control; a dialog that never made one uses the common
        // id.
        const int32_t cancelId = busyWork_ != nullptr ? busyWork_->GetCancelControl() : kBusyCancelButtonId;
        const QWidget* cancel = GetDlgItem(cancelId);
        if (cancel != nullptr && cancel->isVisible() && cancel->isEnabled()) {
            OnCommand(cancelId, BN_CLICKED);
            return true;
        }
        // Without a Cancel to press the work goes on, and the dialog stays.
        return IsBusyWorkRunning();
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) {
        return false;
    }
    // The window's focus widget, which the key is going to (the window may not be active).
    const QWidget* focus = window()->focusWidget();
    if (focus != nullptr && WantsReturn(*focus)) {
        return false;
    }
    // Returning true uses the key up, so Enter does not go on to press a default button.
    ApplyAndUpdate();
    return true;
}

}  // namespace tarveny
