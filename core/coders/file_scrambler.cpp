/*
 * Scrambles data by shifting its bytes with a repeating key behind an unshifted marker, and shifts
 * them the other way to restore it. The byte forms return new buffers; the file forms read a whole
 * file, shift it and write the result, and give false when reading, allocating or writing fails.
 * Restoring requires the marker, and the key table is built afresh for each shift.
 */
#include "core/coders/file_scrambler.h"

#include <new>

#include "core/bytes/byte_order.h"
#include "core/coders/coder_keys.h"
#include "core/coders/repeating_key.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
namespace {

// The key length follows the plain length, so files of different lengths use different
// prefixes of the table.
std::span<const uint8_t> KeyFor(const FileKeyTable& table, uint64_t plainLength) {
    // Gives 32 to 63 bytes, which stays within the 64-byte table: a plain length of 100 gives 32 +
    // 4 = 36.
    return std::span(table).first(32 + plainLength % 32);
}

bool HasMarker(std::span<const uint8_t> scrambled) {
    // The length is tested first so that the read stays inside the data; a marker with nothing
    // after it is accepted.
    return scrambled.size() >= kScrambledMarkerLength &&
           ReadLittleEndian32(scrambled.data()) == kScrambledFileMarker;
}

void ShiftBody(std::span<const uint8_t> input, std::span<uint8_t> output,
               KeyDirection direction) {
    const FileKeyTable table = BuildFileKeyTable();
    // The input must be the body without the marker: its length chooses the key, so counting the
    // marker in could choose another one.
    ApplyRepeatingKey(input, output, KeyFor(table, input.size()), direction);
}

}  // namespace

std::vector<uint8_t> ScrambleBytes(std::span<const uint8_t> plain) {
    // Copied first and shifted in place: a buffer of zeros would cost one more pass over
    // megabytes of music.
    std::vector<uint8_t> scrambled;
    scrambled.reserve(kScrambledMarkerLength + plain.size());
    scrambled.resize(kScrambledMarkerLength);
    PutLittleEndian32(scrambled.data(), kScrambledFileMarker);
    scrambled.insert(scrambled.end(), plain.begin(), plain.end());
    const std::span<uint8_t> body = std::span(scrambled).subspan(kScrambledMarkerLength);
    ShiftBody(body, body, KeyDirection::Add);
    return scrambled;
}

std::optional<std::vector<uint8_t>> UnscrambleBytes(std::span<const uint8_t> scrambled) {
    if (!HasMarker(scrambled)) {
        return std::nullopt;
    }
    const auto body = scrambled.subspan(kScrambledMarkerLength);
    std::vector<uint8_t> plain(body.size());
    ShiftBody(body, plain, KeyDirection::Subtract);
    return plain;
}

bool ScrambleFile(const std::string& plainPath, const std::string& scrambledPath) {
    try {
        const auto plain = ReadFileBytes(plainPath);
        return plain && WriteFileSafely(scrambledPath, ScrambleBytes(*plain));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool UnscrambleFile(const std::string& scrambledPath, const std::string& plainPath) {
    try {
        auto bytes = ReadFileBytes(scrambledPath);
        // Checked here because this path shifts the buffer itself instead of calling
        // UnscrambleBytes.
        if (!bytes || !HasMarker(*bytes)) {
            return false;
        }
        // Unscrambled in place: these files can be large.
        const auto body = std::span(*bytes).subspan(kScrambledMarkerLength);
        ShiftBody(body, body, KeyDirection::Subtract);
        return WriteFileSafely(plainPath, body);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace tarveny
