#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class ShowOutputSettings;

// Writes and reads self-running packages (package_format.h): a viewer program followed by a
// payload archive "pts.dat" that carries the files of one folder and the output settings.
// Stateless; made on the stack for one operation. Every reader treats the package as outside
// data: lengths are checked in 64 bits and only plain names are written.
class MoviePackager {
public:
    virtual ~MoviePackager() = default;

    // Makes a package at the output path from the viewer program and every file directly in
    // the folder. The payload goes through work folder/"pts.dat", removed afterwards in every
    // case, and the package through a temporary file: a failure keeps an older output whole.
    bool Build(const std::string& viewerPath, const std::string& folder,
               const std::string& outputPath, int32_t kind, const std::string& workFolder,
               const std::string& firstText, const std::string& secondText,
               ShowOutputSettings& settings);
    // Writes the payload archive of the folder's files (in name order). Each file is read
    // before its entry is written; a file that cannot be read makes the result false and
    // no payload is written.
    bool PackFolder(const std::string& folder, const std::string& payloadPath, int32_t kind,
                    const std::string& firstText, const std::string& secondText,
                    ShowOutputSettings& settings);
    // Copies a package's payload (with its trailer) to target folder/"pts.dat", which stays,
    // and unpacks it there. False for a file that is not a package, whose payload length is 0
    // or reaches before its start, and as UnpackFolder.
    bool Extract(const std::string& packagePath, const std::string& targetFolder, int32_t& kind,
                 std::string& firstText, std::string& secondText, ShowOutputSettings& settings);
    // Reads a payload archive and writes its files into the target folder. False when it
    // cannot be read or is damaged, or when an entry was skipped (a name that is not plain)
    // or could not be written; the other entries are still written.
    bool UnpackFolder(const std::string& payloadPath, const std::string& targetFolder,
                      int32_t& kind, std::string& firstText, std::string& secondText,
                      ShowOutputSettings& settings);
    // Copies a package with the value in place of its package kind, through a temporary file.
    bool CopyWithValue(const std::string& packagePath, const std::string& targetPath,
                       int32_t value);
};

}  // namespace tarveny
