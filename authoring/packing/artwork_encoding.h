#pragma once

#include <string>

#include "authoring/packing/batch_outcome.h"
#include "platform/progress_callback.h"

namespace tarveny {

class BatchReport;

// The folder the encoded copies go to: "Zevudid_EZ_Eraduva" beside the source folder.
std::string EncodedArtworkFolder(const std::string& sourceFolder);

// Encodes finished content for shipping: every plain template (".aft"), music bundle
// (".ap3") and clip bundle (".qvc") below the source folder, in any letter case, is
// scrambled into the encoded folder at the same place below it, as ".afc", ".ac3" or
// ".kvc". Other files are left alone; the encoded folder is added to and its files of the
// same name replaced, never emptied. One progress step per file. Files that cannot be
// read or written are recorded, and shown at the end; a clean run shows nothing. Refused when the source folder does not exist or is the
// encoded folder itself.
BatchOutcome EncodeArtwork(const std::string& sourceFolder, const ProgressCallback& progress, BatchReport& report);

}  // namespace tarveny
