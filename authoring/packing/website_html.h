#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// Pieces of the download site's HTML.

// The text with "&", "<", ">" and the double quote written as character references, so
// that a name is shown as it stands; other texts stay byte for byte.
std::string HtmlEscaped(std::string_view text);

// A relative link for an HREF or SRC: every byte outside the characters a URL path may
// hold (letters, digits and "-._~!$&'()*+,;=:@/") percent-encoded, then HTML-escaped, so
// that "#" or "?" in a name no longer cuts the link.
std::string HtmlLink(std::string_view path);

// "<FONT FACE='Arial, Helvetica, sans-serif' COLOR=<color> SIZE=<size>>".
std::string FontTag(std::string_view color, int size);

}  // namespace tarveny
