#pragma once

#include <filesystem>
#include <string>

namespace tarveny::test {

// Named pipes through which a test and a program it started wait for each other, so that
// no test has to sleep. A FIFO's open blocks until the other end is opened too.

// Makes a FIFO at the path and returns the path; throws when it cannot.
std::filesystem::path MakeFifo(const std::filesystem::path& fifo);

// Blocks until a writer opens the FIFO and returns everything written until it is closed.
std::string ReadFifo(const std::filesystem::path& fifo);

// Blocks until a reader opens the FIFO, writes the text and closes it; throws when it
// cannot.
void WriteFifo(const std::filesystem::path& fifo, const std::string& text);

}  // namespace tarveny::test
