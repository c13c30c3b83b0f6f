/*
 * Builds script values and writes them as text. Each factory wraps its argument in the variant
 * alternative of its kind; ToText later chooses the text by that alternative and leaves numbers to
 * NumberToText. String values pass through ScriptText, which settles at construction whether the
 * bytes are held in place or shared, while its readers see the same string either way.
 */
#include "flash/player/script_value.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace tarveny {
namespace {

constexpr int kSignificantDigits = 15;
// Whole numbers below this print without an exponent.
constexpr double kLargestPlainWholeNumber = 1e15;

// Numbers below this take the exponent form; the general form switches below 1e-4.
constexpr double kSmallestPlainNumber = 1e-5;
constexpr double kFirstGeneralNumber = 1e-4;

// "0.0000100" becomes "0.00001".
std::string WithoutTrailingZeros(std::string text) {
    // Needs text with a decimal point, since "100" would shrink to "1"; fixed notation with 19
    // decimals has one.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// "1e+07" becomes "1e+7": the exponent without leading zeros.
std::string WithoutExponentZeros(std::string text) {
    const std::size_t exponent = text.find('e');
    if (exponent == std::string::npos) {
        return text;
    }
    // Skips the "e" and the sign that std::to_chars writes after it. The loop keeps the last
    // digit, so "1e-07" becomes "1e-7" and "1e+21" stays.
    std::size_t digits = exponent + 2;
    while (digits + 1 < text.size() && text[digits] == '0') {
        text.erase(digits, 1);
    }
    return text;
}

}  // namespace

ScriptText::ScriptText(std::string text) {
    // A text of exactly 256 bytes is still held in place.
    if (text.size() > kLongestCopiedBytes) {
        text_ = std::make_shared<const std::string>(std::move(text));
    } else {
        text_ = std::move(text);
    }
}

const std::string& ScriptText::Get() const {
    if (const auto* shared = std::get_if<std::shared_ptr<const std::string>>(&text_)) {
        return **shared;
    }
    return std::get<std::string>(text_);
}

const std::string* ScriptText::Shared() const {
    const auto* shared = std::get_if<std::shared_ptr<const std::string>>(&text_);
    return shared ? shared->get() : nullptr;
}

ScriptValue ScriptValue::Null() {
    return ScriptValue(Value(nullptr));
}

ScriptValue ScriptValue::Boolean(bool value) {
    return ScriptValue(Value(value));
}

ScriptValue ScriptValue::Number(double value) {
    return ScriptValue(Value(value));
}

ScriptValue ScriptValue::String(std::string value) {
    return ScriptValue(Value(ScriptText(std::move(value))));
}

ScriptValue ScriptValue::Object(ScriptObjectHandle handle) {
    return ScriptValue(Value(handle));
}

ScriptValue ScriptValue::Clip(ClipReference reference) {
    return ScriptValue(Value(std::move(reference)));
}

std::string NumberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";  // also for -0
    }
    char buffer[64];
    // Below 1e15 the cast to int64_t is exact, and infinities have already returned above. 1e15
    // itself falls through to the general form and prints as "1e+15".
    if (value == std::trunc(value) && std::fabs(value) < kLargestPlainWholeNumber) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
        return std::string(buffer, result.ptr);
    }
    if (std::fabs(value) >= kSmallestPlainNumber && std::fabs(value) < kFirstGeneralNumber) {
        // 1e-5 up to 1e-4: written out, where the general form would use an exponent.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, kSignificantDigits + 4);
        // The first significant digit here is the fifth decimal, so 15 + 4 decimals keep 15
        // digits: 0.00002 is written with 14 zeros after the 2, which are then cut.
        return WithoutTrailingZeros(std::string(buffer, result.ptr));
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, kSignificantDigits);
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 prints as "0.3".
    return WithoutExponentZeros(std::string(buffer, result.ptr));
}

std::string ScriptValue::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "undefined"; }
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(double value) const { return NumberToText(value); }
        std::string operator()(const ScriptText& value) const { return value.Get(); }
        std::string operator()(ScriptObjectHandle) const { return "[object Object]"; }
        std::string operator()(const ClipReference& clip) const { return clip.path; }
    };
    // std::visit needs a match for every alternative, so a kind added to Value needs its own
    // overload above.
    return std::visit(Visitor{}, value_);
}

}  // namespace tarveny
