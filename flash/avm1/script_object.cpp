/*
 * Holds an object's own properties in a map whose key is the name, folded to lower case when case
 * does not count. The spelling, flags and creation number sit in the property itself, so lookup
 * ignores case while enumeration still shows the name as written. Scripts' writes respect the
 * read-only flag in Set, while Define overrides it.
 */
#include "flash/avm1/script_object.h"

#include <algorithm>

#include "core/text/text_checks.h"

namespace tarveny {

std::string ScriptObject::Key(std::string_view name) const {
    return caseSensitive_ ? std::string(name) : ToLowerAscii(name);
}

const ScriptProperty* ScriptObject::Find(std::string_view name) const {
    const auto found = properties_.find(Key(name));
    return found == properties_.end() ? nullptr : &found->second;
}

bool ScriptObject::Set(std::string_view name, ScriptValue value) {
    // An existing entry is left as it is here, so a second Set keeps the first spelling, flags and
    // place in the order.
    auto [entry, added] = properties_.try_emplace(Key(name));
    if (added) {
        entry->second.name = std::string(name);
        entry->second.order = nextOrder_++;
    } else if (entry->second.flags & static_cast<uint8_t>(PropertyFlag::ReadOnly)) {
        return false;
    }
    entry->second.value = std::move(value);
    return true;
}

void ScriptObject::Define(std::string_view name, ScriptValue value, uint8_t flags) {
    // Replaces spelling and flags even on a read-only property, and the new number moves it to the
    // end of the enumeration.
    ScriptProperty& property = properties_[Key(name)];
    property.name = std::string(name);
    property.value = std::move(value);
    property.flags = flags;
    property.order = nextOrder_++;
}

bool ScriptObject::Delete(std::string_view name) {
    const auto found = properties_.find(Key(name));
    if (found == properties_.end() ||
        (found->second.flags & static_cast<uint8_t>(PropertyFlag::DontDelete))) {
        return false;
    }
    properties_.erase(found);
    return true;
}

int64_t ScriptObject::OwnBytes() const {
    // A member also costs its map node: the key and the tree's links.
    constexpr std::size_t kMemberNodeBytes = 64;
    // Counts capacity, not size, because reserved room is held as well.
    std::size_t bytes = sizeof(ScriptObject) + elements_.capacity() * sizeof(ScriptValue);
    for (const auto& [key, property] : properties_) {
        bytes += kMemberNodeBytes + sizeof(ScriptProperty) + key.capacity() + property.name.capacity();
    }
    if (function_) {
        bytes += sizeof(ScriptFunction) + function_->name.capacity() +
                 function_->scope.capacity() * sizeof(ScopeEntry);
        for (const std::string& parameter : function_->parameters) {
            bytes += sizeof(std::string) + parameter.capacity();
        }
    }
    return static_cast<int64_t>(bytes);
}

std::vector<const ScriptProperty*> ScriptObject::Properties() const {
    std::vector<const ScriptProperty*> list;
    list.reserve(properties_.size());
    for (const auto& [key, property] : properties_) {
        list.push_back(&property);
    }
    // The map iterates by key, so creation order has to be restored; the pointers last until their
    // property is deleted.
    std::ranges::sort(list, {}, &ScriptProperty::order);
    return list;
}

}  // namespace tarveny
