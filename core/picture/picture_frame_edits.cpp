/*
 * Creates blank pictures, inserts and deletes animation frames, and takes over pixel or frame
 * blocks built elsewhere. An animation is held twice: frames_ has all frames end to end, and the
 * pixel block has a copy of the current one. Edits that change the frames or their size therefore
 * finish with LoadFrame, which needs the frame count, the sides, frames_ and frameInfos_ to agree
 * already. Requests are checked before frames or pixels are replaced.
 */
#include "core/picture/picture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/picture/picture_limits.h"
#include "core/picture/picture_memory_limit.h"

namespace tarveny {
namespace {

// One frame of width × height pixels, every pixel the colour.
std::vector<uint8_t> FrameOfColor(std::size_t frameBytes, ColorRef color) {
    std::vector<uint8_t> frame(frameBytes);
    // Three bytes a pixel, in the order red, green, blue.
    for (std::size_t i = 0; i + 2 < frameBytes; i += 3) {
        frame[i] = RedOf(color);
        frame[i + 1] = GreenOf(color);
        frame[i + 2] = BlueOf(color);
    }
    return frame;
}

}  // namespace

// The vector's zero bytes make the picture black. A refused size returns before anything changes,
// and the cast makes the byte count a std::size_t product rather than an int32 one.
bool Picture::CreateBlank(int32_t width, int32_t height) {
    if (!IsPictureSizeAllowed(width, height)) {
        return false;
    }
    BecomeStill(std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3), width,
                height);
    return true;
}

bool Picture::CreateUninitialized(int32_t width, int32_t height) {
    // Black rather than leftover memory: callers that fill only part of it must not show
    // or save what was there before.
    if (!CreateBlank(width, height)) {
        return false;
    }
    // Set after CreateBlank has succeeded. A count of 0 still follows the paths for still
    // pictures, which test for fewer than 2 frames.
    frameCount_ = 0;
    return true;
}

// Swaps the bytes of all frames at once; count, size and delays stay. The pixel block is not
// reloaded here, so it keeps its old content until a frame is loaded.
bool Picture::SetFramesBlock(std::vector<uint8_t>&& frames) {
    if (frameCount_ < 2 || frames.size() != static_cast<std::size_t>(frameCount_) * FrameBytes()) {
        return false;
    }
    frames_ = std::move(frames);
    return true;
}

bool Picture::InsertFramesBefore(NewFrameContent content, int32_t count) {
    // A still picture counts as a single frame 0, so the new frames go to position 0 here and to 1
    // in InsertFramesAfter.
    return InsertFrames(HasValidFrames() ? currentFrame_ : 0, content, count);
}

bool Picture::InsertFramesAfter(NewFrameContent content, int32_t count) {
    return InsertFrames(HasValidFrames() ? currentFrame_ + 1 : 1, content, count);
}

// Position `at` runs from 0 to the old frame count, and the new frames take the places from `at`
// to at + count - 1. A still picture becomes an animation this way, with its own pixels as one of
// the frames.
bool Picture::InsertFrames(int32_t at, NewFrameContent content, int32_t count) {
    if (count < 1 || !HasPixels() || !Unpack()) {
        return false;
    }
    const bool animated = HasValidFrames();
    const int32_t oldCount = animated ? frameCount_ : 1;
    // Added in 64 bits so that a huge count is refused below instead of overflowing.
    const int64_t total = int64_t{oldCount} + count;
    // All frames are held in memory: the same limit as for loading an animation.
    if (total > std::numeric_limits<int32_t>::max() ||
        !IsFramesMemoryAllowed(FramesMemoryMillions(total, width_, height_))) {
        return false;
    }
    const std::size_t frameBytes = FrameBytes();
    const uint8_t* pixels = GetPixels();
    const std::vector<uint8_t> newFrame = content == NewFrameContent::CopyOfCurrent
                                              ? std::vector<uint8_t>(pixels, pixels + frameBytes)
                                              : FrameOfColor(frameBytes, fillColor_);
    // Solid frames, and copies of a still picture, keep the default delay set here.
    PictureFrameInfo newInfo;
    if (animated && content == NewFrameContent::CopyOfCurrent) {
        newInfo = frameInfos_[static_cast<std::size_t>(currentFrame_)];
        // A last frame of delay 0 ends a GIF that plays once; its copies must still show.
        if (currentFrame_ == frameCount_ - 1 && newInfo.delay == 0) {
            newInfo.delay = PictureFrameInfo::kDefaultDelay;
        }
    }
    // Points into memory the picture owns, so it must not be used once frames_ is replaced below.
    const uint8_t* oldFrames = animated ? frames_.data() : pixels;
    const std::vector<PictureFrameInfo> oldInfos =
        animated ? frameInfos_ : std::vector<PictureFrameInfo>(1);

    // Built completely in local vectors first: if an allocation throws, the old frames and delays
    // are still in place.
    std::vector<uint8_t> frames;
    frames.reserve(static_cast<std::size_t>(total) * frameBytes);
    std::vector<PictureFrameInfo> infos;
    infos.reserve(static_cast<std::size_t>(total));
    const auto appendOld = [&](int32_t from, int32_t to) {
        frames.insert(frames.end(), oldFrames + static_cast<std::size_t>(from) * frameBytes,
                      oldFrames + static_cast<std::size_t>(to) * frameBytes);
        infos.insert(infos.end(), oldInfos.begin() + from, oldInfos.begin() + to);
    };
    appendOld(0, at);
    for (int32_t i = 0; i < count; ++i) {
        frames.insert(frames.end(), newFrame.begin(), newFrame.end());
        infos.push_back(newInfo);
    }
    appendOld(at, oldCount);

    const int32_t current = animated ? currentFrame_ : 0;
    frames_ = std::move(frames);
    frameInfos_ = std::move(infos);
    frameCount_ = static_cast<int32_t>(total);
    // The same frame stays current. With frame 2 current, three frames inserted before it (at = 2)
    // move it to 5; inserted after it (at = 3) they leave it at 2.
    currentFrame_ = current < at ? current : current + count;
    return LoadFrame(currentFrame_);
}

// Removes frames first to last, both included. Deleting all of them is refused, since a picture
// keeps at least one.
bool Picture::DeleteFrames(int32_t first, int32_t last) {
    if (!HasValidFrames() || first < 0 || last < first || last >= frameCount_) {
        return false;
    }
    const int32_t remaining = frameCount_ - (last - first + 1);
    if (remaining < 1) {
        return false;
    }
    // The only survivor is frame 0, or last + 1 when the cut begins at 0. It must be loaded before
    // DropFrames frees the block it is read from; the picture is then a still one.
    if (remaining == 1) {
        LoadFrame(first == 0 ? last + 1 : 0);
        DropFrames();
        return true;
    }
    // The index moves only now: moved before the checks, a refused delete would leave it on
    // another frame, which the next StoreFrame would overwrite.
    int32_t current = currentFrame_;
    if (first <= current && current <= last) {
        // When the current frame is itself deleted, the one before the cut takes over, or index 0
        // when the cut starts the animation.
        current = std::max(first - 1, 0);
    }
    const std::size_t frameBytes = FrameBytes();
    const auto cutStart = frames_.begin() + static_cast<std::ptrdiff_t>(first * frameBytes);
    const auto cutEnd = frames_.begin() + static_cast<std::ptrdiff_t>((last + 1) * frameBytes);
    frames_.erase(cutStart, cutEnd);
    frameInfos_.erase(frameInfos_.begin() + first, frameInfos_.begin() + last + 1);
    frameCount_ = remaining;
    // Keeps the index inside the shorter animation: with 5 frames, deleting 0 to 1 while 4 is
    // current gives min(4, 2) = 2, the same picture as before.
    currentFrame_ = std::min(current, remaining - 1);
    return LoadFrame(currentFrame_);
}

bool Picture::CanAddFrame() const {
    return IsFramesMemoryAllowed(FramesMemoryMillions(int64_t{frameCount_} + 1, width_, height_));
}

// The sum is kept in 64 bits and clamped, so very long delays cannot wrap round. A still picture
// has no duration.
int32_t Picture::GetTotalDelay() const {
    if (frameCount_ < 2) {
        return 0;
    }
    int64_t total = 0;
    for (const PictureFrameInfo& info : frameInfos_) {
        total += info.delay;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Replaces the current pixels only; in an animation the stored frame stays as it was until
// StoreFrame. A new size is refused there, because the stored frames would no longer match it.
bool Picture::AdoptPixels(std::vector<uint8_t>&& block, int32_t width, int32_t height) {
    const bool sameSize = width == width_ && height == height_;
    if (width < 1 || height < 1 ||
        block.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 ||
        (frameCount_ >= 2 && !sameSize)) {
        return false;
    }
    if (!sameSize) {
        // Cleared with the size it was made for; pixels of the same size keep the mask.
        mask_.clear();
    }
    ReplacePixelBlock(std::move(block));
    packed_ = false;
    width_ = width;
    height_ = height;
    return true;
}

// Takes all frames at a new size, keeping their number and delays.
bool Picture::AdoptFrames(std::vector<uint8_t>&& frames, int32_t width, int32_t height) {
    if (!HasValidFrames() || width < 1 || height < 1 ||
        frames.size() != static_cast<std::size_t>(frameCount_) * static_cast<std::size_t>(width) *
                             static_cast<std::size_t>(height) * 3) {
        return false;
    }
    if (width != width_ || height != height_) {
        mask_.clear();
    }
    // Block and sides change together before LoadFrame, which refuses frames whose bytes do not
    // match the size.
    frames_ = std::move(frames);
    width_ = width;
    height_ = height;
    return LoadFrame(currentFrame_);
}

}  // namespace tarveny
