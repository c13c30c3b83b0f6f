#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// The online account kept in the profile, section "Reg": "UserName", "Password" (only in
// the protected form of platform/secret), "AutoLogin" and "HURL".
inline constexpr std::string_view kAccountSection = "Reg";

struct StoredAccount {
    std::string userName;
    // Clear only in memory; empty when absent or not readable (another key, damaged).
    std::string password;
    bool autoLogin = false;
};

StoredAccount LoadStoredAccount();
// False, with nothing stored, when the password cannot be protected.
bool SaveStoredAccount(const StoredAccount& account);

// The link of the last account details ("HURL"), and storing it.
std::string LoadAccountLink();
bool SaveAccountLink(const std::string& link);

}  // namespace tarveny
