#pragma once

#include <string>

namespace tarveny {

// Writes "tarveny-viewer.run", the program part of every self-running package: the runner,
// then the bundle (a payload archive of kind 3 of the folder's files, deflated whole), then
// the bundle's trailer (length, marker 512342). Written through a temporary file and made
// executable. False when a part cannot be read or the file cannot be written.
bool WriteSelfRunningViewer(const std::string& runnerPath, const std::string& bundleFolder,
                            const std::string& outputPath, const std::string& workFolder);

}  // namespace tarveny
