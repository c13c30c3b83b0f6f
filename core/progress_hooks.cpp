#include "core/progress_hooks.h"

namespace tarveny {

bool ReportProgress(std::string_view, double) { return true; }

bool ReportProgressSimple() { return true; }

void ProgressStep(double, double) {}

}  // namespace tarveny
