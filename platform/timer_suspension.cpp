/*
 * Counts living TimerSuspension objects in one process-wide atomic, so overlapping waits end with
 * the last one.
 */
#include "platform/timer_suspension.h"

#include <atomic>

namespace tarveny {
namespace {

std::atomic<int> suspensions{0};

}  // namespace

TimerSuspension::TimerSuspension() { suspensions.fetch_add(1); }

TimerSuspension::~TimerSuspension() { suspensions.fetch_sub(1); }

bool TimersSuspended() { return suspensions.load() > 0; }

}  // namespace tarveny
