// GifCodec on any bytes, within the picture's limits: what decodes is well formed and has
// the frames and screen that walking the records without decoding finds; the first frame
// alone is the first of all.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/gif_codec.h"
#include "fuzz/core/codecs/decoded_image_checks.h"
#include "tests/support/test_picture_files.h"

namespace {

using tarveny::FrameSelection;
using tarveny::GifCodec;
using tarveny::fuzz::Require;

// Decodes all frames of the input under the frames memory limit, then checks them against three
// other ways of reading the same bytes: ReadInfo, ReadDelays and a decode of the first frame
// alone. The seed is one animation of two frames, the second of which uses the features that make
// GIF frames depend on each other.
tarveny::fuzz::Seeds MakeSeeds() {
    tarveny::test::GifFixture gif;
    gif.width = 5;
    gif.height = 4;
    gif.globalColors = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    gif.loopCount = 0;
    tarveny::test::GifFrameFixture first;
    first.width = 5;
    first.height = 4;
    first.indices.assign(20, 1);
    first.delay = 10;
    tarveny::test::GifFrameFixture second;
    // The second frame covers columns 1 to 3 and rows 1 to 3, which just fits the height of 4.
    second.left = 1;
    second.top = 1;
    second.width = 3;
    second.height = 3;
    second.indices = {0, 2, 0, 2, 3, 2, 0, 2, 0};
    // Index 0 fills the four corners of the 3 × 3 frame, so the first frame shows through there.
    second.transparentIndex = 0;
    second.disposal = 3;
    // With three rows, the GIF interlace order is 0, 2, 1.
    second.interlaced = true;
    // The frame's own table replaces the global one: index 2 is (200, 100, 0) here, not the global
    // green.
    second.localColors = {{9, 9, 9}, {1, 2, 3}, {200, 100, 0}, {0, 0, 0}};
    gif.frames = {first, second};
    return {tarveny::test::MakeTestGif(gif)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> file(data, size);
    std::optional<tarveny::ImageInfo> info;
    const auto all = tarveny::fuzz::DecodeAllFramesAsThePictureDoes<GifCodec>(file, info);
    // Unreadable headers, too much frame memory and a refused decode all end here, and none of
    // them is a failure.
    if (!all) {
        return 0;
    }
    tarveny::fuzz::RequireWellFormed(*all);
    tarveny::fuzz::RequireMatchesInfo(*all, info);
    const auto delays = GifCodec::ReadDelays(file);
    Require(delays.has_value() && *delays == all->delays, "walked delays are decoded delays");
    const auto first = GifCodec::Decode(file, FrameSelection::FirstOnly);
    Require(first.has_value() && first->frames.size() == 1 &&
                first->frames.front() == all->frames.front(),
            "the first frame alone is the first of all");
    return 0;
}
