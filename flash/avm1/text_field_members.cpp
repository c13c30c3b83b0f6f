/*
 * Serves script reads and writes of a text field's members, with names not handled here passed on
 * to the display properties. Both entry points first look up the field's character in the movie
 * model, and a field without one has only display properties. The character is read but not
 * changed: a write lands in the field, its colour transform or a variable of its parent.
 */
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/clip_properties.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"

namespace tarveny {
namespace {

const EditTextCharacter* CharacterOf(ScriptEngine& engine, const DisplayObject& field) {
    return engine.Context().Model().Find<EditTextCharacter>(field.CharacterId());
}

// The ink: the character's colour as the object's colour transform shows it.
uint32_t TextColor(const EditTextCharacter& text, const SwfColorTransform& transform) {
    const auto channel = [](uint8_t value, Fixed8 multiplier, int16_t addend) {
        // Multiplies before adding, then clamps and drops the fraction: value 200 with multiplier
        // 0.5 and addend 20 gives 120, while 200 with 1.0 and 100 is held at 255.
        const double mixed = value * multiplier.ToDouble() + addend;
        return static_cast<uint32_t>(std::clamp(mixed, 0.0, 255.0));
    };
    return channel(text.color.red, transform.redMultiplier, transform.redAddend) << 16 |
           channel(text.color.green, transform.greenMultiplier, transform.greenAddend) << 8 |
           channel(text.color.blue, transform.blueMultiplier, transform.blueAddend);
}

}  // namespace

ScriptValue GetTextFieldMember(ScriptEngine& engine, DisplayObject& field, std::string_view name) {
    const EditTextCharacter* text = CharacterOf(engine, field);
    if (text != nullptr) {
        if (name == "text") {
            return engine.MakeString(ShownText(engine.Context().Model(), field));
        }
        if (name == "textColor") {
            return ScriptValue::Number(TextColor(*text, field.Properties().colorTransform));
        }
        if (name == "variable") {
            return text->variableName.empty() ? ScriptValue::Null()
                                              : ScriptValue::String(text->variableName);
        }
    }
    return GetDisplayProperty(engine, DisplayTarget{nullptr, &field}, name).value_or(ScriptValue());
}

void SetTextFieldMember(ScriptEngine& engine, DisplayObject& field, std::string_view name,
                        const ScriptValue& value) {
    const EditTextCharacter* text = CharacterOf(engine, field);
    if (text != nullptr && name == "text") {
        std::string content = engine.ToString(value);
        // A field bound to a variable passes new text to that variable on its parent and leaves
        // its own text alone here. Without a binding or a parent, the field holds the text itself.
        if (!text->variableName.empty() && field.Parent() != nullptr) {
            SetVariable(*field.Parent(), text->variableName, ScriptValue::String(std::move(content)));
        } else {
            field.SetText(std::move(content));
        }
        return;
    }
    if (text != nullptr && name == "textColor") {
        TintTransform(field.Properties().colorTransform, ColorNumber(engine, value));
        field.SetTransformedByScript();
        return;
    }
    SetDisplayProperty(engine, DisplayTarget{nullptr, &field}, name, value);
}

}  // namespace tarveny
