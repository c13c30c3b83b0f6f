#pragma once

#include <string>

#include "authoring/packing/batch_outcome.h"
#include "platform/progress_callback.h"

namespace tarveny {

class BatchReport;

// The music packer. A source folder holds a folder per song category; in it each song is
// an MP3 file with a text file of the same name (".txt") whose first line names its
// author. Each song becomes a scrambled music bundle (".ac3", the layout with the coded
// music) and its descriptor (".tp3") in the category's folder of the output.

// The output of a source folder: "Music-Bundled" beside it (an existing folder found
// without letter case).
std::string MusicPackingOutputFolder(const std::string& sourceFolder);

// Empties the output folder and packs every song of the tree into it, one progress step
// per MP3 file, then shows "Done" with the report. An MP3 file without its text file is
// skipped (recorded). Refused, touching nothing, when the source folder does not exist or
// the output is, or holds, the source folder.
BatchOutcome PackMusicSourceTree(const std::string& sourceFolder, const ProgressCallback& progress,
                                 BatchReport& report);

// One song packed by hand: a scrambled bundle in the plain layout (title, author, group,
// the MP3 bytes) beside the MP3 file, as its name with ".ac3". Refused without an MP3
// file; failures are shown as errors and recorded. True when the bundle was written.
struct SongFields {
    std::string title;
    std::string author;
    std::string group;
};
bool PackOneSong(const std::string& mp3Path, const SongFields& song, BatchReport& report);

// The author of a song: the first line of its text file without the line break, cut at
// kMaxAuthorBytes on a whole character.
inline constexpr std::size_t kMaxAuthorBytes = 999;
std::string AuthorLine(std::string_view text);

}  // namespace tarveny
