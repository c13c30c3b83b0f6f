#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tarveny::test {

// A fresh folder under the temporary folder ($TMPDIR, else /tmp) or under the given
// folder, removed with everything in it when the object dies.
class TempFolder {
public:
    TempFolder();
    explicit TempFolder(const std::filesystem::path& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of an entry inside the folder, as a text.
    std::string File(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Fixture giving each test its own temporary folder.
class TempFolderTest : public ::testing::Test {
protected:
    TempFolder temp_;
};

// Small file helpers for tests.
void WriteTestFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteTestFile(const std::filesystem::path& path, const std::string& text);
std::vector<uint8_t> ReadTestFile(const std::filesystem::path& path);

}  // namespace tarveny::test
