/*
 * Keeps a clip's variables in an ordered map keyed by the name as Key folds it, so lookup, write
 * and removal agree on which spellings are one variable.
 */
#include "flash/player/variable_table.h"

#include <utility>

#include "core/text/text_checks.h"

namespace tarveny {

std::string VariableTable::Key(std::string_view name) const {
    return caseSensitive_ ? std::string(name) : ToLowerAscii(name);
}

const ScriptValue* VariableTable::Find(std::string_view name) const {
    const auto found = entries_.find(Key(name));
    return found == entries_.end() ? nullptr : &found->second.value;
}

void VariableTable::Set(std::string_view name, ScriptValue value) {
    // An entry that exists is left as it is here: without case, setting "Foo" and then "foo"
    // changes the value under the key "foo", and the name shown stays "Foo".
    auto [entry, added] = entries_.try_emplace(Key(name), Entry{std::string(name), ScriptValue()});
    entry->second.value = std::move(value);
}

bool VariableTable::Remove(std::string_view name) {
    return entries_.erase(Key(name)) > 0;
}

int64_t VariableTable::OwnBytes() const {
    // An entry also costs its map node: the tree's links.
    constexpr std::size_t kVariableNodeBytes = 48;
    std::size_t bytes = sizeof(VariableTable);
    for (const auto& [key, entry] : entries_) {
        // Capacities are counted, not lengths, since that is the room the strings hold.
        bytes += kVariableNodeBytes + sizeof(Entry) + key.capacity() + entry.name.capacity();
    }
    return static_cast<int64_t>(bytes);
}

std::vector<std::string> VariableTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : entries_) {
        names.push_back(entry.name);
    }
    return names;
}

}  // namespace tarveny
