#pragma once

#include <optional>
#include <string_view>

#include "flash/player/script_value.h"

namespace tarveny {

class ScriptEngine;
struct DisplayTarget;

// The display properties of clips and other display objects (`_x`, `_alpha`, ...), by
// name (without case) or by GetProperty's number.

// Whether a name (without case) is one of the display properties.
bool IsDisplayPropertyName(std::string_view name);
// The name of GetProperty's number 0 to 21; nothing for other numbers.
std::optional<std::string_view> DisplayPropertyName(double index);
// The value of a display property; nothing when the name is not one.
std::optional<ScriptValue> GetDisplayProperty(ScriptEngine& engine, const DisplayTarget& target,
                                              std::string_view name);
// Sets a display property; false when the name is not one (read-only ones take nothing
// but count as handled).
bool SetDisplayProperty(ScriptEngine& engine, const DisplayTarget& target, std::string_view name,
                        const ScriptValue& value);

}  // namespace tarveny
