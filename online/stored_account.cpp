/*
 * Reads and writes the online account and its link in the profile, passing the password through
 * ProtectSecret on the way in and UnprotectSecret on the way out, so that callers work with the
 * clear text and the profile receives the protected form.
 */
#include "online/stored_account.h"

#include <optional>

#include "platform/profile.h"
#include "platform/secret/secret_store.h"

namespace tarveny {
namespace {

constexpr std::string_view kUserNameKey = "UserName";
constexpr std::string_view kPasswordKey = "Password";
constexpr std::string_view kAutoLoginKey = "AutoLogin";
constexpr std::string_view kLinkKey = "HURL";

}  // namespace

StoredAccount LoadStoredAccount() {
    Profile& profile = AppProfile();
    StoredAccount account;
    account.userName = profile.GetString(kAccountSection, kUserNameKey);
    account.password =
        UnprotectSecret(profile.GetString(kAccountSection, kPasswordKey)).value_or(std::string());
    account.autoLogin = profile.GetInt(kAccountSection, kAutoLoginKey, 0) != 0;
    return account;
}

bool SaveStoredAccount(const StoredAccount& account) {
    // Protected before the first write, so a failure here leaves the earlier account untouched.
    const std::optional<std::string> password = ProtectSecret(account.password);
    if (!password) {
        return false;
    }
    Profile& profile = AppProfile();
    // The chain stops at the first failed write: if the password fails, the auto-login flag is not
    // written.
    return profile.SetString(kAccountSection, kUserNameKey, account.userName) &&
           profile.SetString(kAccountSection, kPasswordKey, *password) &&
           profile.SetInt(kAccountSection, kAutoLoginKey, account.autoLogin ? 1 : 0);
}

std::string LoadAccountLink() { return AppProfile().GetString(kAccountSection, kLinkKey); }

bool SaveAccountLink(const std::string& link) {
    return AppProfile().SetString(kAccountSection, kLinkKey, link);
}

}  // namespace tarveny
