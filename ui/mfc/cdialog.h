#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/mfc/mfc_window.h"

namespace tarveny {

class DataExchange;
struct DialogTemplate;

// The template id of a dialog whose controls are made in code rather than from a template.
inline constexpr int32_t kDialogBuiltInCode = 0;

// A dialog built from its numbered template (resources/dialogs): frameless, of the
// template's size and font, with the template's controls in its tab order. Shown modally
// with DoModal, or made a child window of another with Create.
//
// Qt's accept and reject (Esc, a window close) land in OnOK and OnCancel; buttons IDOK and
// IDCANCEL do the same. Controls report to OnCommand(id, code).
class CDialog : public MfcWindow<QDialog> {
public:
    CDialog(int32_t templateId, QWidget* parent);
    ~CDialog() override;

    // Builds the dialog (once) and runs it modally; returns the code given to EndDialog. A
    // dialog that ends while it initialises returns that code without being shown.
    int32_t DoModal();
    // Builds the dialog as a child window of the parent; the caller shows it. False when
    // the template does not exist (a dialog built in code has none).
    bool Create(QWidget* parent);
    // Builds the controls and runs OnInitDialog, once; DoModal and Create call it.
    void EnsureInitialized();
    bool IsInitialized() const { return initialized_; }
    // Ends a modal run (or hides a modeless dialog) with the code.
    void EndDialog(int32_t result);

    int32_t GetTemplateId() const { return templateId_; }
    const DialogTemplate* GetTemplate() const { return template_; }

    // The control of that id; nullptr when the template has none.
    QWidget* GetDlgItem(int32_t id) const;
    // Puts the control in the place of the template's control of that id: it takes the
    // id, class name, geometry, visibility, z-order and tab position, and the old control
    // goes. The dialog becomes the control's parent. Nothing when the template has no such
    // control (the control is then deleted).
    void AttachControl(int32_t id, QWidget* control);
    // Makes the control, built in code, the dialog's control of that id and class name.
    void AddControl(int32_t id, QWidget* control, const char* className);
    template <class Control>
    Control* Attach(int32_t id, Control* control) {
        AttachControl(id, control);
        return GetDlgItem(id) == control ? control : nullptr;
    }

    std::string GetDlgItemText(int32_t id) const;
    void SetDlgItemText(int32_t id, const std::string& text);
    void ShowDlgItem(int32_t id, bool show);
    void EnableDlgItem(int32_t id, bool enable);

    // The first control in the template's order that Tab may focus and that is shown and
    // enabled; nullptr when there is none.
    QWidget* FirstTabStop() const;

    // Runs DoDataExchange: saving reads the controls into the fields. True.
    bool UpdateData(bool saveAndValidate);

    // A control's event: BN_CLICKED of IDOK runs OnOK, of IDCANCEL OnCancel.
    virtual void OnCommand(int32_t id, int32_t code);

protected:
    virtual bool OnInitDialog();
    // Reads the fields (UpdateData) and ends the dialog with IDOK.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange&) {}

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    // Sets the tab order of the focusable controls to the template's order.
    void ApplyTabOrder();

private:
    void BuildControls();

    int32_t templateId_;
    const DialogTemplate* template_;
    std::map<int32_t, QPointer<QWidget>> controls_;
    std::vector<int32_t> tabOrder_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::optional<int32_t> endedWhileInitializing_;
};

}  // namespace tarveny
