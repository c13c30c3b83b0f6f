/*
 * Saves a picture to an archive and restores it through one entry point, with the archive deciding
 * the direction. Both halves must keep the same field order: version, width, height, pixel array,
 * format, frame count, then for animations the frames array and one info per frame. A picture
 * without pixels ends after a zero size. Loading empties the picture first, gathers the record in
 * locals, and fills the fields once the whole record has been read.
 */
#include "core/picture/picture.h"

#include <algorithm>
#include <string>

#include "core/archive/archive.h"
#include "core/picture/picture_limits.h"

namespace tarveny {
namespace {

constexpr int32_t kRecordVersion = 1;
constexpr uint64_t kDelayBytes = 4;

[[noreturn]] void ThrowMalformed(const std::string& what) {
    throw ArchiveError("picture record: " + what);
}

// Reads a counted byte array that must hold exactly expected bytes; the count is checked
// before the bytes are taken.
std::vector<uint8_t> ReadArrayOfSize(Archive& archive, uint64_t expected, const char* what) {
    const uint32_t count = archive.ReadByteArrayCount();
    if (count != expected) {
        ThrowMalformed(std::string(what) + " holds " + std::to_string(count) +
                       " bytes instead of " + std::to_string(expected));
    }
    return archive.ReadBytes(count);
}

}  // namespace

bool Picture::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        WriteRecord(archive);
    } else {
        ReadRecord(archive);
    }
    return true;
}

void Picture::WriteRecord(Archive& archive) const {
    archive.WriteInt32(kRecordVersion);
    std::vector<uint8_t> scratch;
    const auto pixels = PlainPixels(scratch);
    if (pixels.empty()) {
        // Empty plain pixels while the picture still holds some mean they could not be unpacked;
        // throwing keeps a zero-size record from silently standing in for the picture.
        if (HasPixels()) {
            throw ArchiveError("picture record: the packed pixels are damaged");
        }
        archive.WriteInt32(0);
        archive.WriteInt32(0);
        return;
    }
    archive.WriteInt32(width_);
    archive.WriteInt32(height_);
    archive.WriteByteArray(pixels);
    // Serialize works in both directions and so needs a modifiable object, which this const method
    // provides by copying.
    PictureFormat format = format_;
    format.Serialize(archive);
    const bool animated = HasValidFrames();
    // Without valid frames the count is capped at 1, since the reader expects a frames array for
    // anything above that: 7 becomes 1, and 0 stays 0.
    archive.WriteInt32(animated ? frameCount_ : std::min(frameCount_, 1));
    if (!animated) {
        return;
    }
    archive.WriteByteArray(frames_);
    for (PictureFrameInfo info : frameInfos_) {
        info.Serialize(archive);
    }
}

void Picture::ReadRecord(Archive& archive) {
    Clear();
    try {
        archive.ReadInt32();  // The version: every record so far is version 1.
        const int32_t width = archive.ReadInt32();
        const int32_t height = archive.ReadInt32();
        if (width < 0 || height < 0) {
            ThrowMalformed("negative size " + std::to_string(width) + " x " +
                           std::to_string(height));
        }
        if (width == 0 || height == 0) {
            return;
        }
        if (!IsPictureSizeAllowed(width, height)) {
            ThrowMalformed("size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is over the limit");
        }
        // Three bytes per pixel, widened before multiplying: 2 x 2 pixels take 12 bytes, and 3
        // such frames take 36.
        const uint64_t frameBytes =
            static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
        std::vector<uint8_t> pixels = ReadArrayOfSize(archive, frameBytes, "pixel array");
        PictureFormat format;
        format.Serialize(archive);
        const int32_t frameCount = archive.ReadInt32();
        if (frameCount < 0) {
            ThrowMalformed("negative frame count " + std::to_string(frameCount));
        }
        std::vector<uint8_t> frames;
        std::vector<PictureFrameInfo> infos;
        if (frameCount > 1) {
            // Both factors are below 2^31, so the product cannot overflow 64 bits.
            frames = ReadArrayOfSize(archive, frameBytes * static_cast<uint64_t>(frameCount),
                                     "frames array");
            // Checked before the resize, so a short record fails before the infos are allocated:
            // 10 frames need at least 40 more bytes.
            if (archive.Remaining() < kDelayBytes * static_cast<uint64_t>(frameCount)) {
                ThrowMalformed("the delays of " + std::to_string(frameCount) +
                               " frames run past the end");
            }
            infos.resize(static_cast<std::size_t>(frameCount));
            for (PictureFrameInfo& info : infos) {
                info.Serialize(archive);
            }
        }
        pixels_ = std::move(pixels);
        width_ = width;
        height_ = height;
        format_ = format;
        frameCount_ = frameCount;
        frames_ = std::move(frames);
        frameInfos_ = std::move(infos);
        // Runs after the moves, once the frames are in place, and inside the try, so a throw here
        // also leaves the picture cleared.
        if (frameCount_ > 1) {
            LoadFrame(0);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

}  // namespace tarveny
