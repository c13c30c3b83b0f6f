#include "tests/support/scoped_locale.h"

#include <clocale>
#include <stdexcept>

namespace tarveny::test {

ScopedGlobalLocale::ScopedGlobalLocale(const char* name)
    : previousC_(std::setlocale(LC_ALL, nullptr)), previousCpp_(std::locale()) {
    std::locale wanted;
    try {
        wanted = std::locale(name);
    } catch (const std::runtime_error&) {
        return;
    }
    if (std::setlocale(LC_ALL, name) == nullptr) {
        return;
    }
    std::locale::global(wanted);
    active_ = true;
}

ScopedGlobalLocale::~ScopedGlobalLocale() {
    if (!active_) {
        return;
    }
    std::locale::global(previousCpp_);
    // std::locale::global also set the C locale (to "C" for an unnamed locale), so the
    // C locale goes back last.
    std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace tarveny::test
