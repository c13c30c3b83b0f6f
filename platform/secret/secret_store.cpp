/*
 * Turns secrets into storable text and back, sealing them under one key file. ProtectSecret and
 * UnprotectSecret both get the key through LoadKey, which initialises libsodium, reads the file
 * and creates one only when none exists. A file that exists but fails the checks ends the call
 * with nullopt. The key is held in a SecretKey local to each call, so it is read again every time
 * and no copy is kept between calls.
 */
#include "platform/secret/secret_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/folders.h"
#include "platform/trace.h"
#include "platform/unique_descriptor.h"

namespace tarveny {
namespace {

// Marks the text form. UnprotectSecret turns away text without it before decoding anything.
constexpr std::string_view kProtectedPrefix = "sb1:";
constexpr mode_t kKeyFileMode = 0600;

// Wiped when it goes out of scope, so the key does not linger on the stack.
struct SecretKey {
    // This size is also the exact file length that ReadKeyFile accepts.
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool InitialiseSodium() {
    // sodium_init returns 0 the first time, 1 when already done and -1 on failure. The static runs
    // it once even with several threads, and a failure is remembered too.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

// A read may return fewer bytes than asked, so the loop goes on from where it stopped. End of file
// before count bytes is a failure.
bool ReadExactly(int descriptor, unsigned char* destination, size_t count) {
    while (count > 0) {
        const ssize_t got = ::read(descriptor, destination, count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        destination += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteExactly(int descriptor, const unsigned char* source, size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor, source, count);
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        source += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// Missing is kept apart from Refused because only Missing lets LoadKey create a key.
enum class KeyFileRead { Read = 1, Missing, Refused };

// Reads an existing key file; a refused file is left exactly as it is.
KeyFileRead ReadKeyFile(const std::filesystem::path& path, SecretKey& key) {
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from hanging on a FIFO, which the check for a regular file then rejects.
    UniqueDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        return errno == ENOENT ? KeyFileRead::Missing : KeyFileRead::Refused;
    }
    struct stat status {};
    // The checks use the open descriptor, not the path, so they hold for the very file that is
    // read. The mask covers the special bits as well: 0640 and 04600 are both refused.
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & 07777) != kKeyFileMode ||
        status.st_size != static_cast<off_t>(key.bytes.size())) {
        Trace("Secrets: the key file is not the user's private 32-byte file; refused");
        return KeyFileRead::Refused;
    }
    return ReadExactly(file.Get(), key.bytes.data(), key.bytes.size()) ? KeyFileRead::Read
                                                                        : KeyFileRead::Refused;
}

// Writes a new key under a unique temporary name and links it into place, so that two
// processes starting at once never see half a key: the loser of the link reads the
// winner's key.
bool CreateKeyFile(const std::filesystem::path& path, SecretKey& key) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::array<unsigned char, 8> suffix{};
    randombytes_buf(suffix.data(), suffix.size());
    std::string temporaryName = path.filename().string() + ".new-";
    for (const unsigned char byte : suffix) {
        // Each random byte becomes a letter, so 0 gives 'a' and 27 gives 'b'.
        temporaryName += static_cast<char>('a' + byte % 26);
    }
    const std::filesystem::path temporary = path.parent_path() / temporaryName;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    bool written = false;
    {
        // The inner block closes the file before it is linked. O_EXCL makes the open fail if the
        // name is already there.
        UniqueDescriptor file(::open(temporary.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                     kKeyFileMode));
        if (!file) {
            return false;
        }
        // The umask may have taken bits from the mode given to open.
        written = ::fchmod(file.Get(), kKeyFileMode) == 0 &&
                  WriteExactly(file.Get(), key.bytes.data(), key.bytes.size()) &&
                  ::fsync(file.Get()) == 0;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Unlike rename, link fails with EEXIST instead of replacing a key that is already in place.
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    // Saved now, because the unlink below may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    // After a lost race the read overwrites the key generated here with the stored one, under the
    // same checks as any other key file.
    return linked || (linkError == EEXIST && ReadKeyFile(path, key) == KeyFileRead::Read);
}

bool LoadKey(SecretKey& key) {
    if (!InitialiseSodium()) {
        return false;
    }
    const std::filesystem::path path = SecretKeyFile();
    switch (ReadKeyFile(path, key)) {
        case KeyFileRead::Read:
            return true;
        case KeyFileRead::Missing:
            return CreateKeyFile(path, key);
        case KeyFileRead::Refused:
            break;
    }
    return false;
}

}  // namespace

std::filesystem::path SecretKeyFile() {
    return std::filesystem::path(ConfigFolder()) / "Tarveny 1.0.key";
}

std::optional<std::string> ProtectSecret(std::string_view secret) {
    SecretKey key;
    if (!LoadKey(key)) {
        return std::nullopt;
    }
    // Laid out as nonce (24 bytes), authentication tag (16), then ciphertext as long as the
    // secret. A secret of 5 bytes gives 45 bytes, hence 60 base64 characters and 64 with the
    // prefix.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      secret.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                          nonce, key.bytes.data());
    // The encoded length counts a terminating NUL, 61 for the 45 bytes above, which the resize
    // below drops.
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                     '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating NUL
    return std::string(kProtectedPrefix) + text;
}

std::optional<std::string> UnprotectSecret(std::string_view protectedText) {
    if (!protectedText.starts_with(kProtectedPrefix) || !InitialiseSodium()) {
        return std::nullopt;
    }
    const std::string_view encoded = protectedText.substr(kProtectedPrefix.size());
    // An upper bound, as 4 characters decode to at most 3 bytes: 60 characters reserve 48 bytes
    // for 45.
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 3);
    size_t sealedLength = 0;
    // With no end pointer given, decoding fails unless the whole text is consumed. The length
    // check keeps the subtractions below from wrapping; exactly 40 bytes is an empty secret.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                          &sealedLength, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        sealedLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    SecretKey key;
    if (!LoadKey(key)) {
        return std::nullopt;
    }
    const unsigned char* nonce = sealed.data();
    const size_t boxLength = sealedLength - crypto_secretbox_NONCEBYTES;
    std::string secret(boxLength - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified first, so a changed text or another key yields no plaintext.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, boxLength, nonce,
                                   key.bytes.data()) != 0) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace tarveny
