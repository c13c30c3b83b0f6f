#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "flash/player/script_value.h"

namespace tarveny {

// The variables of one clip. Movies up to version 6 compare names without case, later
// ones with it; a name keeps the spelling it was first set with.
class VariableTable {
public:
    explicit VariableTable(bool caseSensitive) : caseSensitive_(caseSensitive) {}

    // The value of a variable; nullptr when it was never set.
    const ScriptValue* Find(std::string_view name) const;
    void Set(std::string_view name, ScriptValue value);

private:
    struct Entry {
        std::string name;
        ScriptValue value;
    };

    std::string Key(std::string_view name) const;

    bool caseSensitive_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tarveny
