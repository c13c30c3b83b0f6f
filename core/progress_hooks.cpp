/*
 * Keeps a per-thread pointer to the innermost live hook; scoped objects set it and restore the one
 * before, so they must die in reverse order.
 */
#include "core/progress_hooks.h"

#include <utility>

namespace tarveny {
namespace {

thread_local const ScopedProgressHook::Hook* installedHook = nullptr;

}  // namespace

bool ReportProgress(std::string_view text, double fraction) {
    // An empty std::function counts as no hook, because calling it would throw.
    return installedHook == nullptr || !*installedHook || (*installedHook)(text, fraction);
}

bool ReportProgressSimple() { return true; }

void ProgressStep(double, double) {}

ScopedProgressHook::ScopedProgressHook(Hook hook)
    : hook_(std::move(hook)), previous_(installedHook) {
    installedHook = &hook_;
}

ScopedProgressHook::~ScopedProgressHook() {
    installedHook = previous_;
}

}  // namespace tarveny
