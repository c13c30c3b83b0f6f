/*
 * Implements a bit reader over a byte ring. Writes advance a byte position and reads a bit
 * position, and the count of available bits ties them together: it alone tells a full ring from an
 * empty one when the positions meet.
 */
#include "core/sound/bit_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarveny {

BitBuffer::BitBuffer(int size, BitBufferSource* source) : source_(source) {
    // A size of 3000 becomes 4096. Wrapping by masking with size - 1 works only for powers of two.
    size_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(size, 1, kMaxSize))));
    ownStorage_.assign(static_cast<size_t>(size_), 0);
    storage_ = ownStorage_.data();
    sizeBits_ = size_ * 8;
}

BitBuffer::BitBuffer(uint8_t* storage, int size, bool full) : storage_(storage) {
    // The ring then keeps size 0, with no bits to read and no free bytes, so reads and writes take
    // nothing.
    if (storage == nullptr || size <= 0) {
        return;
    }
    size_ = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::min(size, kMaxSize))));
    sizeBits_ = size_ * 8;
    if (full) {
        availableBits_ = sizeBits_;
    }
}

void BitBuffer::Reset() {
    availableBits_ = 0;
    writePosition_ = 0;
    readPosition_ = 0;
    totalBitsRead_ = 0;
    endOfSource_ = false;
}

int BitBuffer::GetBits(int n) {
    if (n < 1 || n > 16 || n > availableBits_) {
        return 0;
    }
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const int byte = storage_[readPosition_ >> 3];
        value = (value << 1) | ((byte >> (7 - (readPosition_ & 7))) & 1);
        readPosition_ = (readPosition_ + 1) & (sizeBits_ - 1);
    }
    availableBits_ -= n;
    totalBitsRead_ += n;
    return value;
}

uint32_t BitBuffer::Get32() {
    // Read in its own statement, since the operands of | have no fixed evaluation order.
    const auto high = static_cast<uint32_t>(GetBits(16));
    return high << 16 | static_cast<uint32_t>(GetBits(16));
}

bool BitBuffer::SkipBits(int n) {
    if (n <= 0 || n > availableBits_) {
        return false;
    }
    readPosition_ = (readPosition_ + n) & (sizeBits_ - 1);
    availableBits_ -= n;
    totalBitsRead_ += n;
    return true;
}

bool BitBuffer::BackBits(int n) {
    if (n <= 0 || n > sizeBits_ - availableBits_) {
        return false;
    }
    // The difference may be negative; the mask wraps it. In a 32-bit ring, 3 - 8 = -5 becomes 27.
    readPosition_ = (readPosition_ - n) & (sizeBits_ - 1);
    availableBits_ += n;
    totalBitsRead_ -= n;
    return true;
}

int BitBuffer::Write(const uint8_t* bytes, int count) {
    const int taken = std::clamp(count, 0, FreeBytes());
    if (taken == 0) {
        return 0;
    }
    // Up to the ring's end first, then the rest from its start: 5 bytes at position 6 of 8 split
    // into 2 and 3.
    const int first = std::min(taken, size_ - writePosition_);
    std::memcpy(storage_ + writePosition_, bytes, static_cast<size_t>(first));
    std::memcpy(storage_, bytes + first, static_cast<size_t>(taken - first));
    TakeWritten(taken);
    return taken;
}

int BitBuffer::CopyFrom(BitBuffer& other, int count) {
    const int moved = std::clamp(std::min(count, other.availableBits_ / 8), 0, FreeBytes());
    for (int i = 0; i < moved; ++i) {
        // Goes through GetBits because the other ring may stand in the middle of a byte.
        storage_[writePosition_] = static_cast<uint8_t>(other.GetBits(8));
        TakeWritten(1);
    }
    return moved;
}

int BitBuffer::Fill() {
    if (!source_) {
        return 0;
    }
    int total = 0;
    while (FreeBytes() > 0) {
        // One read covers only the stretch up to the ring's end; free space beyond the wrap takes
        // another pass.
        const int asked = std::min(FreeBytes(), size_ - writePosition_);
        const int got = std::clamp(source_->Read(storage_ + writePosition_, asked), 0, asked);
        TakeWritten(got);
        total += got;
        if (got < asked) {
            break;
        }
    }
    // Only ever sets the flag; Reset or SetEndOfSource clears it.
    if (source_->IsAtEnd()) {
        endOfSource_ = true;
    }
    return total;
}

void BitBuffer::TakeWritten(int count) {
    writePosition_ = (writePosition_ + count) & (size_ - 1);
    availableBits_ += count * 8;
}

}  // namespace tarveny
