#pragma once

#include <cstdint>
#include <string>

#include "output/video/bounded_frame_queue.h"
#include "output/video/frame_geometry.h"

namespace tarveny {

// The picture that ends every video (BUNDLE 748), fitted into a frame of that size as the
// stage is; black when the resource is missing or does not decode. The picture passes
// through a file in the scratch folder, which is removed.
RenderedFrame MakeSeparatorFrame(int32_t frameWidth, int32_t frameHeight, FrameFit fit,
                                 const std::string& scratchFolder);

}  // namespace tarveny
