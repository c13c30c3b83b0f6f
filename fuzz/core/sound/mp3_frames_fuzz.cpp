// The MP3 frame walk on any bytes: the frames it finds lie back to back from the first
// byte, each a valid header whose length fits the bytes, and both forms of the walk agree.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/bytes/byte_order.h"
#include "core/sound/mp3_frames.h"
#include "core/sound/mpeg_audio_header.h"
#include "fuzz/core/sound/mp3_seeds.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::fuzz::Require;

}  // namespace

// Runs two forms of the frame walk over the same bytes and holds them against each other and
// against the decoded headers. WalkMp3Frames gives totals and SplitMp3Frames gives the list of
// frames. The loop adds up the list's end and samples itself, so the totals are checked against an
// independent sum. A last walk over just the frames' bytes must give the same frame count and
// audio length.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeMp3Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const tarveny::Mp3FrameWalk walk = tarveny::WalkMp3Frames(bytes);
    const std::vector<tarveny::Mp3Frame> frames = tarveny::SplitMp3Frames(bytes);
    Require(walk.frames == static_cast<int64_t>(frames.size()), "both walks count the same frames");

    std::size_t end = 0;
    int64_t samples = 0;
    for (const tarveny::Mp3Frame& frame : frames) {
        Require(frame.offset == end, "frames lie back to back from the first byte");
        // At least 4 bytes are needed for the header read below. The subtraction cannot wrap,
        // because offset equals end, and each earlier pass kept end within size.
        Require(frame.size >= 4 && frame.size <= size - frame.offset, "a frame lies within the bytes");
        tarveny::MpegAudioHeader header;
        Require(header.Decode(tarveny::ReadBigEndian32(&bytes[frame.offset])),
                "a frame begins with a valid header");
        Require(static_cast<std::size_t>(header.GetFrameLengthBytes()) == frame.size,
                "a frame is as long as its header says");
        samples += header.GetSamplesPerFrame();
        end = frame.offset + frame.size;
    }
    // Without any frame end stays 0, so the walk must report no audio bytes.
    Require(walk.audioBytes == static_cast<int64_t>(end), "the audio span ends with the last frame");
    Require(walk.totalSamples == samples, "the samples are those of the frames");
    // Frames of 104 and 105 bytes, for example, leave the first 209 bytes to walk again.
    const tarveny::Mp3FrameWalk again = tarveny::WalkMp3Frames(bytes.first(end));
    Require(again.frames == walk.frames && again.audioBytes == walk.audioBytes,
            "the bytes after the last frame change nothing");
    return 0;
}
