/*
 * Frames data with its length, pads it to whole blocks and runs it through the cipher, and
 * reverses this on the way back. Each call builds the cipher anew from the current data key, so
 * both sides must see the same key.
 */
#include "core/coders/blowfish_coder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/bytes/byte_order.h"
#include "core/coders/blowfish_cipher.h"
#include "core/coders/coder_keys.h"

namespace tarveny {
namespace {

constexpr std::size_t kLengthFieldSize = 4;

BlowfishCipher DataKeyCipher() { return BlowfishCipher(BuildDataKey()); }

}  // namespace

std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> plain) {
    if (plain.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("Data too long for the block coder");
    }
    const std::size_t unpadded = kLengthFieldSize + plain.size();
    const std::size_t blockLength = BlowfishCipher::kBlockLength;
    // Rounds up to whole blocks: 5 bytes plus the length field make 9, so the buffer is 16 long
    // and its last 7 bytes stay zero until it is enciphered.
    std::vector<uint8_t> coded((unpadded + blockLength - 1) / blockLength * blockLength, 0);
    PutLittleEndian32(coded.data(), static_cast<uint32_t>(plain.size()));
    std::copy(plain.begin(), plain.end(), coded.begin() + kLengthFieldSize);
    DataKeyCipher().EncryptInPlace(coded, BlowfishMode::Ecb);
    return coded;
}

std::optional<std::vector<uint8_t>> DecryptBytes(std::span<const uint8_t> coded) {
    if (coded.empty() || coded.size() % BlowfishCipher::kBlockLength != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> plain(coded.size());
    DataKeyCipher().Decrypt(coded, plain, BlowfishMode::Ecb);
    // At least one block, so the length field is there.
    const uint32_t length = ReadLittleEndian32(plain.data());
    // The subtraction cannot wrap, as at least 8 bytes are here; 16 deciphered bytes allow a
    // length of up to 12.
    if (length > plain.size() - kLengthFieldSize) {
        return std::nullopt;
    }
    plain.erase(plain.begin(), plain.begin() + kLengthFieldSize);
    plain.resize(length);
    return plain;
}

}  // namespace tarveny
