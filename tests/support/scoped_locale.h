#pragma once

#include <locale>
#include <string>

namespace tarveny::test {

// A locale that writes numbers with a decimal comma ("1,5"), as a German desktop does.
// The locales-all package provides it.
inline constexpr const char* kCommaDecimalLocale = "de_DE.UTF-8";

// Makes the named locale the global locale of both C (setlocale) and C++
// (std::locale::global) while the object lives, and puts the previous ones back when it
// dies. IsActive() is false when the locale is not installed; nothing changes then.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const char* name);
    ~ScopedGlobalLocale();
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

    bool IsActive() const { return active_; }

private:
    std::string previousC_;
    std::locale previousCpp_;
    bool active_ = false;
};

}  // namespace tarveny::test
