/*
 * Moves pixels between the block of all frames and the pixel block that holds the current one, and
 * lends, copies, blends and backs up single frames. LoadFrame copies a stored frame into the pixel
 * block and StoreFrame copies it back; selecting a frame only loads, so edits not stored first are
 * lost. Most paths ask HasValidFrames, which treats a picture as animated only when count, delays
 * and bytes agree. Temporary swaps set the pixel block aside and pass the picture off as still
 * until it is restored.
 */
#include "core/picture/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarveny {

uint8_t* Picture::GetFramesBuffer() {
    return frames_.empty() ? nullptr : frames_.data();
}

const uint8_t* Picture::GetFramesBuffer() const {
    return frames_.empty() ? nullptr : frames_.data();
}

// A still picture ignores the index and gives its pixel block. In an animation the pointer leads
// into frames_, so inserting, deleting or dropping frames makes it stale.
uint8_t* Picture::GetFramePixels(int32_t index) {
    if (frameCount_ < 2) {
        return GetPixels();
    }
    if (!IsFrameIndex(index)) {
        return nullptr;
    }
    return frames_.data() + static_cast<std::size_t>(index) * FrameBytes();
}

const uint8_t* Picture::GetFramePixels(int32_t index) const {
    return const_cast<Picture*>(this)->GetFramePixels(index);
}

PictureFrameInfo* Picture::GetFrameInfo(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= frameInfos_.size()) {
        return nullptr;
    }
    return &frameInfos_[static_cast<std::size_t>(index)];
}

const PictureFrameInfo* Picture::GetFrameInfo(int32_t index) const {
    return const_cast<Picture*>(this)->GetFrameInfo(index);
}

// Three frames of 10 × 10 need 3 delays and 3 × 300 = 900 bytes. A count below 2 is not an
// animation, even with a block present.
bool Picture::HasValidFrames() const {
    return frameCount_ >= 2 && frameInfos_.size() == static_cast<std::size_t>(frameCount_) &&
           frames_.size() == static_cast<std::size_t>(frameCount_) * FrameBytes();
}

bool Picture::IsFrameIndex(int32_t index) const {
    return HasValidFrames() && index >= 0 && index < frameCount_;
}

// Leaves frameCount_ alone, so a caller must set it to match.
void Picture::FreeFrames() {
    frames_.clear();
    // Clearing keeps the capacity; this asks for the memory itself to be given back.
    frames_.shrink_to_fit();
    frameInfos_.clear();
    currentFrame_ = 0;
}

// Turns an animation whose parts disagree into a still picture showing the present pixel block.
// Unlike DropFrames it keeps the loop count.
void Picture::DropInvalidFrames() {
    if (frameCount_ >= 2 && !HasValidFrames()) {
        FreeFrames();
        frameCount_ = 1;
    }
}

void Picture::SelectFrame(int32_t index) {
    if (!HasValidFrames()) {
        return;
    }
    // An index out of range selects the first frame instead of failing.
    currentFrame_ = IsFrameIndex(index) ? index : 0;
    LoadFrame(currentFrame_);
}

void Picture::NextFrame() {
    if (HasValidFrames()) {
        // Wraps at the end: of 4 frames, 3 is followed by (3 + 1) % 4 = 0.
        SelectFrame((currentFrame_ + 1) % frameCount_);
    }
}

void Picture::PreviousFrame() {
    if (HasValidFrames()) {
        SelectFrame(currentFrame_ == 0 ? frameCount_ - 1 : currentFrame_ - 1);
    }
}

// The pixel block is untouched, so the still picture shows whatever was in it last.
void Picture::DropFrames() {
    if (frameCount_ < 2) {
        return;
    }
    FreeFrames();
    format_.loopCount = 0;
    frameCount_ = 1;
}

bool Picture::DuplicateLastFrame() {
    if (!HasPixels() || !Unpack()) {
        return false;
    }
    // A still picture first becomes a block of one frame; the copy added below makes it the two
    // that an animation needs.
    if (!HasValidFrames()) {
        const uint8_t* pixels = GetPixels();
        frames_.assign(pixels, pixels + FrameBytes());
        frameInfos_.assign(1, PictureFrameInfo());
        frameCount_ = 1;
        currentFrame_ = 0;
    }
    const std::size_t frameBytes = FrameBytes();
    // An offset, not a pointer, because the resize may move the block. With two frames of 300
    // bytes it is 300, and the copy goes to 600.
    const std::size_t lastStart = frames_.size() - frameBytes;
    frames_.resize(frames_.size() + frameBytes);
    std::memcpy(frames_.data() + lastStart + frameBytes, frames_.data() + lastStart, frameBytes);
    // The copy gets the default delay, not that of the frame it repeats.
    frameInfos_.emplace_back();
    ++frameCount_;
    return true;
}

bool Picture::CopyFrameOf(const Picture& source, int32_t index) {
    std::vector<uint8_t> frame;
    if (source.frameCount_ < 2) {
        frame = source.GetUnpackedPixels();
    } else if (source.IsFrameIndex(index)) {
        const uint8_t* start = source.GetFramePixels(index);
        frame.assign(start, start + source.FrameBytes());
    }
    // Catches both a bad index and a still source without pixels; this picture has not been
    // changed yet.
    if (frame.empty()) {
        return false;
    }
    BecomeStill(std::move(frame), source.width_, source.height_);
    return true;
}

// The weight t belongs to the first frame: 1 gives frame index, 0 gives index + 1. With bytes 100
// and 200 and t = 0.25 the result is 0.75 × 200 + 0.25 × 100 = 175. A t outside 0 to 1
// extrapolates and is clamped, while NaN has to be refused because the clamp would let it through.
bool Picture::BlendFramesOf(const Picture& source, int32_t index, float t) {
    if (!source.IsFrameIndex(index) || !source.IsFrameIndex(index + 1) || !std::isfinite(t)) {
        return false;
    }
    const std::size_t frameBytes = source.FrameBytes();
    const uint8_t* first = source.GetFramePixels(index);
    const uint8_t* second = source.GetFramePixels(index + 1);
    std::vector<uint8_t> blend(frameBytes);
    for (std::size_t i = 0; i < frameBytes; ++i) {
        const float value = (1.0f - t) * second[i] + t * first[i];
        blend[i] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
    BecomeStill(std::move(blend), source.width_, source.height_);
    return true;
}

// Borrows the frame without copying it, so the source must outlive the view and keep that buffer
// in place.
bool Picture::ViewFrameOf(Picture& source, int32_t index) {
    if (&source == this || source.packed_) {
        return false;
    }
    // GetFramePixels gives a still source's pixels and nullptr for a bad index.
    uint8_t* frame = source.GetFramePixels(index);
    if (frame == nullptr) {
        return false;
    }
    BecomeStill({}, source.width_, source.height_);
    viewedPixels_ = frame;
    return true;
}

void Picture::SaveBackup() {
    backup_ = GetUnpackedPixels();
}

bool Picture::RestoreBackup() {
    // A backup taken at another size cannot be restored. It is not used up, so it can be restored
    // repeatedly.
    if (backup_.empty() || backup_.size() != FrameBytes() || !HasPixels() || !Unpack()) {
        return false;
    }
    std::memcpy(GetPixels(), backup_.data(), backup_.size());
    // The stored frame is updated as well, or the next load would bring the undone pixels back.
    if (HasValidFrames()) {
        StoreFrame(currentFrame_);
    }
    return true;
}

// Only one block can be set aside at a time, and a view cannot swap.
bool Picture::SwapInPixels(std::vector<uint8_t>&& block, int32_t width, int32_t height) {
    RequireBlockOfSize(block, width, height);
    if (swapped_ || IsView()) {
        return false;
    }
    swapped_ =
        KeptAside{ReplacePixelBlock(std::move(block)), frameCount_, width_, height_, packed_};
    // With a count of 1 the picture acts as a still one, while frames_ and its delays stay in
    // place for the restore.
    frameCount_ = 1;
    width_ = width;
    height_ = height;
    packed_ = false;
    return true;
}

bool Picture::RestoreSwappedPixels(SwappedPixels what) {
    if (!swapped_) {
        return false;
    }
    KeptAside kept = std::move(*swapped_);
    swapped_.reset();
    // Otherwise the swapped-in pixels and their size stay, and only the frame count returns.
    if (what == SwappedPixels::Reinstate) {
        ReplacePixelBlock(std::move(kept.pixels));
        width_ = kept.width;
        height_ = kept.height;
        packed_ = kept.packed;
    }
    frameCount_ = kept.frameCount;
    // If the size that stayed differs from the frames' size, they no longer match and the picture
    // becomes still.
    DropInvalidFrames();
    return true;
}

// Ends the swap for good: the caller gets the old block, and the frame count is not brought back.
std::vector<uint8_t> Picture::ForgetSwappedPixels() {
    if (!swapped_) {
        return {};
    }
    std::vector<uint8_t> pixels = std::move(swapped_->pixels);
    swapped_.reset();
    return pixels;
}

// Does not touch currentFrame_; callers set it themselves.
bool Picture::LoadFrame(int32_t index) {
    if (!IsFrameIndex(index)) {
        return false;
    }
    const uint8_t* frame = GetFramePixels(index);
    ReplacePixelBlock(std::vector<uint8_t>(frame, frame + FrameBytes()));
    packed_ = false;
    return true;
}

bool Picture::StoreFrame(int32_t index) {
    // A packed block is not FrameBytes of plain pixels, so it cannot be copied into a frame.
    if (!IsFrameIndex(index) || !HasPixels() || packed_) {
        return false;
    }
    std::memcpy(GetFramePixels(index), GetPixels(), FrameBytes());
    return true;
}

}  // namespace tarveny
