#include <algorithm>
#include <cmath>

#include "core/text/text_checks.h"
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

// Indexes and lengths count characters, so each method works on the code points.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    const std::size_t count = CharacterCount(text);
    characters.reserve(count);
    std::size_t offset = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t next = offset + ByteOffsetOfCharacter(text.substr(offset), 1);
        characters.emplace_back(text.substr(offset, next - offset));
        offset = next;
    }
    return characters;
}

std::string ThisText(NativeCall& call) {
    return call.engine.ToString(call.thisValue);
}

double Integer(ScriptEngine& engine, const ScriptValue& value, double fallback) {
    if (value.IsUndefined()) {
        return fallback;
    }
    const double number = std::trunc(engine.ToNumber(value));
    return std::isnan(number) ? 0 : number;
}

// [start, end) of a text of `size` characters, both clamped.
std::string Range(std::string_view text, double start, double end) {
    const double size = static_cast<double>(CharacterCount(text));
    start = std::clamp(start, 0.0, size);
    end = std::clamp(end, 0.0, size);
    if (end <= start) {
        return "";
    }
    return CharacterSlice(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

ScriptValue StringConstructor(NativeCall& call) {
    return ScriptValue::String(call.arguments.empty() ? "" : call.engine.ToString(call.Argument(0)));
}

ScriptValue StringToString(NativeCall& call) {
    if (ScriptObject* object = call.engine.Heap().Get(call.thisValue)) {
        return object->Primitive().IsString() ? object->Primitive() : ScriptValue::String("");
    }
    return call.thisValue.IsString() ? call.thisValue : ScriptValue::String(ThisText(call));
}

ScriptValue CharAt(NativeCall& call) {
    const std::string text = ThisText(call);
    const double index = Integer(call.engine, call.Argument(0), 0);
    return ScriptValue::String(Range(text, index, index + 1));
}

ScriptValue CharCodeAt(NativeCall& call) {
    const std::string text = ThisText(call);
    const double index = Integer(call.engine, call.Argument(0), 0);
    if (index < 0 || index >= static_cast<double>(CharacterCount(text))) {
        return ScriptValue::Number(std::nan(""));
    }
    return ScriptValue::Number(CharacterCodeAt(text, static_cast<std::size_t>(index)));
}

ScriptValue IndexOf(NativeCall& call, bool last) {
    const std::vector<std::string> text = Characters(ThisText(call));
    const std::vector<std::string> wanted = Characters(call.engine.ToString(call.Argument(0)));
    const double size = static_cast<double>(text.size());
    const double from = Integer(call.engine, call.Argument(1), last ? size : 0);
    if (wanted.size() > text.size()) {
        return ScriptValue::Number(-1);
    }
    const auto matches = [&](std::size_t at) {
        return std::equal(wanted.begin(), wanted.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const std::size_t lastStart = text.size() - wanted.size();
    if (last) {
        for (auto at = static_cast<int64_t>(std::min(std::max(from, 0.0), static_cast<double>(lastStart))); at >= 0; --at) {
            if (matches(static_cast<std::size_t>(at))) {
                return ScriptValue::Number(static_cast<double>(at));
            }
        }
        return ScriptValue::Number(-1);
    }
    for (auto at = static_cast<std::size_t>(std::clamp(from, 0.0, static_cast<double>(lastStart) + 1));
         at <= lastStart; ++at) {
        if (matches(at)) {
            return ScriptValue::Number(static_cast<double>(at));
        }
    }
    return ScriptValue::Number(-1);
}

ScriptValue FirstIndexOf(NativeCall& call) {
    return IndexOf(call, false);
}

ScriptValue LastIndexOf(NativeCall& call) {
    return IndexOf(call, true);
}

ScriptValue Substr(NativeCall& call) {
    const std::string text = ThisText(call);
    const double size = static_cast<double>(CharacterCount(text));
    double start = Integer(call.engine, call.Argument(0), 0);
    if (start < 0) {
        start = std::max(size + start, 0.0);
    }
    const double length = Integer(call.engine, call.Argument(1), size);
    return ScriptValue::String(Range(text, start, start + std::max(length, 0.0)));
}

ScriptValue Substring(NativeCall& call) {
    const std::string text = ThisText(call);
    const double size = static_cast<double>(CharacterCount(text));
    double start = std::max(Integer(call.engine, call.Argument(0), 0), 0.0);
    double end = std::max(Integer(call.engine, call.Argument(1), size), 0.0);
    if (start > end) {
        std::swap(start, end);
    }
    return ScriptValue::String(Range(text, start, end));
}

ScriptValue StringSlice(NativeCall& call) {
    const std::string text = ThisText(call);
    const double size = static_cast<double>(CharacterCount(text));
    double start = Integer(call.engine, call.Argument(0), 0);
    double end = Integer(call.engine, call.Argument(1), size);
    start = start < 0 ? size + start : start;
    end = end < 0 ? size + end : end;
    return ScriptValue::String(Range(text, start, end));
}

ScriptValue Split(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const std::string text = ThisText(call);
    std::vector<ScriptValue> parts;
    if (call.Argument(0).IsUndefined()) {
        parts.push_back(ScriptValue::String(text));
        return engine.NewArray(std::move(parts));
    }
    const std::string separator = engine.ToString(call.Argument(0));
    if (separator.empty()) {
        for (std::string& character : Characters(text)) {
            parts.push_back(ScriptValue::String(std::move(character)));
        }
    } else {
        std::size_t start = 0;
        while (parts.size() < kMaxArrayElements) {
            const std::size_t found = text.find(separator, start);
            parts.push_back(ScriptValue::String(text.substr(start, found - start)));
            if (found == std::string::npos) {
                break;
            }
            start = found + separator.size();
        }
    }
    const double limit = Integer(engine, call.Argument(1), static_cast<double>(parts.size()));
    if (limit >= 0 && limit < static_cast<double>(parts.size())) {
        parts.resize(static_cast<std::size_t>(limit));
    }
    return engine.NewArray(std::move(parts));
}

ScriptValue ToUpperCase(NativeCall& call) {
    std::string text = ThisText(call);
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return ScriptValue::String(std::move(text));
}

ScriptValue ToLowerCase(NativeCall& call) {
    return ScriptValue::String(ToLowerAscii(ThisText(call)));
}

ScriptValue FromCharCode(NativeCall& call) {
    std::string text;
    for (const ScriptValue& code : call.arguments) {
        const auto character = static_cast<uint32_t>(ToInt32(call.engine.ToNumber(code))) & 0xFFFF;
        if (character != 0) {
            text += CharacterOfCode(character);
        }
    }
    return call.engine.MakeString(std::move(text));
}

}  // namespace

void InstallStringClass(ScriptEngine& engine) {
    const ScriptValue string =
        DefineClass(engine, "String", StringConstructor, engine.Prototypes().string);
    engine.DefineMethods(engine.Prototypes().string, {{"toString", StringToString},
                                                      {"valueOf", StringToString},
                                                      {"charAt", CharAt},
                                                      {"charCodeAt", CharCodeAt},
                                                      {"indexOf", FirstIndexOf},
                                                      {"lastIndexOf", LastIndexOf},
                                                      {"substr", Substr},
                                                      {"substring", Substring},
                                                      {"slice", StringSlice},
                                                      {"split", Split},
                                                      {"toUpperCase", ToUpperCase},
                                                      {"toLowerCase", ToLowerCase}});
    engine.DefineMethods(string, {{"fromCharCode", FromCharCode}});
}

}  // namespace tarveny
