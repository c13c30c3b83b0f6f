#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/progress_callback.h"
#include "ui/dialogs/skin_dialog.h"

namespace tarveny {

class BusyWork;
class CHoverButton;
class CLinkLabel;
class CProgressBar;
class CSkinSlider;
class CThumbItemBase;

// Control ids every dialog may have: the Help button, the progress bar and its status
// label, and the Cancel button that stays usable while a long operation runs.
inline constexpr int32_t kHelpButtonId = 1532;
inline constexpr int32_t kProgressBarId = 1325;
inline constexpr int32_t kStatusLabelId = 1332;
inline constexpr int32_t kBusyCancelButtonId = 1437;

// A hover button of a dialog: its control, four-state bitmap and tooltip.
struct HoverButtonLook {
    int32_t id = 0;
    int32_t bitmap = 0;
    const char* toolTip = "";
};

// The common base of the tool dialogs and the pages: the apply-and-update cycle (Apply
// reads the controls into the model, UpdateControls shows the model), the Help button
// with its menu, the busy mode with a progress bar and status label, and the owner hooks
// through which the program's controls report to the dialog that hosts them. The Help
// button, progress bar and status label are optional: a template without them works.
//
// Enter in any control but an edit that wants it applies and updates; it never presses a
// button. Control notifications apply and update too, and those of controls the dialog
// does not own go on to the dialog that hosts it.
class CAppDialog : public CSkinDialog {
public:
    CAppDialog(int32_t templateId, QWidget* parent,
               uint32_t backgroundColor = art::kDialogBackground);
    ~CAppDialog() override;

    // Only while busy: shows the text and fraction (0 to 1). False when not busy: that is
    // how a long operation learns to stop. Long work runs on the dialog's BusyWork, whose
    // progress reaches this from the worker.
    virtual bool SetProgress(float fraction, const std::string& text);
    virtual void Apply();
    virtual void UpdateControls();
    virtual void BeginPopup() { popupOpen_ = true; }
    virtual void EndPopup() { popupOpen_ = false; }
    virtual void OnTabLeave() {}
    virtual void OnListAutoScroll(QWidget* /*list*/, int32_t /*delta*/) {}
    virtual void OnViewDragEnd(QWidget* /*view*/, uint32_t /*flags*/, int32_t /*x*/,
                               int32_t /*y*/) {}
    virtual void OnItemDoubleClicked(CThumbItemBase* /*item*/) {}
    virtual void OnItemSelected(CThumbItemBase* /*item*/) {}
    virtual void OnItemMoved(int32_t /*from*/, int32_t /*to*/) {}
    virtual int32_t GetDialogId() const { return GetTemplateId(); }
    virtual std::string GetTitle() const { return {}; }
    virtual void Layout(int32_t /*left*/, int32_t /*top*/, int32_t /*right*/, int32_t /*bottom*/) {}
    virtual void OnActivate() {}
    virtual void OnSliderChanged(int32_t /*position*/, CSkinSlider* /*slider*/, int32_t /*final*/) {}
    virtual void OnListRightClick(int32_t /*index*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void BeginProgress(bool timed);
    // Leaves the busy mode; a job of the dialog's BusyWork still running is asked to stop
    // (the in-progress Cancel ends the progress display this way).
    virtual void EndProgress();

    // The dialog's long work on a worker thread, made on first use.
    BusyWork& GetBusyWork();
    bool IsBusyWorkRunning() const;

    // Apply, then UpdateControls.
    void ApplyAndUpdate();
    // The same, under its old name.
    void SendApplyAndUpdate() { ApplyAndUpdate(); }
    // A notification of the control: one of this dialog's controls of that class applies
    // and updates (true); a control this dialog does not own is handed on to the dialog
    // that hosts this one (true); otherwise false.
    bool RouteNotification(int32_t id, const char* className);
    void OnCommand(int32_t id, int32_t code) override;

    // The help menu at the Help button, and its commands: 1 the help page at this
    // dialog's context, 2 a mail to support, 3 the web site, 4 the About box.
    void ShowHelpMenu();
    void RunHelpCommand(int32_t command);
    // The address the help page opens at for a context number.
    static std::string HelpPageAddress(int32_t helpContext);

    // A progress callback, on this thread, that forwards to SetProgress.
    ProgressCallback MakeProgressCallback();
    // The progress bar position of a fraction: 10000 at 1, never below 1.
    static int32_t ProgressPosition(float fraction);

    // Enter applies and updates (see above); Esc while busy presses the in-progress Cancel
    // when it is there to press.
    bool PreTranslateKey(QKeyEvent& event) override;

    void SetHelpContext(int32_t context) { helpContext_ = context; }
    int32_t GetHelpContext() const { return helpContext_; }
    bool IsPopupOpen() const { return popupOpen_; }
    void SetJobRunning(bool running) { jobRunning_ = running; }
    bool IsJobRunning() const { return jobRunning_; }
    float GetProgressFraction() const { return progressFraction_; }
    CHoverButton* GetHelpButton() const { return helpButton_; }
    CProgressBar* GetProgressBar() const { return progressBar_; }
    CLinkLabel* GetStatusLabel() const { return statusLabel_; }

    // Gives the hover button of that id another bitmap and tooltip; nothing without one.
    void SetHoverButtonLook(const HoverButtonLook& look);

protected:
    bool OnInitDialog() override;
    // A close asked for while the BusyWork runs (the window manager's close box) cancels the
    // job and closes once it has ended.
    void reject() override;
    // Puts a hover button with its bitmap and tooltip on the control of that id; nullptr when
    // the template has no such control.
    CHoverButton* AttachHoverButton(const HoverButtonLook& look);
    void AttachHoverButtons(std::span<const HoverButtonLook> looks);
    // Puts a label with the template's text and the label style on the control of that id.
    CLinkLabel* AttachLabel(int32_t id, int32_t style);
    // The skin the small dialogs share, dragged by the client area.
    void UseCommonSkin();

private:
    BusyWork* busyWork_ = nullptr;
    CHoverButton* helpButton_ = nullptr;
    CProgressBar* progressBar_ = nullptr;
    CLinkLabel* statusLabel_ = nullptr;
    bool jobRunning_ = false;
    int32_t helpContext_ = 1;
    bool popupOpen_ = false;
    float progressFraction_ = 0;
};

}  // namespace tarveny
