#pragma once

#include <cstddef>

namespace tarveny::test {

// Measures what a piece of code allocates. A program that links allocation_meter.cpp gets
// a global operator new and delete that count the bytes live in the process; a meter
// tells the most bytes live at once since it was made, above those live then. One meter
// at a time.
class AllocationMeter {
  public:
    AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t PeakBytes() const;

  private:
    std::size_t start_;
};

}  // namespace tarveny::test
