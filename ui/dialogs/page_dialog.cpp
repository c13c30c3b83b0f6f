/*
 * Gives a page its child-window state, its owned object and its keyboard order. Both focus methods
 * ask ControlsInReadingOrder afresh, so controls that were hidden, disabled or moved since the
 * last key are taken into account.
 */
#include "ui/dialogs/page_dialog.h"

#include <algorithm>
#include <vector>

#include "ui/dialogs/reading_order.h"

namespace tarveny {

CPageDialog::CPageDialog(int32_t templateId, QWidget* mainWindow, uint32_t backgroundColor)
    : CAppDialog(templateId, mainWindow, backgroundColor), mainWindow_(mainWindow) {
    SetChildPage(true);
}

void CPageDialog::OnDestroyPage() {
    // GetOwnedObject answers null from here on.
    ownedObject_.reset();
}

// The page's first control is the template's first, as a dialog's focus starts there.
void CPageDialog::FocusFirstControl() {
    QWidget* first = FirstTabStop();
    if (first == nullptr) {
        const std::vector<QWidget*> controls = ControlsInReadingOrder(*this);
        first = controls.empty() ? nullptr : controls.front();
    }
    if (first == nullptr) {
        setFocus(Qt::OtherFocusReason);
    } else {
        first->setFocus(Qt::TabFocusReason);
    }
}

// Tab reaches the page from whichever of its controls (or their parts) has the focus.
bool CPageDialog::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> controls = ControlsInReadingOrder(*this);
    if (controls.empty()) {
        return CAppDialog::focusNextPrevChild(next);
    }
    const QWidget* focus = focusWidget();
    // The focus may sit on an inner part, such as a combo box's edit, so an ancestor in the list
    // counts as the current control.
    const auto current = std::find_if(controls.begin(), controls.end(), [focus](const QWidget* control) {
        return focus != nullptr && (control == focus || control->isAncestorOf(focus));
    });
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    std::ptrdiff_t target = next ? 0 : count - 1;
    if (current != controls.end()) {
        // Adding count - 1 steps back without going negative: of 3 controls, back from 0 gives (0
        // + 2) % 3 = 2, and forward from 2 gives 0.
        target = ((current - controls.begin()) + (next ? 1 : count - 1)) % count;
    }
    controls[static_cast<size_t>(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tarveny
