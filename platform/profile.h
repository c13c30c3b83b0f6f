#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// The program's settings: integer and text values per section and key, with the default
// given by the caller on every read (as the profile functions of the registry did).
// Implementations are safe to use from several threads.
class Profile {
public:
    virtual ~Profile() = default;

    virtual int32_t GetInt(std::string_view section, std::string_view key,
                           int32_t defaultValue) const = 0;
    virtual std::string GetString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    // False when the value could not be stored.
    virtual bool SetInt(std::string_view section, std::string_view key, int32_t value) = 0;
    virtual bool SetString(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
    // A binary value (a logo picture's bytes); nullopt when absent or not readable as one.
    virtual std::optional<std::vector<uint8_t>> GetBinary(std::string_view section,
                                                          std::string_view key) const = 0;
    virtual bool SetBinary(std::string_view section, std::string_view key,
                           std::span<const uint8_t> bytes) = 0;

    // A section name may hold "/" to nest sections ("Software/Maker"). A section exists
    // while it or a section nested in it holds a value; removing it removes the nested ones.
    virtual bool HasKey(std::string_view section, std::string_view key) const = 0;
    virtual bool HasSection(std::string_view section) const = 0;
    virtual bool RemoveKey(std::string_view section, std::string_view key) = 0;
    virtual bool RemoveSection(std::string_view section) = 0;
    // The full names of the sections that hold a value themselves ("Software/Maker", and ""
    // for values outside any section), sorted.
    virtual std::vector<std::string> SectionNames() const = 0;
};

// A profile kept in an INI file (QSettings' INI form); every change is written at once
// through a temporary file, so a crash never leaves half a settings file.
class IniProfile final : public Profile {
public:
    explicit IniProfile(std::filesystem::path file);
    ~IniProfile() override;

    const std::filesystem::path& File() const { return file_; }

    int32_t GetInt(std::string_view section, std::string_view key,
                   int32_t defaultValue) const override;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const override;
    bool SetInt(std::string_view section, std::string_view key, int32_t value) override;
    bool SetString(std::string_view section, std::string_view key,
                   std::string_view value) override;
    // Binary values are kept as base64 text, so the file stays plain text.
    std::optional<std::vector<uint8_t>> GetBinary(std::string_view section,
                                                  std::string_view key) const override;
    bool SetBinary(std::string_view section, std::string_view key,
                   std::span<const uint8_t> bytes) override;
    bool HasKey(std::string_view section, std::string_view key) const override;
    bool HasSection(std::string_view section) const override;
    bool RemoveKey(std::string_view section, std::string_view key) override;
    bool RemoveSection(std::string_view section) override;
    std::vector<std::string> SectionNames() const override;

private:
    struct Store;
    std::filesystem::path file_;
    std::unique_ptr<Store> store_;
};

// A profile in memory, for tests and for tools that must not touch the user's settings.
class MemoryProfile final : public Profile {
public:
    int32_t GetInt(std::string_view section, std::string_view key,
                   int32_t defaultValue) const override;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const override;
    bool SetInt(std::string_view section, std::string_view key, int32_t value) override;
    bool SetString(std::string_view section, std::string_view key,
                   std::string_view value) override;
    // Binary values are kept as their bytes, in the same map as the text values.
    std::optional<std::vector<uint8_t>> GetBinary(std::string_view section,
                                                  std::string_view key) const override;
    bool SetBinary(std::string_view section, std::string_view key,
                   std::span<const uint8_t> bytes) override;
    bool HasKey(std::string_view section, std::string_view key) const override;
    bool HasSection(std::string_view section) const override;
    bool RemoveKey(std::string_view section, std::string_view key) override;
    bool RemoveSection(std::string_view section) override;
    std::vector<std::string> SectionNames() const override;

private:
    using Section = std::map<std::string, std::string, std::less<>>;
    mutable std::mutex mutex_;
    std::map<std::string, Section, std::less<>> sections_;
};

// The file of the application's profile: $XDG_CONFIG_HOME/Ostrevane/Tarveny 1.0.conf.
std::filesystem::path AppProfileFile();

// The application's profile, opened at AppProfileFile() on first use.
Profile& AppProfile();

// Replaces the application's profile (tests install a MemoryProfile); nullptr goes back to
// the file profile, reopened on next use. Not to be called while another thread uses it.
void SetAppProfile(std::unique_ptr<Profile> profile);

}  // namespace tarveny
