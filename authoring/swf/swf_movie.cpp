/*
 * Turns the tags gathered by the SwfTimeline base into the bytes of a complete movie. The
 * constructor checks the stage size and frame rate, so bad settings fail before any content is
 * added. Finish writes the header with an empty length, appends the tags, fills in the length and
 * compresses last, if asked.
 */
#include "authoring/swf/swf_movie.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/swf/swf_compression.h"

namespace tarveny {
namespace {

constexpr uint8_t kFirstVersionWithCompression = 6;

// Rounds to the nearest 1/256: 12 frames per second give 3072, and 29.97 give 7672.
uint16_t FrameRateFixed8(double framesPerSecond) {
    const double raw = std::round(framesPerSecond * 256.0);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(raw >= 1.0 && raw <= 65535.0)) {
        throw std::invalid_argument("SwfMovie: a frame rate must lie between 1/256 and 255.99");
    }
    return static_cast<uint16_t>(raw);
}

}  // namespace

SwfMovie::SwfMovie(const SwfMovieSettings& settings) : settings_(settings) {
    // A RECT field holds at most 31 signed bits.
    constexpr int32_t largestPixels = ((1 << 30) - 1) / Twips::kPerPixel;
    // At 20 twips per pixel the limit comes to 53687091 pixels, which keeps the later conversion
    // to twips within the field.
    if (settings.widthPixels < 0 || settings.heightPixels < 0 ||
        settings.widthPixels > largestPixels || settings.heightPixels > largestPixels) {
        throw std::invalid_argument("SwfMovie: the stage size is out of range");
    }
    // Called for its range check alone; the result is dropped and Finish computes it again.
    FrameRateFixed8(settings.framesPerSecond);
}

std::vector<uint8_t> SwfMovie::Finish(SwfCompression compression) const {
    if (compression == SwfCompression::Zlib && settings_.version < kFirstVersionWithCompression) {
        throw std::invalid_argument("SwfMovie: CWS needs version 6 or later, the movie has " +
                                    std::to_string(settings_.version));
    }
    SwfBitWriter writer;
    writer.WriteU8('F');
    writer.WriteU8('W');
    writer.WriteU8('S');
    writer.WriteU8(settings_.version);
    writer.WriteU32(0);
    WriteRect(writer, SwfRect{Twips{0}, Twips::FromPixels(settings_.widthPixels), Twips{0},
                              Twips::FromPixels(settings_.heightPixels)});
    writer.WriteU16(FrameRateFixed8(settings_.framesPerSecond));
    writer.WriteU16(FrameCount());
    writer.WriteBytes(EncodeTags());
    if (writer.Size() > std::numeric_limits<uint32_t>::max()) {
        throw std::invalid_argument("SwfMovie: a movie is limited to 4 GiB");
    }
    // Patched before compression, while Size() is still the uncompressed length.
    writer.PatchU32(kSwfFileLengthOffset, static_cast<uint32_t>(writer.Size()));
    std::vector<uint8_t> bytes = writer.TakeBytes();
    if (compression == SwfCompression::Zlib && !CompressSWF(bytes)) {
        throw std::runtime_error("SwfMovie: zlib could not compress the movie");
    }
    return bytes;
}

}  // namespace tarveny
