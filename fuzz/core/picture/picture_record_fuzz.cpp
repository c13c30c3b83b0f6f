// The picture record reader on any bytes. A record either throws ArchiveError and leaves an
// empty picture, or gives a picture whose blocks match its size and frame count, and that
// writes a record which reads back to the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/archive/archive.h"
#include "core/picture/picture.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using tarveny::Archive;
using tarveny::ArchiveError;
using tarveny::Picture;
using tarveny::fuzz::Require;

// Loads a record from the input and, if it is accepted, sends the picture through a full store and
// load cycle. Stored is the writing half, used for the seeds and for both sides of the final
// comparison. A refused record ends the run once the picture is seen to be empty. An accepted one
// must pass CheckInvariants before it is written, because the comparison alone would not notice a
// picture that is wrong in the same way both times.
std::vector<uint8_t> Stored(Picture& picture) {
    Archive archive = Archive::ForStoring();
    picture.Serialize(archive);
    return archive.TakeStoredBytes();
}

// Gives 7, 36, 65 and so on, wrapping at 256: index 9 gives 268, stored as 12. Neighbouring bytes
// differ, so shifted or swapped pixels show up.
std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 29 + 7);
    }
    return bytes;
}

tarveny::fuzz::Seeds MakeSeeds() {
    Picture empty;
    Picture still;
    still.SetPixels(Pattern(3 * 2 * 3), 3, 2);
    Picture animation;
    animation.SetPixels(Pattern(2 * 2 * 3), 2, 2);
    animation.DuplicateLastFrame();
    animation.DuplicateLastFrame();
    // GetFrameInfo can return null and is used here directly, so the frames must have been added
    // first.
    animation.GetFrameInfo(1)->delay = 7;
    Picture large;
    // 150 x 150 x 3 is 67,500 bytes, more than a 16-bit length can hold.
    large.SetPixels(Pattern(150 * 150 * 3), 150, 150);
    return {Stored(empty), Stored(still), Stored(animation), Stored(large)};
}

void CheckInvariants(const Picture& picture) {
    // The factors are widened before multiplying, so that a large width and height do not overflow
    // a 32-bit int.
    const std::size_t frameBytes = static_cast<std::size_t>(picture.GetWidth()) *
                                   static_cast<std::size_t>(picture.GetHeight()) * 3;
    // Comparing the two truths catches both errors: pixels with a zero size, and a size without
    // pixels.
    Require(picture.HasPixels() == (frameBytes > 0), "pixels exactly for a non-empty size");
    Require(picture.GetPixelsSize() == frameBytes, "the pixels hold width x height x 3 bytes");
    Require(picture.HasNoMask() && !picture.IsPacked(), "a read picture is plain");
    if (picture.GetFrameCount() >= 2) {
        Require(picture.GetCurrentFrame() == 0, "frame 0 is current");
        Require(picture.GetFrameInfo(picture.GetFrameCount() - 1) != nullptr, "one delay a frame");
        const uint8_t* frameZero = picture.GetFramePixels(0);
        // The null test must come first, as std::equal reads through the pointer.
        Require(frameZero != nullptr &&
                    std::equal(frameZero, frameZero + frameBytes, picture.GetPixels()),
                "the pixels are frame 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Picture picture;
    try {
        Archive archive = Archive::ForLoadingView(std::span<const uint8_t>(data, size));
        picture.Serialize(archive);
    } catch (const ArchiveError&) {
        // A throw halfway through must not leave a width or frames already read.
        Require(!picture.HasPixels() && picture.GetWidth() == 0 && picture.GetFrameCount() == 0,
                "a refused record leaves an empty picture");
        return 0;
    }
    CheckInvariants(picture);
    const std::vector<uint8_t> written = Stored(picture);
    Picture reread;
    Archive archive = Archive::ForLoadingView(written);
    reread.Serialize(archive);
    Require(archive.AtEnd(), "a written record is read to its end");
    // The comparison is with the first written record and not with the input, which may have bytes
    // after its record.
    Require(Stored(reread) == written, "a written record reads back to the same record");
    return 0;
}
