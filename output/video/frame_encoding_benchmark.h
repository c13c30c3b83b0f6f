#pragma once

#include <cstdint>

namespace tarveny {

// The work the CD page times to size a capture job: five times, a black 732 × 549 picture
// fitted into width × height (enlarging allowed), centred on black, saved as a JPEG of
// quality 80 under a name of its own in the scratch folder and deleted. False when a step
// fails.
bool BenchmarkFrameEncoding(int32_t width, int32_t height);

}  // namespace tarveny
