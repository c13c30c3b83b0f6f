#pragma once

#include <memory>

#include "platform/profile.h"

namespace tarveny::test {

// Makes a fresh MemoryProfile the application profile for the life of the object, so a
// test sees no setting it did not make; the file profile comes back afterwards.
class ScopedMemoryProfile {
public:
    ScopedMemoryProfile() {
        auto profile = std::make_unique<MemoryProfile>();
        profile_ = profile.get();
        SetAppProfile(std::move(profile));
    }
    ~ScopedMemoryProfile() { SetAppProfile(nullptr); }
    ScopedMemoryProfile(const ScopedMemoryProfile&) = delete;
    ScopedMemoryProfile& operator=(const ScopedMemoryProfile&) = delete;

    Profile& Get() { return *profile_; }

private:
    Profile* profile_ = nullptr;
};

}  // namespace tarveny::test
