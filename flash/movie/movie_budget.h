#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// The bytes one loaded movie may hold besides its decoded bitmaps (which have a budget of
// their own): its file as inflated, what parsing builds of it, and what its scripts keep.
// Generous: every movie of the content library uses a small part of it.
inline constexpr int64_t kMovieByteBudget = int64_t{256} << 20;

// Thrown where a movie's memory or work passes its budget. The player catches it at its
// public calls, stops the movie and gives `reason` to its caller. It is deliberately not a
// std::exception, so that no handler of damaged data takes it for one.
struct MovieBudgetExceeded {
    std::string reason;
};

// The bytes parsing builds (frames, display commands, shapes, glyphs, texts), counted
// against the movie's budget while they are built.
class ParseBudget {
public:
    explicit ParseBudget(int64_t limitBytes = kMovieByteBudget) : limit_(limitBytes) {}

    // Takes the bytes; throws MovieBudgetExceeded when they pass the limit.
    void Charge(int64_t bytes);
    // Gives back bytes of what was charged and then freed or found smaller.
    void Release(int64_t bytes) { used_ -= bytes; }
    int64_t Used() const { return used_; }

private:
    int64_t limit_;
    int64_t used_ = 0;
};

// "256 MB": a byte count as the messages give it.
std::string MegabytesText(int64_t bytes);

}  // namespace tarveny
