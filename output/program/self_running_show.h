#pragma once

#include <cstdint>
#include <string>

#include "core/package/compression_settings.h"
#include "platform/progress_callback.h"

namespace tarveny {

class QuintaloeDoc;
class ShowOutputSettings;

// What making a self-running show came to.
enum class SelfRunningResult {
    Made = 1,
    // The export failed, or its progress callback stopped it.
    ExportFailed,
    MovieFileFailed,
    // The viewer program is missing or the package could not be built or copied.
    BuildFailed,
};

// The self-running program a path names: its extension, if any, becomes ".run".
std::string SelfRunningPath(const std::string& outputPath);

// The viewer program every package starts with, from the shipped content (never the user's
// seeded copy, which an update would not replace).
std::string SelfRunningViewerPath();

// Makes a self-running package of the show at the final path (made executable): the show
// exported compressed with the values, as "qvmovie.eam" in the scratch folder's "arc", packed
// with the settings (given a new show id) behind the viewer program and copied into place
// through a temporary file. The scratch folder is emptied before and after. The show's
// movie fields change during the export: the caller reloads the show afterwards.
SelfRunningResult MakeSelfRunningShow(QuintaloeDoc& show, int32_t kind,
                                      const CompressionSettings& values,
                                      ShowOutputSettings& settings, const std::string& finalPath,
                                      const ProgressCallback& progress);

}  // namespace tarveny
