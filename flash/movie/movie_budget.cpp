/*
 * Keeps the running byte count of a parse and throws once it passes the limit.
 */
#include "flash/movie/movie_budget.h"

namespace tarveny {

void ParseBudget::Charge(int64_t bytes) {
    // Reaching the limit exactly is allowed.
    used_ += bytes;
    if (used_ > limit_) {
        throw MovieBudgetExceeded{"loading it needs more than " + MegabytesText(limit_) + " of memory"};
    }
}

std::string MegabytesText(int64_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace tarveny
