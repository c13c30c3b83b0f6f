#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// The sound server's recording sources: the default source first, then the monitor of
// the default output, then the others in the server's order. Never starts a server;
// empty when none answers within the wait.
std::vector<AudioSourceItem> ListPulseSources(const std::string& serverAddress,
                                              std::chrono::milliseconds wait);

}  // namespace tarveny
