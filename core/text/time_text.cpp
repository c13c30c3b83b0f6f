/*
 * Writes a number of seconds as words or as a clock; both forms share SplitSeconds, so they agree
 * on the parts and on negative input.
 */
#include "core/text/time_text.h"

#include <algorithm>
#include <string_view>

namespace tarveny {
namespace {

struct ClockParts {
    int32_t hours;
    int32_t minutes;
    int32_t seconds;
};

ClockParts SplitSeconds(int32_t seconds) {
    const int32_t total = std::max(seconds, int32_t{0});
    // For 3725: 1 hour, the remaining 125 seconds give 2 minutes, and 5 seconds are left. Hours
    // have no upper limit, so a clock may show three digits.
    return {total / 3600, total % 3600 / 60, total % 60};
}

void AppendDurationPart(std::string& text, int32_t value, std::string_view unit) {
    if (value == 0) {
        return;
    }
    text += std::to_string(value);
    text += ' ';
    text += unit;
    text += value == 1 ? " " : "s ";
}

std::string TwoDigits(int32_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

std::string FormatDuration(int32_t seconds) {
    const ClockParts parts = SplitSeconds(seconds);
    std::string text;
    AppendDurationPart(text, parts.hours, "hour");
    AppendDurationPart(text, parts.minutes, "minute");
    AppendDurationPart(text, parts.seconds, "second");
    // Empty only when all three parts are zero.
    return text.empty() ? "less than 1 second" : text;
}

std::string FormatClockTime(int32_t seconds) {
    const ClockParts parts = SplitSeconds(seconds);
    return TwoDigits(parts.hours) + ":" + TwoDigits(parts.minutes) + ":" +
           TwoDigits(parts.seconds) + "s";
}

}  // namespace tarveny
