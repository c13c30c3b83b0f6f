/*
 * Stores records into a growing byte buffer, or loads them from a span with a moving offset; the
 * direction is fixed at creation and checked on each write and read. Numbers pass through one pair
 * of little-endian helpers, and strings and arrays put a length built from those numbers before
 * their raw bytes. Loading goes through Take, which checks the remaining bytes before it moves the
 * offset. The Transfer overloads choose between matching write and read methods, so both
 * directions keep the same field layout.
 */
#include "core/archive/archive.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/text/utf8.h"

namespace tarveny {
namespace {

// A length equal to a mark cannot be written in that mark's own tier; it moves to the next one,
// which keeps marks and lengths apart.
constexpr uint8_t kLongStringMark = 0xFF;
constexpr uint16_t kWideStringMark = 0xFFFE;
constexpr uint16_t kLongLengthMark16 = 0xFFFF;
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

Archive Archive::ForStoring() {
    return Archive(true);
}

Archive Archive::ForLoading(std::vector<uint8_t> bytes) {
    Archive archive(false);
    archive.owned_ = std::move(bytes);
    // The span points into the vector's heap storage. Moving the archive moves that storage along
    // with it, so the span stays valid; a copy would still point into the source.
    archive.input_ = archive.owned_;
    return archive;
}

Archive Archive::ForLoadingView(std::span<const uint8_t> bytes) {
    Archive archive(false);
    archive.input_ = bytes;
    return archive;
}

std::optional<Archive> Archive::ForLoadingFile(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return ForLoading(std::move(*bytes));
}

std::vector<uint8_t> Archive::TakeStoredBytes() {
    RequireStoring();
    // Leaves an empty buffer behind, so the archive can go on to store another record.
    return std::exchange(output_, {});
}

// The stored bytes stay in the archive and can still be taken or written again.
bool Archive::WriteToFile(const std::string& path) const {
    RequireStoring();
    return WriteFileSafely(path, output_);
}

// A logic_error is not an ArchiveError, so a loader that catches damaged records does not hide
// this mistake.
void Archive::RequireStoring() const {
    if (!storing_) {
        throw std::logic_error("write on a loading archive");
    }
}

void Archive::RequireLoading() const {
    if (storing_) {
        throw std::logic_error("read on a storing archive");
    }
}

void Archive::RequireRemaining(uint64_t count, std::string_view what) const {
    RequireLoading();
    // Compares with what remains instead of adding to the offset, because a huge count from a
    // damaged record could wrap the sum.
    if (count > Remaining()) {
        throw ArchiveError("archive ends at offset " + std::to_string(offset_) + ": " +
                           std::string(what) + " needs " + std::to_string(count) + " bytes, " +
                           std::to_string(Remaining()) + " remain");
    }
}

// The span points into the loaded bytes. When the check throws, the read position has not moved.
std::span<const uint8_t> Archive::Take(std::size_t count, std::string_view what) {
    RequireRemaining(count, what);
    const auto taken = input_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

// Shifting works on the value, so the byte order of the machine does not matter: the 16-bit 0x1234
// is stored as 34 12.
template <typename Unsigned>
void Archive::WriteLittleEndian(Unsigned value) {
    RequireStoring();
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        output_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

template <typename Unsigned>
Unsigned Archive::ReadLittleEndian(std::string_view what) {
    const auto bytes = Take(sizeof(Unsigned), what);
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        // Each byte is widened before the shift; shifting a plain int by up to 56 bits would be
        // undefined. The outer cast undoes the promotion of narrow types to int.
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (8 * i));
    }
    return value;
}

void Archive::WriteUint8(uint8_t value) {
    WriteLittleEndian(value);
}
// Signed values keep their two's complement bits through the unsigned cast: -1 is stored as FF and
// reads back as -1.
void Archive::WriteInt8(int8_t value) {
    WriteLittleEndian(static_cast<uint8_t>(value));
}
void Archive::WriteUint16(uint16_t value) {
    WriteLittleEndian(value);
}
void Archive::WriteInt16(int16_t value) {
    WriteLittleEndian(static_cast<uint16_t>(value));
}
void Archive::WriteUint32(uint32_t value) {
    WriteLittleEndian(value);
}
void Archive::WriteInt32(int32_t value) {
    WriteLittleEndian(static_cast<uint32_t>(value));
}
void Archive::WriteInt64(int64_t value) {
    WriteLittleEndian(static_cast<uint64_t>(value));
}
// The bits are kept, not the rounded number, so infinities and negative zero survive a round trip.
void Archive::WriteFloat(float value) {
    WriteLittleEndian(std::bit_cast<uint32_t>(value));
}
void Archive::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<uint64_t>(value));
}

void Archive::WriteBytes(std::span<const uint8_t> bytes) {
    RequireStoring();
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

// 254 is stored as FE, 255 as FF FF 00, and 65533 as FF FD FF. 65534 already needs the 32-bit
// form, FF FF FF FE FF 00 00, because its 16-bit form would read as the wide mark.
void Archive::WriteStringLength(uint64_t length) {
    if (length < kLongStringMark) {
        WriteUint8(static_cast<uint8_t>(length));
        return;
    }
    WriteUint8(kLongStringMark);
    if (length < kWideStringMark) {
        WriteUint16(static_cast<uint16_t>(length));
        return;
    }
    if (length > std::numeric_limits<uint32_t>::max()) {
        throw ArchiveError("text of " + std::to_string(length) + " bytes is too long to archive");
    }
    WriteUint16(kLongLengthMark16);
    WriteUint32(static_cast<uint32_t>(length));
}

void Archive::WriteString(std::string_view text) {
    RequireStoring();
    WriteStringLength(text.size());
    WriteBytes(AsBytes(text));
}

void Archive::WriteByteArray(std::span<const uint8_t> bytes) {
    RequireStoring();
    // Arrays have no wide form, so 65534 still fits in 16 bits; 65535 is stored as FF FF FF FF 00
    // 00.
    if (bytes.size() < kLongLengthMark16) {
        WriteUint16(static_cast<uint16_t>(bytes.size()));
    } else if (bytes.size() <= std::numeric_limits<uint32_t>::max()) {
        WriteUint16(kLongLengthMark16);
        WriteUint32(static_cast<uint32_t>(bytes.size()));
    } else {
        throw ArchiveError("byte array of " + std::to_string(bytes.size()) +
                           " bytes is too long to archive");
    }
    WriteBytes(bytes);
}

uint8_t Archive::ReadUint8() {
    return ReadLittleEndian<uint8_t>("an 8-bit integer");
}
int8_t Archive::ReadInt8() {
    return static_cast<int8_t>(ReadLittleEndian<uint8_t>("an 8-bit integer"));
}
uint16_t Archive::ReadUint16() {
    return ReadLittleEndian<uint16_t>("a 16-bit integer");
}
int16_t Archive::ReadInt16() {
    return static_cast<int16_t>(ReadLittleEndian<uint16_t>("a 16-bit integer"));
}
uint32_t Archive::ReadUint32() {
    return ReadLittleEndian<uint32_t>("a 32-bit integer");
}
int32_t Archive::ReadInt32() {
    return static_cast<int32_t>(ReadLittleEndian<uint32_t>("a 32-bit integer"));
}
int64_t Archive::ReadInt64() {
    return static_cast<int64_t>(ReadLittleEndian<uint64_t>("a 64-bit integer"));
}
float Archive::ReadFloat() {
    return std::bit_cast<float>(ReadLittleEndian<uint32_t>("a float"));
}
double Archive::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian<uint64_t>("a double"));
}

std::vector<uint8_t> Archive::ReadBytes(std::size_t count) {
    const auto bytes = Take(count, "raw bytes");
    return {bytes.begin(), bytes.end()};
}

// The whole size is checked before copying, so a record that is too short leaves the target
// untouched.
void Archive::ReadBytesInto(std::span<uint8_t> target) {
    const auto bytes = Take(target.size(), "raw bytes");
    std::memcpy(target.data(), bytes.data(), bytes.size());
}

// Reads the length that follows a wide mark. A second mark is refused here, so marks cannot nest.
uint32_t Archive::ReadStringLengthTiers() {
    const uint8_t shortLength = ReadUint8();
    if (shortLength < kLongStringMark) {
        return shortLength;
    }
    const uint16_t length16 = ReadUint16();
    if (length16 == kWideStringMark) {
        // One length byte and two mark bytes have been read, so 3 back is where this length began.
        throw ArchiveError("text length at offset " + std::to_string(offset_ - 3) +
                           " marks a wide text twice");
    }
    return length16 == kLongLengthMark16 ? ReadUint32() : length16;
}

uint32_t Archive::ReadStringLength(bool& wide) {
    const uint8_t shortLength = ReadUint8();
    wide = false;
    if (shortLength < kLongStringMark) {
        return shortLength;
    }
    const uint16_t length16 = ReadUint16();
    if (length16 == kWideStringMark) {
        wide = true;
        // The length starts over after the mark and now counts 16-bit units, not bytes.
        return ReadStringLengthTiers();
    }
    return length16 == kLongLengthMark16 ? ReadUint32() : length16;
}

std::string Archive::ReadString() {
    bool wide = false;
    // Held in 64 bits so that doubling it for wide text cannot wrap: 0x80000000 units are
    // 0x100000000 bytes.
    const uint64_t length = ReadStringLength(wide);
    if (wide) {
        return Utf16LeToUtf8(Take(length * 2, "a wide text"));
    }
    const auto bytes = Take(length, "a text");
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

uint32_t Archive::ReadByteArrayCount() {
    const uint16_t count16 = ReadUint16();
    const uint32_t count = count16 == kLongLengthMark16 ? ReadUint32() : count16;
    // Checked before the caller allocates anything, so a false count in a damaged record costs no
    // memory.
    RequireRemaining(count, "a byte array");
    return count;
}

std::vector<uint8_t> Archive::ReadByteArray() {
    return ReadBytes(ReadByteArrayCount());
}

// Shares the count check with the copying read but returns a window into the input; for an archive
// that owns its bytes, it must not outlive them.
std::span<const uint8_t> Archive::ReadByteArrayView() {
    return Take(ReadByteArrayCount(), "a byte array");
}

// Gives an empty vector when the archive is already at its end.
std::vector<uint8_t> Archive::ReadRemaining() {
    return ReadBytes(Remaining());
}

// Skipping past the end throws just as reading would, and the position stays put.
void Archive::Skip(std::size_t count) {
    Take(count, "skipped bytes");
}

// Takes a write and a read method of the same value type, so a mismatched pair does not compile.
template <typename Value>
void Archive::TransferValue(Value& value, void (Archive::*write)(Value), Value (Archive::*read)()) {
    if (storing_) {
        (this->*write)(value);
    } else {
        value = (this->*read)();
    }
}

// The overload is picked by the variable's type, which thereby sets the stored width. Changing a
// field from int16_t to int32_t changes the record from two bytes to four, and older records no
// longer line up.
void Archive::Transfer(uint8_t& value) {
    TransferValue(value, &Archive::WriteUint8, &Archive::ReadUint8);
}
void Archive::Transfer(int8_t& value) {
    TransferValue(value, &Archive::WriteInt8, &Archive::ReadInt8);
}
void Archive::Transfer(uint16_t& value) {
    TransferValue(value, &Archive::WriteUint16, &Archive::ReadUint16);
}
void Archive::Transfer(int16_t& value) {
    TransferValue(value, &Archive::WriteInt16, &Archive::ReadInt16);
}
void Archive::Transfer(uint32_t& value) {
    TransferValue(value, &Archive::WriteUint32, &Archive::ReadUint32);
}
void Archive::Transfer(int32_t& value) {
    TransferValue(value, &Archive::WriteInt32, &Archive::ReadInt32);
}
void Archive::Transfer(int64_t& value) {
    TransferValue(value, &Archive::WriteInt64, &Archive::ReadInt64);
}
void Archive::Transfer(float& value) {
    TransferValue(value, &Archive::WriteFloat, &Archive::ReadFloat);
}
void Archive::Transfer(double& value) {
    TransferValue(value, &Archive::WriteDouble, &Archive::ReadDouble);
}

// Loading accepts the wide form, but storing writes the single-byte form, so a record loaded and
// stored again may differ in bytes while its text is the same.
void Archive::Transfer(std::string& text) {
    if (storing_) {
        WriteString(text);
    } else {
        text = ReadString();
    }
}

// Loading replaces the old contents. If the read throws, the assignment is not reached and the
// vector keeps what it had.
void Archive::Transfer(std::vector<uint8_t>& byteArray) {
    if (storing_) {
        WriteByteArray(byteArray);
    } else {
        byteArray = ReadByteArray();
    }
}

}  // namespace tarveny
