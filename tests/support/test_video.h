#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny::test {

// Writes an AVI file of uncompressed video through libavformat: each frame width × height ×
// 3 bytes of RGB, top row first, shown at the given rate. Throws std::runtime_error when
// the libraries refuse.
void WriteTestAvi(const std::string& path, const std::vector<std::vector<uint8_t>>& frames,
                  int width, int height, int framesPerSecond);

}  // namespace tarveny::test
