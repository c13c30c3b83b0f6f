#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarveny {

// How the blocks of a buffer are chained; CBC and CFB (64-bit feedback) start from the
// initial vector on every call.
enum class BlowfishMode { Ecb = 1, Cbc, Cfb };

// One 64-bit block as two halves; in a byte buffer the first byte is the most significant
// byte of the left half.
struct BlowfishBlock {
    uint32_t left = 0;
    uint32_t right = 0;
    bool operator==(const BlowfishBlock&) const = default;
};

// The published Blowfish block cipher: 64-bit blocks, 16 rounds, keys of 1 to 56 bytes.
// The program uses it only to read (and, for tests and tools, write) the movie data of older
// show and template files, with the built-in data key: obfuscation, not protection.
// Misuse throws std::invalid_argument with "Incorrect key length" or "Incorrect buffer length".
// A keyed cipher is read-only, so one object may code on several threads at once.
class BlowfishCipher {
public:
    static constexpr std::size_t kBlockLength = 8;
    static constexpr std::size_t kMaxKeyLength = 56;

    explicit BlowfishCipher(std::span<const uint8_t> key, BlowfishBlock initialVector = {});

    // Runs the key schedule from the digits of pi again. An empty key throws; bytes past
    // the 56th are ignored.
    void SetKey(std::span<const uint8_t> key, BlowfishBlock initialVector = {});

    void EncryptBlock(BlowfishBlock& block) const;
    void DecryptBlock(BlowfishBlock& block) const;

    // Codes input into output (which may be the same memory). Throws "Incorrect buffer
    // length", before writing anything, when the input is empty or not a whole number of
    // blocks, or when output is shorter than input.
    void Encrypt(std::span<const uint8_t> input, std::span<uint8_t> output,
                 BlowfishMode mode) const;
    void Decrypt(std::span<const uint8_t> input, std::span<uint8_t> output,
                 BlowfishMode mode) const;
    void EncryptInPlace(std::span<uint8_t> buffer, BlowfishMode mode) const;
    void DecryptInPlace(std::span<uint8_t> buffer, BlowfishMode mode) const;

private:
    uint32_t Feistel(uint32_t half) const;

    std::array<uint32_t, 18> p_;
    std::array<std::array<uint32_t, 256>, 4> s_;
    BlowfishBlock initialVector_;
};

}  // namespace tarveny
