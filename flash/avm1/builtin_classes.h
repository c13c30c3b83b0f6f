#pragma once

#include <cstdint>
#include <string_view>

#include "core/swf/swf_records.h"

#include "flash/avm1/script_object.h"
#include "flash/player/script_value.h"

namespace tarveny {

class ScriptEngine;
class DisplayObject;

// The built-in classes and objects, each in its own file, installed into `_global` and
// the engine's prototypes when the engine starts.
void InstallObjectAndFunction(ScriptEngine& engine);
void InstallArrayClass(ScriptEngine& engine);
void InstallStringClass(ScriptEngine& engine);
void InstallNumberAndBoolean(ScriptEngine& engine);
void InstallMathObject(ScriptEngine& engine);
void InstallGlobalFunctions(ScriptEngine& engine);
void InstallColorAndSound(ScriptEngine& engine);
void InstallStageMouseKey(ScriptEngine& engine);
void InstallSoundClass(ScriptEngine& engine);

// A class in `_global`: its constructor, with `prototype` and the prototype's
// `constructor`. The constructor value, undefined when the heap refused it.
ScriptValue DefineClass(ScriptEngine& engine, std::string_view name, NativeFunction constructor,
                        const ScriptValue& prototype);
// A plain object in `_global` with native methods.
ScriptValue DefineGlobalObject(ScriptEngine& engine, std::string_view name);

// setRGB's colour transform: every colour multiplier 0, the colour as offsets; alpha stays.
void TintTransform(SwfColorTransform& transform, uint32_t rgb);
// A number as 0xRRGGBB; 0 for what is no number.
uint32_t ColorNumber(ScriptEngine& engine, const ScriptValue& value);

// Members of named text fields: text, textColor, variable and the display properties.
ScriptValue GetTextFieldMember(ScriptEngine& engine, DisplayObject& field, std::string_view name);
void SetTextFieldMember(ScriptEngine& engine, DisplayObject& field, std::string_view name,
                        const ScriptValue& value);

}  // namespace tarveny
