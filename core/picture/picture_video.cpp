// The frames of a video file as an animated picture.
#include "core/picture/picture.h"

#include <algorithm>
#include <new>

#include "core/codecs/decode_limits.h"
#include "core/picture/picture_fitting.h"
#include "core/picture/picture_memory_limit.h"
#include "platform/video_frame_reader.h"

namespace tarveny {
namespace {

// Without a rate in the file, frames are shown for 20 hundredths of a second each, the
// delay every new frame gets.
int32_t FrameDelay(double framesPerSecond) {
    if (!(framesPerSecond > 0)) {
        return PictureFrameInfo::kDefaultDelay;
    }
    return static_cast<int32_t>(std::min(100.0 / framesPerSecond, 1e9));
}

// The most frames of that size that keep all frames within 100 million bytes; at least 1.
int64_t MaxVideoFrames(PictureSize size) {
    constexpr int64_t kMaxFramesBytes = kMaxFramesMemoryMillions * 1'000'000;
    return std::max<int64_t>(1, kMaxFramesBytes / (int64_t{size.width} * size.height * 3));
}

}  // namespace

bool Picture::LoadVideoFrames(const std::string& path, const PictureLoadOptions& options,
                              LoadedFileInfo* info) {
    Clear();
    VideoFrameReader reader;
    std::vector<uint8_t> rgb;
    if (!reader.Open(path) || !reader.ReadNextFrame(rgb)) {
        return false;
    }
    const PictureSize size{reader.GetWidth(), reader.GetHeight()};
    const PictureSize fitted = FitIntoBox(size, options.box, options.enlarge);
    if (!IsDecodableSize(fitted.width, fitted.height)) {
        return false;
    }
    const int64_t fileFrames = std::max<int64_t>(1, reader.CountFrames(MaxVideoFrames(fitted)));
    if (info != nullptr) {
        *info = LoadedFileInfo{size.width, size.height, fileFrames > 1};
    }
    const int64_t wanted = options.frames == FrameSelection::All ? fileFrames : 1;
    try {
        DecodedImage image;
        image.width = fitted.width;
        image.height = fitted.height;
        // Frames are fitted as they are read, so only the fitted frames are ever held.
        do {
            image.frames.push_back(fitted == size ? std::move(rgb)
                                                  : SamplePixelsNearest(rgb, size, fitted));
        } while (static_cast<int64_t>(image.frames.size()) < wanted && reader.ReadNextFrame(rgb));
        image.delays.assign(image.frames.size(), FrameDelay(reader.GetFrameRate()));
        return FitDecodedImage(std::move(image));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
}

}  // namespace tarveny
