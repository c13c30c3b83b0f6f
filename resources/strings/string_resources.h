#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// The program's string table by number: 101 is the system menu's About item, 103 to 119
// the tips of the day. Empty for a number the table does not hold.
std::string LoadStringResource(int32_t id);

inline constexpr int32_t kFirstTipOfTheDay = 103;
inline constexpr int32_t kTipOfTheDayCount = 17;

}  // namespace tarveny
