#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The checks the account dialogs make before anything is sent, with the dialogs' own
// texts. Each returns the message to show, or nullopt when the value passes.

// One e-mail address (core's single-address rule) without "!", which the account
// request uses to join its fields.
bool IsValidAccountAddress(std::string_view text);

std::optional<std::string> CheckUserName(std::string_view userName);
std::optional<std::string> CheckPassword(std::string_view password);
// The creation dialog's checks in their order: user name, password, the confirmation,
// the e-mail address.
std::optional<std::string> CheckNewAccount(std::string_view userName, std::string_view password,
                                           std::string_view confirmation,
                                           std::string_view emailAddress);
// The year born kept within 1 and 2100.
int32_t ClampYearBorn(int64_t year);

// The FTP password of the account's hosted space, as the hosting server expects it.
std::string DeriveHostingPassword(std::string_view password);

}  // namespace tarveny
