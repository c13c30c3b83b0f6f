/*
 * Builds the Blowfish key schedule and codes buffers of 64-bit blocks with it. The constructor and
 * SetKey fill the subkeys and boxes that the two block functions then only read. Encrypt and
 * Decrypt check the buffer lengths, then load, chain and store block by block; the in-place forms
 * pass one buffer as both input and output. The chaining value is a local copy of the initial
 * vector, so nothing carries over from one call to the next.
 */
#include "core/coders/blowfish_cipher.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/coders/blowfish_pi_digits.h"

namespace tarveny {
namespace {

constexpr int kRounds = 16;

BlowfishBlock LoadBlock(const uint8_t* bytes) {
    const auto word = [](const uint8_t* b) {
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    };
    return {word(bytes), word(bytes + 4)};
}

void StoreBlock(const BlowfishBlock& block, uint8_t* bytes) {
    const auto store = [](uint32_t value, uint8_t* b) {
        b[0] = static_cast<uint8_t>(value >> 24);
        b[1] = static_cast<uint8_t>(value >> 16);
        b[2] = static_cast<uint8_t>(value >> 8);
        b[3] = static_cast<uint8_t>(value);
    };
    store(block.left, bytes);
    store(block.right, bytes + 4);
}

BlowfishBlock operator^(const BlowfishBlock& a, const BlowfishBlock& b) {
    return {a.left ^ b.left, a.right ^ b.right};
}

void CheckBufferLengths(std::size_t inputLength, std::size_t outputLength) {
    if (inputLength == 0 || inputLength % BlowfishCipher::kBlockLength != 0 ||
        outputLength < inputLength) {
        throw std::invalid_argument("Incorrect buffer length");
    }
}

}  // namespace

BlowfishCipher::BlowfishCipher(std::span<const uint8_t> key, BlowfishBlock initialVector) {
    SetKey(key, initialVector);
}

void BlowfishCipher::SetKey(std::span<const uint8_t> key, BlowfishBlock initialVector) {
    // Checked before any member changes, so a failed call leaves the earlier key in force; the
    // index arithmetic below would also divide by zero.
    if (key.empty()) {
        throw std::invalid_argument("Incorrect key length");
    }
    key = key.first(std::min(key.size(), kMaxKeyLength));
    initialVector_ = initialVector;

    auto digit = kBlowfishPiWords.begin();
    for (auto& word : p_) {
        word = *digit++;
    }
    for (auto& box : s_) {
        for (auto& word : box) {
            word = *digit++;
        }
    }

    std::size_t keyIndex = 0;
    // The key repeats across the 18 subkeys: a three-byte key a, b, c gives the words abca, bcab,
    // cabc, and then abca again.
    for (auto& word : p_) {
        uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            keyWord = keyWord << 8 | key[keyIndex];
            keyIndex = (keyIndex + 1) % key.size();
        }
        word ^= keyWord;
    }

    // Each enciphering uses the subkeys replaced so far, so the order matters.
    BlowfishBlock block;
    const auto replacePairs = [&](auto& words) {
        // The block carries on from one array to the next and is never reset. Each enciphering
        // fills two words, so the subkeys take 9 and the boxes 4 x 128, 521 in all.
        for (std::size_t i = 0; i < words.size(); i += 2) {
            EncryptBlock(block);
            words[i] = block.left;
            words[i + 1] = block.right;
        }
    };
    replacePairs(p_);
    for (auto& box : s_) {
        replacePairs(box);
    }
}

uint32_t BlowfishCipher::Feistel(uint32_t half) const {
    // Each byte of the half picks from its own box, the top byte first: 0x01020304 reads entries
    // 1, 2, 3 and 4. The sums wrap modulo 2^32, and the exclusive-or between them must keep its
    // place.
    const uint32_t sum = s_[0][half >> 24] + s_[1][(half >> 16) & 0xff];
    return (sum ^ s_[2][(half >> 8) & 0xff]) + s_[3][half & 0xff];
}

void BlowfishCipher::EncryptBlock(BlowfishBlock& block) const {
    uint32_t left = block.left;
    uint32_t right = block.right;
    for (int round = 0; round < kRounds; ++round) {
        left ^= p_[round];
        right ^= Feistel(left);
        std::swap(left, right);
    }
    // The loop also swaps after the last round, so the halves are crossed back here while the last
    // two subkeys go in.
    block.left = right ^ p_[kRounds + 1];
    block.right = left ^ p_[kRounds];
}

void BlowfishCipher::DecryptBlock(BlowfishBlock& block) const {
    uint32_t left = block.left;
    uint32_t right = block.right;
    // The same rounds with the subkeys from 17 down to 2; subkeys 1 and 0 go in after the loop.
    for (int round = kRounds + 1; round > 1; --round) {
        left ^= p_[round];
        right ^= Feistel(left);
        std::swap(left, right);
    }
    block.left = right ^ p_[0];
    block.right = left ^ p_[1];
}

void BlowfishCipher::Encrypt(std::span<const uint8_t> input, std::span<uint8_t> output,
                             BlowfishMode mode) const {
    CheckBufferLengths(input.size(), output.size());
    BlowfishBlock chain = initialVector_;
    for (std::size_t offset = 0; offset < input.size(); offset += kBlockLength) {
        BlowfishBlock block = LoadBlock(input.data() + offset);
        switch (mode) {
            case BlowfishMode::Ecb:
                EncryptBlock(block);
                break;
            case BlowfishMode::Cbc:
                block = block ^ chain;
                EncryptBlock(block);
                chain = block;
                break;
            case BlowfishMode::Cfb:
                // The cipher runs on the previous coded block, and its result masks the plain one;
                // the masked block is the next chain value.
                EncryptBlock(chain);
                block = block ^ chain;
                chain = block;
                break;
        }
        StoreBlock(block, output.data() + offset);
    }
}

void BlowfishCipher::Decrypt(std::span<const uint8_t> input, std::span<uint8_t> output,
                             BlowfishMode mode) const {
    CheckBufferLengths(input.size(), output.size());
    BlowfishBlock chain = initialVector_;
    for (std::size_t offset = 0; offset < input.size(); offset += kBlockLength) {
        // Kept apart because chaining needs the coded block after its bytes may have been
        // overwritten in place.
        const BlowfishBlock coded = LoadBlock(input.data() + offset);
        BlowfishBlock block = coded;
        switch (mode) {
            case BlowfishMode::Ecb:
                DecryptBlock(block);
                break;
            case BlowfishMode::Cbc:
                DecryptBlock(block);
                block = block ^ chain;
                chain = coded;
                break;
            case BlowfishMode::Cfb:
                // This mode enciphers in both directions: the mask must be the one Encrypt made.
                EncryptBlock(chain);
                block = block ^ chain;
                chain = coded;
                break;
        }
        StoreBlock(block, output.data() + offset);
    }
}

void BlowfishCipher::EncryptInPlace(std::span<uint8_t> buffer, BlowfishMode mode) const {
    Encrypt(buffer, buffer, mode);
}

void BlowfishCipher::DecryptInPlace(std::span<uint8_t> buffer, BlowfishMode mode) const {
    Decrypt(buffer, buffer, mode);
}

}  // namespace tarveny
