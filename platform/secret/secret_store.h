#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// Protection of the passwords the program keeps in its settings, in place of the per-user
// data protection of the first platform. A secret is sealed with libsodium's secretbox
// (XSalsa20-Poly1305) under a key of 32 random bytes that only this user can read, kept in
// SecretKeyFile(). The protected form is text: "sb1:" followed by the base64 of the nonce
// and the sealed box, so it fits in a profile value. A clear secret is never written to a
// file, a log or a trace by these functions.
//
// The key file is made on first use (owner read and write only, whatever the umask). A key
// file that is not this user's regular file of mode 0600 holding exactly 32 bytes makes
// every call fail and is never replaced: replacing it would lose every stored secret.

// The key file: $XDG_CONFIG_HOME/Ostrevane/Tarveny 1.0.key.
std::filesystem::path SecretKeyFile();

// The protected form of the secret (a fresh random nonce each time, so two protections of
// one secret differ); nullopt when no key can be had.
std::optional<std::string> ProtectSecret(std::string_view secret);

// The secret back from its protected form; nullopt when the text is not such a form, was
// changed, was made under another key, or no key can be had.
std::optional<std::string> UnprotectSecret(std::string_view protectedText);

}  // namespace tarveny
