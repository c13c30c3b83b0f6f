#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// The text an HTML edit text shows: its tags left out, "<br>" and "</p>" as line
// breaks, and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; and &#N; decoded.
std::string HtmlToPlainText(std::string_view html);

}  // namespace tarveny
