#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// A short or inconsistent archive record. Thrown deep inside readers; the loaders catch it
// at their boundary and report failure.
class ArchiveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The archived-record stream of every file format: little-endian fixed-width integers,
// IEEE floats, raw bytes, length-prefixed strings and counted byte arrays.
//
// An archive either stores (writes into its own growing buffer) or loads (reads from a
// buffer it owns or views). Records keep one Serialize(Archive&) that asks IsStoring() and
// writes or reads the same fields, or uses Transfer(), which does either.
//
// Loading checks every length and count against the bytes that remain before anything is
// allocated, and throws ArchiveError (naming the field and the offset) when a record runs
// past the end. A write on a loading archive or a read on a storing one is a programming
// error and throws std::logic_error.
//
// Length forms:
// - string: one byte when below 255; else FF and a u16 when below 65534; else FF FF FF and
//   a u32. Readers also take FF FE FF followed by the length again (same forms) and that
//   many UTF-16LE units: the wide form of older writers, converted to UTF-8.
// - byte array: a u16 when below 65535; else FF FF and a u32.
class Archive {
  public:
    // An empty archive that stores.
    static Archive ForStoring();
    // An archive that loads from its own bytes (moved in, not copied).
    static Archive ForLoading(std::vector<uint8_t> bytes);
    // An archive that loads from bytes the caller keeps alive for the archive's life.
    static Archive ForLoadingView(std::span<const uint8_t> bytes);
    // An archive that loads a whole file; nullopt when the file cannot be read.
    static std::optional<Archive> ForLoadingFile(const std::string& path);

    Archive(Archive&&) noexcept = default;
    Archive& operator=(Archive&&) noexcept = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // Storing: the bytes written so far.
    std::span<const uint8_t> StoredBytes() const { return output_; }
    // Storing: hands the written bytes over; the archive is empty afterwards.
    std::vector<uint8_t> TakeStoredBytes();
    // Storing: writes the bytes to a file through a temporary file, so a failed write keeps
    // the old file. False when the file could not be written.
    bool WriteToFile(const std::string& path) const;

    // Loading: the read position and the number of bytes after it.
    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return input_.size() - offset_; }
    bool AtEnd() const { return Remaining() == 0; }

    void WriteUint8(uint8_t value);
    void WriteInt8(int8_t value);
    void WriteUint16(uint16_t value);
    void WriteInt16(int16_t value);
    void WriteUint32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    // Raw bytes without a count.
    void WriteBytes(std::span<const uint8_t> bytes);
    // A UTF-8 text in the single-byte form with its length prefix.
    void WriteString(std::string_view text);
    // A counted byte array.
    void WriteByteArray(std::span<const uint8_t> bytes);

    uint8_t ReadUint8();
    int8_t ReadInt8();
    uint16_t ReadUint16();
    int16_t ReadInt16();
    uint32_t ReadUint32();
    int32_t ReadInt32();
    int64_t ReadInt64();
    float ReadFloat();
    double ReadDouble();
    // Exactly count raw bytes.
    std::vector<uint8_t> ReadBytes(std::size_t count);
    // Fills the span with raw bytes.
    void ReadBytesInto(std::span<uint8_t> target);
    std::string ReadString();
    std::vector<uint8_t> ReadByteArray();
    // A byte array's bytes where they lie in the loaded bytes, without a copy: valid while
    // those bytes live (large entries written straight to a file).
    std::span<const uint8_t> ReadByteArrayView();
    // Reads a byte-array count and checks that that many bytes remain, without reading
    // them: for records that check the count before taking the bytes.
    uint32_t ReadByteArrayCount();
    // Every byte left (trailing data of a record).
    std::vector<uint8_t> ReadRemaining();
    // Moves the read position on by count bytes.
    void Skip(std::size_t count);

    // Writes the value when storing, reads it into the value when loading.
    void Transfer(uint8_t& value);
    void Transfer(int8_t& value);
    void Transfer(uint16_t& value);
    void Transfer(int16_t& value);
    void Transfer(uint32_t& value);
    void Transfer(int32_t& value);
    void Transfer(int64_t& value);
    void Transfer(float& value);
    void Transfer(double& value);
    void Transfer(std::string& text);
    void Transfer(std::vector<uint8_t>& byteArray);

  private:
    explicit Archive(bool storing) : storing_(storing) {}

    void RequireStoring() const;
    void RequireLoading() const;
    // Throws ArchiveError unless count bytes remain; what names the field in the message.
    void RequireRemaining(uint64_t count, std::string_view what) const;
    std::span<const uint8_t> Take(std::size_t count, std::string_view what);
    template <typename Unsigned>
    void WriteLittleEndian(Unsigned value);
    template <typename Unsigned>
    Unsigned ReadLittleEndian(std::string_view what);
    void WriteStringLength(uint64_t length);
    // The length of a text in characters; wide is set for the UTF-16 form.
    uint32_t ReadStringLength(bool& wide);
    uint32_t ReadStringLengthTiers();
    template <typename Value>
    void TransferValue(Value& value, void (Archive::*write)(Value), Value (Archive::*read)());

    bool storing_;
    std::vector<uint8_t> output_;
    std::vector<uint8_t> owned_;
    std::span<const uint8_t> input_;
    std::size_t offset_ = 0;
};

}  // namespace tarveny
