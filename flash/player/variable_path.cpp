/*
 * Cuts a variable's path into a target and a name, and turns a target's text into the steps that
 * lead from clip to clip, without looking anything up.
 */
#include "flash/player/variable_path.h"

#include "core/text/text_checks.h"

namespace tarveny {

VariablePath SplitVariablePath(std::string_view path) {
    // The last colon wins over any dot: "/mc:v" gives "/mc" and "v", "mc.v" gives "mc" and "v",
    // and "finish" gives an empty target.
    std::size_t split = path.rfind(':');
    if (split == std::string_view::npos) {
        split = path.rfind('.');
    }
    if (split == std::string_view::npos) {
        return VariablePath{"", std::string(path)};
    }
    return VariablePath{std::string(path.substr(0, split)), std::string(path.substr(split + 1))};
}

std::vector<TargetStep> ParseTargetPath(std::string_view target) {
    std::vector<TargetStep> steps;
    if (!target.empty() && target.front() == '/') {
        steps.push_back(TargetStep{TargetStep::Kind::Root, {}});
        target.remove_prefix(1);
    }
    while (!target.empty()) {
        const std::size_t end = target.find_first_of("/.");
        std::string_view segment = target.substr(0, end);
        // ".." is the parent in slash paths; a lone "." separator is skipped.
        if (segment.empty() && target.substr(0, 2) == "..") {
            steps.push_back(TargetStep{TargetStep::Kind::Parent, {}});
            // The separator after ".." stays and is skipped as an empty segment in the next round:
            // "../mc" gives Parent, then Child "mc".
            target.remove_prefix(2);
            continue;
        }
        target.remove_prefix(end == std::string_view::npos ? target.size() : end + 1);
        // These add no step, so a target such as "this" gives an empty list.
        if (segment.empty() || segment == "this") {
            continue;
        }
        if (EqualsNoCase(segment, "_root") || EqualsNoCase(segment, "_level0")) {
            steps.push_back(TargetStep{TargetStep::Kind::Root, {}});
        } else if (EqualsNoCase(segment, "_parent")) {
            steps.push_back(TargetStep{TargetStep::Kind::Parent, {}});
        } else {
            steps.push_back(TargetStep{TargetStep::Kind::Child, std::string(segment)});
        }
    }
    return steps;
}

}  // namespace tarveny
