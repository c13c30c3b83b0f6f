#pragma once

#include <functional>
#include <string_view>

namespace tarveny {

// Per-row and per-step hooks of the picture operations. Picture operations are never
// cancelled and report nowhere: the hooks answer true and do nothing, unless a
// ScopedProgressHook is alive on the calling thread.
bool ReportProgress(std::string_view text, double fraction);
bool ReportProgressSimple();
void ProgressStep(double start, double share);

// While alive, ReportProgress on the thread that made it calls the hook and answers what
// the hook answers; tests use it to stop an operation at a given row. Hooks nest: the
// previous one comes back when this one dies. Made and destroyed on the same thread.
class ScopedProgressHook {
  public:
    using Hook = std::function<bool(std::string_view text, double fraction)>;

    explicit ScopedProgressHook(Hook hook);
    ~ScopedProgressHook();
    ScopedProgressHook(const ScopedProgressHook&) = delete;
    ScopedProgressHook& operator=(const ScopedProgressHook&) = delete;

  private:
    Hook hook_;
    const Hook* previous_;
};

}  // namespace tarveny
