#pragma once

#include <string>
#include <string_view>

// ToLowerAscii and EqualsNoCase, with the other ASCII case helpers, come from here too.
#include "platform/ascii_case.h"

namespace tarveny {

// True for the ASCII letters a-z, A-Z and the digits 0-9, whatever the locale.
bool IsAsciiLetterOrDigit(char character);

// True when every character is a-z, A-Z, 0-9 or "_"; an empty text is true.
bool IsPlainIdentifier(std::string_view text);

enum class AddressListRule { SingleAddress = 1, AllowList };

// Checks an e-mail address entry. Without ";" the text is valid when it holds "@" after
// its first character. A text with ";" is invalid under AddressListRule::SingleAddress;
// under AddressListRule::AllowList it is a list of addresses separated by ";", valid when
// it holds at least one address and every non-empty part is valid on its own (empty
// parts, such as one after a final ";", are skipped).
bool IsValidAddressList(std::string_view text, AddressListRule rule);

}  // namespace tarveny
