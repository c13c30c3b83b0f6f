#pragma once

#include <string_view>

namespace tarveny {

// Per-row and per-step hooks of the picture operations. Picture operations are never
// cancelled and report nowhere: the hooks answer true and do nothing.
bool ReportProgress(std::string_view text, double fraction);
bool ReportProgressSimple();
void ProgressStep(double start, double share);

}  // namespace tarveny
