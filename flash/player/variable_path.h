#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// A variable named by a path: the clip it belongs to, as a target path, and its name.
// "a" is `a` of the clip the path starts from; "/mc/sub:a" and "mc.sub.a" are `a` of
// mc's sub; "_root.a", "_level0.a" and "/:a" are `a` of the movie's root.
struct VariablePath {
    std::string target;
    std::string name;
};

VariablePath SplitVariablePath(std::string_view path);

// One step of a target path: to the root, to the parent, or to a child by its name.
struct TargetStep {
    enum class Kind : uint8_t { Root = 1, Parent, Child } kind = Kind::Child;
    std::string childName;
};

// The steps of a target path in slash ("/mc/sub", "../mc") or dot ("_root.mc",
// "_parent.mc") form; an empty path is the clip itself.
std::vector<TargetStep> ParseTargetPath(std::string_view target);

}  // namespace tarveny
