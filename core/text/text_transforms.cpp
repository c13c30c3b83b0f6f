/*
 * Builds changed copies of a text: one without its outer white space, one with its characters
 * reordered.
 */
#include "core/text/text_transforms.h"

#include <vector>

#include "core/text/utf8.h"

namespace tarveny {

std::string TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Empty or all white space; going on would pass npos to substr, which throws.
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

std::string InterleaveOddEven(std::string_view text) {
    const std::vector<std::string_view> characters = SplitUtf8Characters(text);
    std::string result;
    result.reserve(text.size());
    // Odd positions first, then even; with fewer than two characters the first pass adds nothing.
    for (size_t start : {size_t{1}, size_t{0}}) {
        for (size_t i = start; i < characters.size(); i += 2) {
            result += characters[i];
        }
    }
    return result;
}

}  // namespace tarveny
