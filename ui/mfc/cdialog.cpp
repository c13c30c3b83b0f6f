/*
 * Turns a dialog template into live controls and runs the dialog's life from set-up to its result
 * code. DoModal and Create both pass through EnsureInitialized, which builds the controls, runs
 * OnInitDialog and then sets the tab order. An id map finds the controls, while a separate list of
 * ids keeps their order, so a control can be replaced without losing its tab position. Clicks
 * reach OnCommand, which by default leads through OnOK or OnCancel to EndDialog.
 */
#include "ui/mfc/cdialog.h"

#include <QFont>
#include <QString>

#include <utility>

#include "resources/dialogs/dialog_template.h"
#include "ui/mfc/control_factory.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/window_text.h"

namespace tarveny {

CDialog::CDialog(int32_t templateId, QWidget* parent)
    : MfcWindow<QDialog>(parent, Qt::Dialog | Qt::FramelessWindowHint),
      templateId_(templateId),
      template_(FindDialogTemplate(templateId)) {
    if (template_ != nullptr) {
        setFont(QFont(QString::fromUtf8(template_->fontName), template_->pointSize));
        const PixelRect size =
            DialogUnitsToPixels(*template_, {0, 0, template_->width, template_->height});
        resize(size.Width(), size.Height());
    }
}

CDialog::~CDialog() = default;

int32_t CDialog::DoModal() {
    EnsureInitialized();
    if (endedWhileInitializing_) {
        // Taking the code also clears it, so it cannot end a later run.
        return *std::exchange(endedWhileInitializing_, std::nullopt);
    }
    return exec();
}

bool CDialog::Create(QWidget* parent) {
    // Id 0 has no template and may pass; a missing template is refused before the parent changes.
    if (template_ == nullptr && templateId_ != kDialogBuiltInCode) {
        return false;
    }
    // The Qt::Widget flag replaces the constructor's dialog flags, which would keep this a
    // separate window.
    setParent(parent, Qt::Widget);
    EnsureInitialized();
    return true;
}

void CDialog::EnsureInitialized() {
    if (initialized_) {
        return;
    }
    // Set before the work starts, so a nested call from OnInitDialog returns instead of building
    // the controls twice.
    initialized_ = true;
    BuildControls();
    initializing_ = true;
    OnInitDialog();
    initializing_ = false;
    // AddControl does not set the tab order itself; this covers controls added during
    // OnInitDialog.
    ApplyTabOrder();
}

void CDialog::EndDialog(int32_t result) {
    if (initializing_) {
        // exec is not running yet, so the code is kept for DoModal to return.
        endedWhileInitializing_ = result;
    }
    done(result);
}

QWidget* CDialog::GetDlgItem(int32_t id) const {
    const auto found = controls_.find(id);
    // The QPointer turns null when the widget is deleted elsewhere, so a stale id also gives
    // nullptr.
    return found == controls_.end() ? nullptr : found->second.data();
}

void CDialog::AttachControl(int32_t id, QWidget* control) {
    QWidget* placeholder = GetDlgItem(id);
    if (placeholder == nullptr) {
        delete control;
        return;
    }
    control->setParent(this);
    control->setGeometry(placeholder->geometry());
    // isHidden tells an explicit hide apart from a dialog not shown yet, where isVisible would be
    // false for every control.
    control->setVisible(!placeholder->isHidden());
    // Works only between siblings, hence the setParent above and the placeholder's deletion
    // further down.
    control->stackUnder(placeholder);
    SetControlId(*control, id);
    SetControlStyles(*control, ControlStylesOf(*placeholder));
    if (ControlClassOf(*control).empty()) {
        SetControlClass(*control, ControlClassOf(*placeholder).c_str());
    }
    // The placeholder's policy wins unless it is NoFocus. A StrongFocus control replacing a
    // NoFocus label keeps StrongFocus; a NoFocus control replacing a tab stop becomes focusable.
    if (control->focusPolicy() != Qt::NoFocus || placeholder->focusPolicy() != Qt::NoFocus) {
        control->setFocusPolicy(placeholder->focusPolicy() == Qt::NoFocus
                                    ? control->focusPolicy()
                                    : placeholder->focusPolicy());
    }
    controls_[id] = control;
    delete placeholder;
    if (initialized_) {
        ApplyTabOrder();
    }
}

void CDialog::AddControl(int32_t id, QWidget* control, const char* className) {
    control->setParent(this);
    SetControlId(*control, id);
    SetControlClass(*control, className);
    controls_[id] = control;
    tabOrder_.push_back(id);
}

std::string CDialog::GetDlgItemText(int32_t id) const {
    QWidget* control = GetDlgItem(id);
    return control == nullptr ? std::string() : WindowTextOf(*control);
}

void CDialog::SetDlgItemText(int32_t id, const std::string& text) {
    if (QWidget* control = GetDlgItem(id)) {
        SetWindowTextOf(*control, text);
    }
}

void CDialog::ShowDlgItem(int32_t id, bool show) {
    if (QWidget* control = GetDlgItem(id)) {
        control->setVisible(show);
    }
}

void CDialog::EnableDlgItem(int32_t id, bool enable) {
    if (QWidget* control = GetDlgItem(id)) {
        control->setEnabled(enable);
    }
}

bool CDialog::UpdateData(bool saveAndValidate) {
    DataExchange exchange(*this, saveAndValidate);
    DoDataExchange(exchange);
    return true;
}

void CDialog::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        return;
    }
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // The fields are filled before the dialog ends, so the caller of DoModal can read them.
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::ApplyTabOrder() {
    QWidget* previous = nullptr;
    for (int32_t id : tabOrder_) {
        QWidget* control = GetDlgItem(id);
        if (control == nullptr || control->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        // Links neighbours in pairs: for ids 1, 2, 3 where 2 takes no focus, the link is 1 to 3.
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

QWidget* CDialog::FirstTabStop() const {
    for (int32_t id : tabOrder_) {
        QWidget* control = GetDlgItem(id);
        // isVisibleTo gives the right answer even before the dialog is shown. A control with
        // ClickFocus lacks the tab bit and is passed over.
        if (control != nullptr && (control->focusPolicy() & Qt::TabFocus) != 0 && control->isVisibleTo(this) &&
            control->isEnabled()) {
            return control;
        }
    }
    return nullptr;
}

void CDialog::BuildControls() {
    if (template_ == nullptr) {
        return;
    }
    for (const ControlTemplate& entry : template_->controls) {
        QWidget* control = CreateTemplateControl(entry, *this);
        control->setGeometry([&] {
            const PixelRect rect = DialogUnitsToPixels(*template_, entry.rect);
            return QRect(rect.left, rect.top, rect.Width(), rect.Height());
        }());
        // When a template repeats an id, the map finds the last control made with it.
        controls_[entry.id] = control;
        tabOrder_.push_back(entry.id);
    }
}

}  // namespace tarveny
