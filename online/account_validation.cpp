/*
 * Checks account fields before they are sent and prepares the year and the hosting password. The
 * combined check runs the single ones in turn and passes on the first message, so the user sees
 * one problem at a time.
 */
#include "online/account_validation.h"

#include <algorithm>

#include "core/text/text_checks.h"
#include "core/text/text_transforms.h"

namespace tarveny {
namespace {

// Lengths count bytes and the limits themselves pass: a name of 3 or 18 is accepted, one of 2 or
// 19 is not.
constexpr size_t kAccountNameShortest = 3;
constexpr size_t kAccountPasswordShortest = 6;
constexpr size_t kAccountFieldLongest = 18;
constexpr int32_t kYearBornFirst = 1;
constexpr int32_t kYearBornLast = 2100;

}  // namespace

bool IsValidAccountAddress(std::string_view text) {
    // The mail standard allows "!" in an address, but here it would split one field of the request
    // in two.
    return text.find('!') == std::string_view::npos &&
           IsValidAddressList(text, AddressListRule::SingleAddress);
}

std::optional<std::string> CheckUserName(std::string_view userName) {
    if (userName.size() < kAccountNameShortest || userName.size() > kAccountFieldLongest) {
        return "Username must be minimum 3 characters and maximum 18 characters";
    }
    if (!IsPlainIdentifier(userName)) {
        return "Username must only contain alphanumeric characters";
    }
    return std::nullopt;
}

std::optional<std::string> CheckPassword(std::string_view password) {
    if (password.size() < kAccountPasswordShortest || password.size() > kAccountFieldLongest) {
        return "Password must be minimum 6 characters and maximum 18 characters";
    }
    if (!IsPlainIdentifier(password)) {
        return "Password must only contain alphanumeric characters";
    }
    return std::nullopt;
}

std::optional<std::string> CheckNewAccount(std::string_view userName, std::string_view password,
                                           std::string_view confirmation,
                                           std::string_view emailAddress) {
    if (auto message = CheckUserName(userName)) {
        return message;
    }
    if (auto message = CheckPassword(password)) {
        return message;
    }
    // Compared after the password's own check, so a password that is too short is reported as such
    // even when the confirmation differs too.
    if (password != confirmation) {
        return "Your password and confirm password do not match!";
    }
    if (!IsValidAccountAddress(emailAddress)) {
        return "Your email address is not valid!";
    }
    return std::nullopt;
}

int32_t ClampYearBorn(int64_t year) {
    // Clamped while still 64 bits wide, so 5000000000 becomes 2100 instead of wrapping in the
    // narrowing.
    return static_cast<int32_t>(std::clamp<int64_t>(year, kYearBornFirst, kYearBornLast));
}

std::string DeriveHostingPassword(std::string_view password) {
    return InterleaveOddEven(password);
}

}  // namespace tarveny
