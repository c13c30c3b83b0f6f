#pragma once

#include <cstdint>
#include <vector>

#include "authoring/swf/swf_timeline.h"

namespace tarveny {

struct SwfMovieSettings {
    uint8_t version = 6;
    int32_t widthPixels = 550;
    int32_t heightPixels = 400;
    // Stored as 8.8 fixed point, so between 1/256 and 255.99.
    double framesPerSecond = 12.0;
};

enum class SwfCompression : uint8_t {
    None = 1,  // "FWS"
    Zlib,      // "CWS", from SWF 6 on
};

// A whole movie: the header (signature, version, length, stage RECT, frame rate, frame
// count) and the main timeline. Misuse (a stage or rate the header cannot hold, CWS
// below version 6) throws std::invalid_argument.
class SwfMovie : public SwfTimeline {
public:
    explicit SwfMovie(const SwfMovieSettings& settings = {});

    const SwfMovieSettings& Settings() const { return settings_; }

    // The file's bytes. The length field holds the uncompressed length, also for CWS,
    // whose bytes after the 8-byte header are zlib-compressed at level 9.
    std::vector<uint8_t> Finish(SwfCompression compression = SwfCompression::None) const;

private:
    SwfMovieSettings settings_;
};

}  // namespace tarveny
