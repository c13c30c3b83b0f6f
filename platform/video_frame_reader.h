#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarveny {

// Reads the frames of a video file in order, as RGB pixels (3 bytes a pixel, top row
// first, unpadded), through libavformat, libavcodec and libswscale: any container and
// codec they know. The libraries' messages are silenced; errors become false.
class VideoFrameReader {
  public:
    VideoFrameReader();
    ~VideoFrameReader();
    VideoFrameReader(const VideoFrameReader&) = delete;
    VideoFrameReader& operator=(const VideoFrameReader&) = delete;

    // Opens the file's first video stream that has a decoder. False when the file cannot
    // be read, has no such stream, or its frames are over 100 million pixels.
    bool Open(const std::string& path);

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // Frames per second; 0 when the file gives no rate.
    double GetFrameRate() const;
    // The number of frames, at most `limit`: the container's count when it keeps one,
    // else counted by decoding the file a second time. 0 before Open.
    int64_t CountFrames(int64_t limit) const;

    // The next frame at the stream's size (width × height × 3 bytes); false at the end of
    // the stream or when a frame cannot be decoded.
    bool ReadNextFrame(std::vector<uint8_t>& rgb);

  private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace tarveny
