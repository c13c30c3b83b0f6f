/*
 * Checks that secrets are sealed into "sb1:" texts and opened again with a key kept in a private
 * file. ProtectSecret makes the key file when there is none, and UnprotectSecret gives nothing for
 * a text it cannot open with that key. The later tests tamper with the texts, replace the key, and
 * put unsuitable key files in place to see that both calls refuse them.
 */
#include "platform/secret/secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class SecretStoreTest : public test::EnvironmentTest {
protected:
    // Uses lstat, so a symbolic link is reported as itself and not as its target. The mask keeps
    // the permission bits and drops the file type.
    static mode_t ModeOf(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    }
};

TEST_F(SecretStoreTest, RoundTripsTextsOfEveryLength) {
    // Covers the empty text, bytes outside ASCII and an embedded zero byte, whose string needs the
    // explicit length 3 to keep "b".
    for (const std::string& secret : {std::string(), std::string("p"), std::string("pässword!\n"),
                                     std::string(1000, '\xff'), std::string("a\0b", 3)}) {
        const std::optional<std::string> sealed = ProtectSecret(secret);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_TRUE(sealed->starts_with("sb1:"));
        // Short secrets are skipped because a single letter can occur in the sealed text by
        // chance, and an empty string is found in any text.
        if (secret.size() >= 8) {
            EXPECT_EQ(sealed->find(secret), std::string::npos);
        }
        EXPECT_EQ(UnprotectSecret(*sealed), secret);
    }
}

TEST_F(SecretStoreTest, TwoProtectionsOfOneSecretDiffer) {
    const auto first = ProtectSecret("hunter2");
    const auto second = ProtectSecret("hunter2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(UnprotectSecret(*second), "hunter2");
}

TEST_F(SecretStoreTest, RefusesChangedOrForeignTexts) {
    const std::string sealed = *ProtectSecret("hunter2");
    std::string tampered = sealed;
    // Index 10 lies behind the four-character prefix. The replacement depends on the present
    // character so that the text really changes.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    // In order: a changed text, one cut short, one that was never sealed, a bare prefix,
    // characters that do not decode, and a good body under another prefix.
    for (const std::string& text :
         {tampered, sealed.substr(0, sealed.size() - 4), std::string("hunter2"),
          std::string("sb1:"), std::string("sb1:!!!!"), "sb2:" + sealed.substr(4)}) {
        EXPECT_EQ(UnprotectSecret(text), std::nullopt) << text;
    }
}

TEST_F(SecretStoreTest, TextsOfAnotherKeyDoNotOpen) {
    const std::string sealed = *ProtectSecret("hunter2");
    fs::remove(SecretKeyFile());
    // With the key file removed, this call makes a new key, so the older text no longer matches.
    ASSERT_TRUE(ProtectSecret("other").has_value());
    EXPECT_EQ(UnprotectSecret(sealed), std::nullopt);
}

TEST_F(SecretStoreTest, KeyFileIsPrivateWhateverTheUmask) {
    // A umask of 0 takes no permission bits away, so the mode seen below is the one the code asked
    // for. It is restored before the assertions, which may leave the test early.
    const mode_t previous = ::umask(0);
    const bool made = ProtectSecret("x").has_value();
    ::umask(previous);
    ASSERT_TRUE(made);
    EXPECT_EQ(ModeOf(SecretKeyFile()), 0600u);
    EXPECT_EQ(fs::file_size(SecretKeyFile()), 32u);
    EXPECT_EQ(SecretKeyFile(), environment_.ConfigFolder() / "Ostrevane" / "Tarveny 1.0.key");
    // Nothing but the key is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(SecretKeyFile().parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(SecretStoreTest, RefusesAndKeepsAKeyFileThatIsNotPrivate) {
    struct Case {
        const char* what;
        size_t size;
        mode_t mode;
        bool throughLink;
    };
    // Each row differs in one respect from an acceptable key file, which is a regular file of 32
    // bytes with mode 0600.
    const Case cases[] = {
        {"mode 0644", 32, 0644, false},
        {"31 bytes", 31, 0600, false},
        {"33 bytes", 33, 0600, false},
        {"behind a symbolic link", 32, 0600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder elsewhere;
        const fs::path key = SecretKeyFile();
        fs::create_directories(key.parent_path());
        // Clears the key file of the previous row.
        fs::remove(key);
        // In the link row the target is a good key by size and mode, so the link alone must cause
        // the refusal.
        const fs::path written = c.throughLink ? elsewhere.Path() / "key" : key;
        const std::vector<uint8_t> bytes(c.size, 0x5a);
        test::WriteTestFile(written, bytes);
        fs::permissions(written, static_cast<fs::perms>(c.mode));
        if (c.throughLink) {
            fs::create_symlink(written, key);
        }

        EXPECT_EQ(ProtectSecret("x"), std::nullopt);
        EXPECT_EQ(UnprotectSecret("sb1:AAAA"), std::nullopt);

        // Refusing must not repair or replace the file: bytes, mode and link stay as they were.
        EXPECT_EQ(test::ReadTestFile(written), bytes);
        EXPECT_EQ(ModeOf(written), c.mode);
        EXPECT_EQ(fs::is_symlink(key), c.throughLink);
    }
}

}  // namespace
}  // namespace tarveny
