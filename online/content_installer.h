#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "online/content_address.h"

namespace tarveny {

// The largest content file the download page fetches and installs.
inline constexpr std::size_t kMaxContentFileBytes = 64u << 20;

enum class ContentInstallResult {
    Installed,
    NotInstallable,  // too large, or its reader refuses the bytes
    WriteFailed,
};

// Installs downloaded content files below the program folder in their distributed form.
class ContentInstaller {
public:
    explicit ContentInstaller(std::string programFolder);

    // The installed file's full path.
    std::string InstalledPath(const ContentInstallTarget& target) const;
    bool IsInstalled(const ContentInstallTarget& target) const;

    // Checks the plain bytes with the reader of the target's kind (template, clip bundle,
    // music bundle), then writes them scrambled through a temporary file, creating the
    // folders. Nothing is written unless the check passes; a failed write keeps an
    // existing item whole.
    ContentInstallResult Install(std::span<const uint8_t> plain,
                                 const ContentInstallTarget& target) const;

private:
    std::string programFolder_;
};

// True when the reader of the kind takes the plain bytes.
bool IsReadableContent(std::span<const uint8_t> plain, ContentKind kind);

}  // namespace tarveny
