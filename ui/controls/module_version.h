#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarveny {

// The file version of a module. The program reports its own version (the project's
// version); other modules carry no version resource on Linux, so asking for one by name
// gives false.
class ModuleVersion {
public:
    using Parts = std::array<uint16_t, 4>;

    // Reads the version of the module: an empty name means the program itself. False for
    // any named module.
    bool Read(const std::string& moduleName);
    // The four parts, most significant first; false when the module has none.
    bool GetVersion(const std::string& moduleName, Parts& parts);
    // True when the module's version is at least the wanted one: the first part that
    // differs decides, equal parts count as at least. False when the module has none.
    bool IsAtLeast(const std::string& moduleName, const Parts& wanted);
    // The comparison itself.
    static bool IsAtLeast(const Parts& version, const Parts& wanted);

    const Parts& GetParts() const { return parts_; }
    // The code page of the version's translation (1252 until one is read).
    uint16_t GetCodePage() const { return codePage_; }

private:
    Parts parts_{};
    uint16_t codePage_ = 1252;
};

// The shell-style version query of a named module; always false on Linux.
bool GetDllVersion(const std::string& moduleName, ModuleVersion::Parts& version);

}  // namespace tarveny
