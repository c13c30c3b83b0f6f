#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace tarveny::test {

// Named pipes through which a test and a program it started wait for each other, so that
// no test has to sleep. Each wait for the other end is bounded (kFifoWait unless given):
// when the program never starts, the helper throws instead of hanging the test.
inline constexpr std::chrono::milliseconds kFifoWait{10'000};

// Makes a FIFO at the path and returns the path; throws when it cannot.
std::filesystem::path MakeFifo(const std::filesystem::path& fifo);

// Waits for a writer to open the FIFO and returns everything written until it closes it.
// Throws when no writer comes, or the writing does not end, within the limit.
std::string ReadFifo(const std::filesystem::path& fifo,
                     std::chrono::milliseconds limit = kFifoWait);

// Waits for a reader to open the FIFO, writes the text and closes it; throws when no
// reader comes within the limit or the text cannot be written.
void WriteFifo(const std::filesystem::path& fifo, const std::string& text,
               std::chrono::milliseconds limit = kFifoWait);

// Runs a call that opens the FIFO for reading and tells whether it returned at once, that
// is without waiting for a writer. A call that waits is released after the limit by
// opening the FIFO's write end (so the test fails instead of hanging), and gives false.
bool ReturnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& call);

}  // namespace tarveny::test
