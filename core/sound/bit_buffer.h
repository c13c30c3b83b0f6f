#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

// Where a BitBuffer's Fill takes its bytes from.
class BitBufferSource {
public:
    virtual ~BitBufferSource() = default;
    // Reads up to `count` bytes; returns how many.
    virtual int Read(uint8_t* bytes, int count) = 0;
    virtual bool IsAtEnd() const = 0;
};

// A ring of bytes read bit by bit, most significant bit first. Bytes go in at the write
// position (Write, CopyFrom, Fill) and bits come out at the read position; both wrap at
// the ring's end. The ring's size is a power of two, at most 65536 bytes.
class BitBuffer {
public:
    static constexpr int kMaxSize = 65536;

    // Owns a ring of the size rounded up to a power of two (at most kMaxSize); empty.
    explicit BitBuffer(int size, BitBufferSource* source = nullptr);
    // A ring over the caller's storage, which must outlive it; the size is rounded down
    // to a power of two so the ring never leaves the storage. With `full` every bit of it
    // is there to read.
    BitBuffer(uint8_t* storage, int size, bool full);
    virtual ~BitBuffer() = default;
    BitBuffer(const BitBuffer&) = delete;
    BitBuffer& operator=(const BitBuffer&) = delete;

    // No bits to read, positions and counts 0, the end flag clear.
    virtual void Reset();

    // The next n bits (1 to 16); 0, reading nothing, when fewer are there.
    int GetBits(int n);
    // Two GetBits(16), the first the high half.
    uint32_t Get32();
    // Moves the read position n bits forward or back; false for n <= 0, or past the bits
    // written.
    bool SkipBits(int n);
    bool BackBits(int n);

    int GetSize() const { return size_; }
    int GetAvailableBits() const { return availableBits_; }
    int64_t GetTotalBitsRead() const { return totalBitsRead_; }
    int FreeBytes() const { return (sizeBits_ - availableBits_) / 8; }

    // Copies up to the free space into the ring; returns the bytes taken.
    int Write(const uint8_t* bytes, int count);
    // Moves up to `count` whole bytes from the other buffer; returns how many moved.
    int CopyFrom(BitBuffer& other, int count);
    // Reads from the source while there is free space and it gives all that is asked;
    // returns the bytes read (0 without a source).
    int Fill();

    void SetSource(BitBufferSource* source) { source_ = source; }
    bool HasSource() const { return source_ != nullptr; }
    void SetEndOfSource(bool end) { endOfSource_ = end; }
    bool IsEndOfSource() const { return endOfSource_; }

private:
    void TakeWritten(int count);

    std::vector<uint8_t> ownStorage_;
    uint8_t* storage_ = nullptr;
    int size_ = 0;
    int sizeBits_ = 0;
    BitBufferSource* source_ = nullptr;
    int availableBits_ = 0;
    int writePosition_ = 0;   // bytes
    int readPosition_ = 0;    // bits
    int64_t totalBitsRead_ = 0;
    bool endOfSource_ = false;
};

}  // namespace tarveny
