#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// One handler of PlaceObject2's clip actions: the events (SwfClipEvent values) and the
// actions they run.
struct ClipActionRecord {
    uint32_t events = 0;
    std::span<const uint8_t> actions;
};

// Reads clip actions as stored after PlaceObject2's fields: 16-bit event flags up to
// version 5, 32-bit ones from 6 on. Stops at the end record or at the first record that
// runs past the bytes.
std::vector<ClipActionRecord> ReadClipActions(std::span<const uint8_t> stored, uint8_t version);

}  // namespace tarveny
