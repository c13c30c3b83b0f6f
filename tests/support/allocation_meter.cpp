/*
 * All the replaced forms of global new and delete end in two helpers that keep a running total of
 * live heap bytes and the highest total reached. A meter notes the live total when it is made and
 * lowers the peak to it, so a later reading is the growth above that start. Both totals are
 * process-wide atomics, so allocations on any thread count.
 */
#include "tests/support/allocation_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tarveny::test {
namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* CountedAllocation(std::size_t size) noexcept {
    // A zero-byte new must still return a non-null pointer, which malloc(0) does not promise.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        // The heap's own block size is counted, not the requested one: the release can ask for it
        // again from the pointer alone and so subtracts exactly what was added.
        const std::size_t usable = ::malloc_usable_size(block);
        const std::size_t live = liveBytes.fetch_add(usable) + usable;
        std::size_t peak = peakBytes.load();
        // A failed exchange reloads peak, so the loop ends once this total is stored or another
        // thread has stored one at least as high.
        while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
        }
    }
    return block;
}

void CountedRelease(void* block) noexcept {
    if (block != nullptr) {
        liveBytes.fetch_sub(::malloc_usable_size(block));
        std::free(block);
    }
}

void* CountedAllocationOrThrow(std::size_t size) {
    void* block = CountedAllocation(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

AllocationMeter::AllocationMeter() : start_(liveBytes.load()) {
    peakBytes.store(start_);
}

std::size_t AllocationMeter::PeakBytes() const {
    const std::size_t peak = peakBytes.load();
    // With 1000 bytes at the start and a peak of 1500 this gives 500; the comparison keeps the
    // unsigned difference from wrapping.
    return peak > start_ ? peak - start_ : 0;
}

}  // namespace tarveny::test

// The replaceable global forms without an alignment; the aligned ones stay the library's.
void* operator new(std::size_t size) {
    return tarveny::test::CountedAllocationOrThrow(size);
}
void* operator new[](std::size_t size) {
    return tarveny::test::CountedAllocationOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return tarveny::test::CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tarveny::test::CountedAllocation(size);
}
void operator delete(void* block) noexcept {
    tarveny::test::CountedRelease(block);
}
void operator delete[](void* block) noexcept {
    tarveny::test::CountedRelease(block);
}
void operator delete(void* block, std::size_t) noexcept {
    tarveny::test::CountedRelease(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    tarveny::test::CountedRelease(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    tarveny::test::CountedRelease(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    tarveny::test::CountedRelease(block);
}
