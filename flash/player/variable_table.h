#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
    // False when there was no such variable.
    bool Remove(std::string_view name);
    // The names in their first spelling, and every value, for enumeration and for the
    // script engine's collector.
    std::vector<std::string> Names() const;
    template <typename Visit>
    void VisitValues(Visit&& visit) const {
        for (const auto& [key, entry] : entries_) {
            visit(entry.value);
        }
    }
    // The bytes of the table's entries and names, not the texts of their values.
    int64_t OwnBytes() const;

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
