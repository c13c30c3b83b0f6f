#pragma once

#include <initializer_list>
#include <string>

namespace tarveny {

// Temporary files of the document's operations: each gets a name no other file of the
// scratch folder has, so loader threads and pages that use the folder at the same time
// keep their files, and the operation that made them deletes them.

// A free path in the scratch folder, named after `name` ("music.mp3", "music0000.mp3").
std::string MakeScratchFile(const std::string& name);
// Deletes the files; those that are not there are passed over.
void DeleteScratchFiles(std::initializer_list<std::string> paths);

}  // namespace tarveny
