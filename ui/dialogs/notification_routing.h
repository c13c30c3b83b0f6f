#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

// Controls with ids in this range have their notifications routed; lower ids (IDOK,
// IDCANCEL) are the dialog's own commands.
inline constexpr int32_t kFirstRoutedControlId = 16;
inline constexpr int32_t kLastRoutedControlId = 65535;

// The window classes whose controls apply and update on a notification code, in the order
// they are tried; none for other codes. The Help button's click is taken before.
std::vector<const char*> RoutingClassesFor(int32_t code);

// The notification code being routed, for handing it on unchanged to a host dialog.
int32_t CurrentNotificationCode();
class NotificationCodeScope {
public:
    explicit NotificationCodeScope(int32_t code);
    ~NotificationCodeScope();
    NotificationCodeScope(const NotificationCodeScope&) = delete;
    NotificationCodeScope& operator=(const NotificationCodeScope&) = delete;

private:
    int32_t previous_;
};

}  // namespace tarveny
