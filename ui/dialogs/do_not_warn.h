#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace tarveny {

// The callers' "Do not warn me again next time" convention around a one-time notice: the
// profile value (section, key; default 2) is 0 for "never again", 1 to show with the box
// clear, 2 to show with the box ticked. ShowDoNotWarnNotice shows the notice unless the
// value is 0 and afterwards writes 0 when the box is ticked, else 1. True when it was shown.
bool ShowDoNotWarnNotice(QWidget* parent, const std::string& section, const std::string& key,
                         const std::string& message);
// The check box's starting state for a stored value, and the value to store afterwards.
bool DoNotWarnShows(int32_t stored);
bool DoNotWarnStartsTicked(int32_t stored);
int32_t DoNotWarnValueAfter(bool ticked);

}  // namespace tarveny
