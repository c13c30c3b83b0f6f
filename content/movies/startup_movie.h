#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

// The welcome movie (CDTools/startup.swf): three sample photos fanning out over a soft
// sky, balloons, hearts and stars rising behind them, and "Welcome to Tarveny"; it loops.
// sampleJpegs are the first slot pictures (at least three).
std::vector<uint8_t> BuildStartupMovie(const std::vector<std::vector<uint8_t>>& sampleJpegs);

}  // namespace tarveny
