/*
 * Shows a notice with a check box unless the profile holds 0 for it, then stores the box's state
 * for the next time.
 */
#include "ui/dialogs/do_not_warn.h"

#include "platform/profile.h"
#include "ui/dialogs/confirm_dlg.h"

namespace tarveny {
namespace {
constexpr int32_t kDoNotWarnDefault = 2;
}  // namespace

bool DoNotWarnShows(int32_t stored) {
    return stored != 0;
}

bool DoNotWarnStartsTicked(int32_t stored) {
    return stored == 2;
}

// Never gives 2, so the preset tick lasts until the first showing.
int32_t DoNotWarnValueAfter(bool ticked) {
    return ticked ? 0 : 1;
}

bool ShowDoNotWarnNotice(QWidget* parent, const std::string& section, const std::string& key,
                         const std::string& message) {
    // With nothing stored this is 2: the box starts ticked, and closing it unchanged stores 0, so
    // the notice does not return.
    const int32_t stored = AppProfile().GetInt(section, key, kDoNotWarnDefault);
    if (!DoNotWarnShows(stored)) {
        return false;
    }
    CConfirmDlg notice(parent, ConfirmFlags{.singleButton = true, .checkBox = true});
    notice.SetMessage(message);
    notice.SetChecked(DoNotWarnStartsTicked(stored));
    notice.DoModal();
    AppProfile().SetInt(section, key, DoNotWarnValueAfter(notice.IsChecked()));
    return true;
}

}  // namespace tarveny
