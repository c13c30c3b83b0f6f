#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// A duration in words, each non-zero part followed by a blank: 3725 gives
// "1 hour 2 minutes 5 seconds ", 60 gives "1 minute ". Zero (or a negative value) gives
// "less than 1 second".
std::string FormatDuration(int32_t seconds);

// A duration as hours, minutes and seconds of two digits at least, followed by "s":
// 3725 gives "01:02:05s", 0 gives "00:00:00s". A negative value counts as 0.
std::string FormatClockTime(int32_t seconds);

}  // namespace tarveny
