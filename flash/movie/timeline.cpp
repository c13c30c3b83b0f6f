/*
 * Lower-cases ASCII letters both on storing and on lookup, so keys match; emplace is what keeps
 * the first frame of a repeated label.
 */
#include "flash/movie/timeline.h"

#include "core/text/text_checks.h"

namespace tarveny {

void Timeline::AddLabel(std::string_view label, std::size_t frame) {
    labels_.emplace(ToLowerAscii(label), frame);
}

std::optional<std::size_t> Timeline::FindLabel(std::string_view label) const {
    const auto found = labels_.find(ToLowerAscii(label));
    if (found == labels_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace tarveny
