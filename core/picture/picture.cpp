/*
 * Manages the ownership and replacement of a picture's pixel block, mask and size. Pixels come
 * from the picture's own block or from a borrowed pointer, which wins while it is set. Replacement
 * goes through one helper, directly or by way of Clear(), that ends such a view. Size, packing and
 * frame count are separate fields and must be set to match the new block.
 */
#include "core/picture/picture.h"

#include <stdexcept>
#include <utility>

namespace tarveny {
namespace {

constexpr std::size_t kPictureBytesPerPixel = 3;

std::size_t BlockBytes(int32_t width, int32_t height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
           kPictureBytesPerPixel;
}

}  // namespace

void Picture::RequireBlockOfSize(const std::vector<uint8_t>& block, int32_t width, int32_t height) {
    // The signs are tested first because negative sizes wrap when widened: -1 × -1 × 3 would come
    // out as 3 and accept a 3-byte block.
    if (width < 0 || height < 0 || block.size() != BlockBytes(width, height)) {
        throw std::invalid_argument("pixel block does not hold width x height x 3 bytes");
    }
}

Picture::Picture(bool tiled) : tiled_(tiled) {}

Picture::~Picture() = default;

void Picture::Clear() {
    ReplacePixelBlock({});
    mask_.clear();
    FreeFrames();
    swapped_.reset();
    format_.Reset();
    frameCount_ = 0;
    width_ = 0;
    height_ = 0;
    packed_ = false;
    errorText_.clear();
    changed_ = true;
}

uint8_t* Picture::GetPixels() {
    if (viewedPixels_ != nullptr) {
        return viewedPixels_;
    }
    return pixels_.empty() ? nullptr : pixels_.data();
}

const uint8_t* Picture::GetPixels() const {
    return const_cast<Picture*>(this)->GetPixels();
}

std::size_t Picture::GetPixelsSize() const {
    return viewedPixels_ != nullptr ? FrameBytes() : pixels_.size();
}

int32_t Picture::GetPackedSize() const {
    return packed_ ? static_cast<int32_t>(pixels_.size()) : 0;
}

std::vector<uint8_t> Picture::SetPixels(std::vector<uint8_t> block, int32_t width, int32_t height,
                                        PixelPacking packing) {
    RequireBlockOfSize(block, width, height);
    // Both sides are compared, before the new size is stored: a 4 × 2 mask also has the 8 bytes of
    // a 2 × 4 one, but its rows would not line up.
    if (width != width_ || height != height_) {
        mask_.clear();
    }
    std::vector<uint8_t> old = ReplacePixelBlock(std::move(block));
    FreeFrames();
    frameCount_ = 1;
    width_ = width;
    height_ = height;
    packed_ = false;
    if (packing == PixelPacking::Packed) {
        Pack();
    }
    changed_ = true;
    return old;
}

std::vector<uint8_t> Picture::ReleasePixels() {
    std::vector<uint8_t> block = ReplacePixelBlock({});
    width_ = 0;
    height_ = 0;
    packed_ = false;
    changed_ = true;
    return block;
}

void Picture::CopyFrom(const Picture& source, FrameCopy frames) {
    // Clear() below would empty the source before it is read.
    if (&source == this) {
        return;
    }
    Clear();
    if (!source.HasPixels()) {
        return;
    }
    const uint8_t* pixels = source.GetPixels();
    // Reading through the accessors turns a borrowed frame into an owned block and takes a packed
    // block at its compressed length.
    pixels_.assign(pixels, pixels + source.GetPixelsSize());
    packed_ = source.packed_;
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    frameCount_ = 1;
    if (frames == FrameCopy::AllFrames && source.HasValidFrames()) {
        frames_ = source.frames_;
        frameInfos_ = source.frameInfos_;
        frameCount_ = source.frameCount_;
        // The pixels are the source's current frame, so its index comes along with them.
        currentFrame_ = source.currentFrame_;
    }
}

bool Picture::SetMask(std::span<const uint8_t> mask) {
    const std::size_t bytes = FrameBytes() / kPictureBytesPerPixel;
    if (mask.size() < bytes) {
        return false;
    }
    // At 4 × 2 the frame has 24 bytes and the mask 8, so of 10 bytes given the last 2 are ignored.
    mask_.assign(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(bytes));
    return true;
}

void Picture::CreateEmptyMask() {
    mask_.assign(FrameBytes() / kPictureBytesPerPixel, 0);
}

std::size_t Picture::FrameBytes() const {
    return BlockBytes(width_, height_);
}

std::vector<uint8_t> Picture::ReplacePixelBlock(std::vector<uint8_t> block) {
    viewedPixels_ = nullptr;
    return std::exchange(pixels_, std::move(block));
}

void Picture::BecomeStill(std::vector<uint8_t> block, int32_t width, int32_t height) {
    // The block arrives by value, so clearing does not touch it; size and frame count must be set
    // afterwards because Clear() zeroes them.
    Clear();
    pixels_ = std::move(block);
    width_ = width;
    height_ = height;
    frameCount_ = 1;
}

}  // namespace tarveny
