/*
 * Implements the script String class over UTF-8 text. Each method turns `this` into text, reads
 * its numeric arguments as whole doubles and converts them to sizes only once they are in range.
 * Positions seen by scripts count characters, while searching runs on bytes, so indexOf and
 * lastIndexOf translate at both ends. Upper and lower case change ASCII letters only.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text/text_checks.h"
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

// Indexes and lengths count characters, so each method works on the code points.
std::vector<std::string> Characters(ScriptEngine& engine, std::string_view text) {
    // Charged before anything is built, and by bytes because a text never has more characters than
    // bytes.
    engine.CountWork(static_cast<int64_t>(text.size() * sizeof(std::string)));
    std::vector<std::string> characters;
    const std::size_t count = CharacterCount(text);
    characters.reserve(count);
    std::size_t offset = 0;
    for (std::size_t index = 0; index < count; ++index) {
        // Measures one character from the current offset, so no step counts again from the start
        // of the text.
        const std::size_t next = offset + ByteOffsetOfCharacter(text.substr(offset), 1);
        characters.emplace_back(text.substr(offset, next - offset));
        offset = next;
    }
    return characters;
}

std::string ThisText(NativeCall& call) {
    // Because `this` is converted, the methods also work when called on something other than a
    // String object.
    return call.engine.ToString(call.thisValue);
}

// Only undefined takes the fallback; NaN becomes 0 and -1.7 becomes -1. Infinities pass through,
// so callers must clamp or test the result before casting it.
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
    // Clamping as doubles makes infinities and negatives valid for the casts below: on five
    // characters, 3 to 10 becomes 3 to 5.
    start = std::clamp(start, 0.0, size);
    end = std::clamp(end, 0.0, size);
    if (end <= start) {
        return "";
    }
    return CharacterSlice(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

ScriptValue StringConstructor(NativeCall& call) {
    // Tells no argument, which gives an empty text, from an explicit undefined, which is
    // converted.
    return call.engine.MakeString(call.arguments.empty() ? "" : call.engine.ToString(call.Argument(0)));
}

ScriptValue StringToString(NativeCall& call) {
    // An object gives the string it wraps, or an empty text when it wraps none; it is not
    // converted with ToString.
    if (ScriptObject* object = call.engine.Heap().Get(call.thisValue)) {
        return object->Primitive().IsString() ? object->Primitive() : ScriptValue::String("");
    }
    return call.thisValue.IsString() ? call.thisValue : ScriptValue::String(ThisText(call));
}

ScriptValue CharAt(NativeCall& call) {
    const std::string text = ThisText(call);
    const double index = Integer(call.engine, call.Argument(0), 0);
    // An index outside the text needs no test: -1 asks for -1 to 0, which clamps to an empty
    // range.
    return ScriptValue::String(Range(text, index, index + 1));
}

ScriptValue CharCodeAt(NativeCall& call) {
    const std::string text = ThisText(call);
    const double index = Integer(call.engine, call.Argument(0), 0);
    // Tested while still a double, so that infinity and negatives never reach the cast; outside
    // the text the answer is NaN.
    if (index < 0 || index >= static_cast<double>(CharacterCount(text))) {
        return ScriptValue::Number(std::nan(""));
    }
    return ScriptValue::Number(CharacterCodeAt(text, static_cast<std::size_t>(index)));
}

bool IsCharacterStart(std::string_view text, std::size_t offset) {
    // UTF-8 continuation bytes have 10 as their top two bits. The end of the text counts as a
    // start.
    return offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

// The byte offsets where `wanted` starts in `text` at a character's start, in order, up to
// `lastStart` (a byte offset); the walk (Knuth, Morris and Pratt) looks at each byte of
// the text once, whatever the two hold.
template <typename Found>
void ForEachMatch(std::string_view text, std::string_view wanted, std::size_t lastStart, Found&& found) {
    // Entry i is the length of the longest beginning of `wanted`, short of the whole run, that
    // also ends at byte i. For "abab" the table is 0, 0, 1, 2, so a mismatch after "aba" resumes
    // with one byte matched.
    std::vector<std::size_t> fallback(wanted.size(), 0);
    for (std::size_t index = 1, matched = 0; index < wanted.size(); ++index) {
        while (matched > 0 && wanted[index] != wanted[matched]) {
            matched = fallback[matched - 1];
        }
        if (wanted[index] == wanted[matched]) {
            ++matched;
        }
        fallback[index] = matched;
    }
    // Needs a non-empty `wanted`, since its first byte is read at once; IndexOf answers the empty
    // case before calling.
    std::size_t matched = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        while (matched > 0 && text[index] != wanted[matched]) {
            matched = fallback[matched - 1];
        }
        if (text[index] == wanted[matched]) {
            ++matched;
        }
        if (matched == wanted.size()) {
            const std::size_t at = index + 1 - wanted.size();
            // Matches come in rising order, so the first one past the limit ends the walk. One
            // that begins inside a character is passed over without calling `found`, which stops
            // the walk by returning false.
            if (at > lastStart || (IsCharacterStart(text, at) && !found(at))) {
                return;
            }
            // Keeps the part that can begin the next match, so overlaps are found: "aa" in "aaa"
            // matches at 0 and 1.
            matched = fallback[matched - 1];
        }
    }
}

// indexOf and lastIndexOf, in characters.
ScriptValue IndexOf(NativeCall& call, bool last) {
    const std::string text = ThisText(call);
    const std::string wanted = call.engine.ToString(call.Argument(0));
    call.engine.CountWork(static_cast<int64_t>(text.size() + wanted.size()));
    const double size = static_cast<double>(CharacterCount(text));
    const double wantedSize = static_cast<double>(CharacterCount(wanted));
    const double from = Integer(call.engine, call.Argument(1), last ? size : 0);
    if (wantedSize > size) {
        return ScriptValue::Number(-1);
    }
    const double lastStart = size - wantedSize;
    // For "ab" in "abcab" the last possible start is 3. A backward search from 5 is pulled down to
    // 3, while a forward search from 9 becomes 4, one too far, so the next test can answer -1.
    const double first = last ? std::min(std::max(from, 0.0), lastStart) : std::clamp(from, 0.0, lastStart + 1);
    if (!last && first > lastStart) {
        return ScriptValue::Number(-1);
    }
    // An empty text matches wherever the search begins.
    if (wanted.empty()) {
        return ScriptValue::Number(first);
    }
    const std::size_t firstByte = ByteOffsetOfCharacter(text, static_cast<std::size_t>(first));
    std::optional<std::size_t> match;
    if (last) {
        // Every match up to the starting point overwrites the one before, so the last one remains.
        ForEachMatch(text, wanted, firstByte, [&](std::size_t at) {
            match = at;
            return true;
        });
    } else {
        // Searches only the rest of the text, so the offset found is relative and `firstByte` is
        // added back. The limit passed excludes nothing, and returning false stops at the first
        // match.
        ForEachMatch(std::string_view(text).substr(firstByte), wanted, text.size(), [&](std::size_t at) {
            match = firstByte + at;
            return false;
        });
    }
    if (!match) {
        return ScriptValue::Number(-1);
    }
    // Turns the byte offset back into characters: after one two-byte character, a match at byte 2
    // has index 1.
    return ScriptValue::Number(static_cast<double>(CharacterCount(std::string_view(text).substr(0, *match))));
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
    // A negative start counts from the end and stops at 0: on "hello", -3 with length 2 gives 2 to
    // 4, "ll".
    if (start < 0) {
        start = std::max(size + start, 0.0);
    }
    const double length = Integer(call.engine, call.Argument(1), size);
    return call.engine.MakeString(Range(text, start, start + std::max(length, 0.0)));
}

ScriptValue Substring(NativeCall& call) {
    const std::string text = ThisText(call);
    const double size = static_cast<double>(CharacterCount(text));
    double start = std::max(Integer(call.engine, call.Argument(0), 0), 0.0);
    double end = std::max(Integer(call.engine, call.Argument(1), size), 0.0);
    // Unlike slice, negatives have become 0 and reversed bounds are swapped: on "hello", 4 and 1
    // give "ell".
    if (start > end) {
        std::swap(start, end);
    }
    return call.engine.MakeString(Range(text, start, end));
}

ScriptValue StringSlice(NativeCall& call) {
    const std::string text = ThisText(call);
    const double size = static_cast<double>(CharacterCount(text));
    double start = Integer(call.engine, call.Argument(0), 0);
    double end = Integer(call.engine, call.Argument(1), size);
    // Negatives count from the end, so -3 and -1 on "hello" give "ll". Bounds that are still
    // reversed give an empty text through Range.
    start = start < 0 ? size + start : start;
    end = end < 0 ? size + end : end;
    return call.engine.MakeString(Range(text, start, end));
}

ScriptValue Split(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const std::string text = ThisText(call);
    std::vector<ScriptValue> parts;
    // Without a separator the whole text is the single element, and the limit is not read.
    if (call.Argument(0).IsUndefined()) {
        parts.push_back(engine.MakeString(text));
        return engine.NewArray(std::move(parts));
    }
    const std::string separator = engine.ToString(call.Argument(0));
    if (separator.empty()) {
        for (std::string& character : Characters(engine, text)) {
            parts.push_back(engine.MakeString(std::move(character)));
        }
    } else {
        std::size_t start = 0;
        // At kMaxArrayElements parts the loop ends, and the text after the last part is left out.
        while (parts.size() < kMaxArrayElements) {
            const std::size_t found = text.find(separator, start);
            // When nothing more is found, npos minus `start` exceeds what remains, so substr takes
            // the rest. "a,b," split at commas gives "a", "b" and an empty part.
            parts.push_back(engine.MakeString(text.substr(start, found - start)));
            if (found == std::string::npos) {
                break;
            }
            start = found + separator.size();
        }
    }
    const double limit = Integer(engine, call.Argument(1), static_cast<double>(parts.size()));
    // Applied after splitting: 0 empties the array, and a negative limit or one above the count
    // changes nothing.
    if (limit >= 0 && limit < static_cast<double>(parts.size())) {
        parts.resize(static_cast<std::size_t>(limit));
    }
    return engine.NewArray(std::move(parts));
}

ScriptValue ToUpperCase(NativeCall& call) {
    std::string text = ThisText(call);
    // Bytes of multi-byte characters lie outside a to z, so they pass unchanged and the length
    // stays the same.
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return call.engine.MakeString(std::move(text));
}

ScriptValue ToLowerCase(NativeCall& call) {
    return call.engine.MakeString(ToLowerAscii(ThisText(call)));
}

ScriptValue FromCharCode(NativeCall& call) {
    std::string text;
    for (const ScriptValue& code : call.arguments) {
        // Keeps the low 16 bits, so 65601 gives 65, the letter A. A code that comes to 0 adds
        // nothing to the text.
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
    // Goes on the constructor itself, since scripts call it as String.fromCharCode; the methods
    // above go on the prototype that strings share.
    engine.DefineMethods(string, {{"fromCharCode", FromCharCode}});
}

}  // namespace tarveny
