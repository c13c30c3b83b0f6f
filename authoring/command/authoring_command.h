#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarveny {

// The exit statuses of tarveny-authoring.
inline constexpr int kCommandClean = 0;        // the run's report is empty
inline constexpr int kCommandProblems = 1;     // the report lists something
inline constexpr int kCommandUsageError = 2;   // bad arguments, a missing folder, a refused run

// Runs one batch command of the authoring tools on a folder, as the tools' buttons do
// with a chosen folder:
//   pack-clips FOLDER      the automatic clip packing of a source tree
//   pack-music FOLDER      the automatic music packing
//   make-website FOLDER    the download site of a site root
//   encode-artwork FOLDER  the scrambled copies of finished content
// Information goes to `out`, warnings and errors to `err`; every message is answered Ok.
// The settings are read (the coder keys) and never written. Returns the exit status.
int RunAuthoringCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tarveny
