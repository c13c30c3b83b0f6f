#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class Archive;

// The plain fields of the output settings record in their archive order; the logo picture
// record follows them. Kept apart from ShowOutputSettings so that a reader without pictures
// (the self-running package's runner) can step over a record.
struct OutputSettingsFields {
    std::string showId;
    int32_t playMode = 0;
    std::string author;
    std::string url;
    bool haveSplash = true;
    bool haveLogo = true;
    std::string title;
};

// Writes the fields when storing, reads them when loading (the version is read and not
// tested; reserved values are written empty and skipped). Throws ArchiveError when short.
void TransferOutputSettingsFields(Archive& archive, OutputSettingsFields& fields);

}  // namespace tarveny
