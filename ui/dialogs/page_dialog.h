#pragma once

#include <QObject>

#include <memory>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class PhotoSlot;

// The base of the pages the main window shows one at a time: Enter and Esc never close a
// page, a page knows its main window, and pages hear when a photo changed or the show
// closed. A page is a child window, so it has no rounded region.
//
// The keyboard goes through a page's controls in reading order (ControlsInReadingOrder):
// Tab to the next, Shift+Tab to the previous, round from the last to the first.
class CPageDialog : public CAppDialog {
public:
    CPageDialog(int32_t templateId, QWidget* mainWindow,
                uint32_t backgroundColor = art::kDialogBackground);

    virtual void OnPhotoChanged(PhotoSlot* /*photo*/) {}
    virtual QWidget* GetMainWindow() const { return mainWindow_; }
    // Called when the page's window goes: drops the object the page owns.
    virtual void OnDestroyPage();
    virtual void OnShowClosed() {}
    // The first control of the page's template that takes Tab gets the focus (else the
    // first in reading order, else the page itself); the page container calls it when the
    // page is shown.
    void FocusFirstControl();

    // An object the page owns until it is destroyed (a pop-up it keeps); no parent.
    void SetOwnedObject(std::unique_ptr<QObject> object) { ownedObject_ = std::move(object); }
    QObject* GetOwnedObject() const { return ownedObject_.get(); }
    bool GetPageFlag() const { return pageFlag_; }
    void SetPageFlag(bool flag) { pageFlag_ = flag; }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* mainWindow_;
    std::unique_ptr<QObject> ownedObject_;
    bool pageFlag_ = false;
};

}  // namespace tarveny
