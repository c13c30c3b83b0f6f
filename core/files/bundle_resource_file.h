#pragma once

#include <string>

namespace tarveny {

// Writes the program's embedded "BUNDLE" file of that number (ReadBundleResource) byte for
// byte into the file, through a SafeFileWriter: the file is created, or replaced as a whole
// once everything was written. False when the resource is missing or the file cannot be
// written; an old file then stays as it was.
bool ExtractBundleResource(int id, const std::string& path);

}  // namespace tarveny
