/*
 * Maps a control's notification code to the window classes to try for it, and keeps the code now
 * being routed in one file-wide variable. NotificationCodeScope sets that variable and puts the
 * former value back when it ends, so nested routing unwinds correctly as long as scopes end in
 * reverse order.
 */
#include "ui/dialogs/notification_routing.h"

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
int32_t currentCode = 0;
}  // namespace

std::vector<const char*> RoutingClassesFor(int32_t code) {
    switch (code) {
        case BN_CLICKED:
            return {"BUTTON", "STATIC"};
        case LBN_SELCHANGE:
            return {"LISTBOX", "STATIC"};
        case LBN_DBLCLK:
            return {"LISTBOX", "COMBOBOX"};
        case CBN_KILLFOCUS:
            return {"COMBOBOX"};
        case CBN_SELENDOK:
            return {"LISTBOX", "COMBOBOX"};
        case EN_KILLFOCUS:
            return {"EDIT", "COMBOBOX"};
        case CLBN_CHKCHANGE:
            return {"LISTBOX"};
        default:
            return {};
    }
}

int32_t CurrentNotificationCode() {
    return currentCode;
}

NotificationCodeScope::NotificationCodeScope(int32_t code) : previous_(currentCode) {
    currentCode = code;
}

NotificationCodeScope::~NotificationCodeScope() {
    currentCode = previous_;
}

}  // namespace tarveny
