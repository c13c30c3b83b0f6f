#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "show/swf/swf_replacer.h"

namespace tarveny::test {

// Where the build put the generated content (see tests/content/CMakeLists.txt).
inline const std::string kContentDir = TARVENY_TEST_CONTENT_DIR;
inline const std::string kTemplateMoviesDir = TARVENY_TEST_TEMPLATE_MOVIES_DIR;

// The files below a folder whose extension is this one ("" for all), sorted.
std::vector<std::filesystem::path> FilesBelow(const std::string& folder, const std::string& extension);

// A movie of the library, named by where it comes from.
struct ContentMovie {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every movie of every component and clip bundle (Accessories, ClipArt) and of the voice
// records 373 and 375.
std::vector<ContentMovie> BundleMovies();
// The template movies, the bundles' movies (above) and the welcome movie.
std::vector<ContentMovie> EveryContentMovie();

// Scans a plain movie as the rewriter does, with the options given.
std::vector<SwfTagRecord> ScanMovie(std::vector<uint8_t> movie, const SwfScanOptions& options);

// The movie is a whole plain SWF: "FWS", its length field equal to its size, and tags that
// follow one another exactly up to the End tag, which is its last byte.
void ExpectWholeMovie(const std::vector<uint8_t>& movie);

// Every action list of the movie (DoAction tags, also inside sprites) is well formed: each
// action's payload lies inside its list, Push values fill their payload exactly, branches
// land on an action of their own list, function bodies lie inside the list, and the list
// ends with End.
void ExpectWellFormedActions(const std::vector<uint8_t>& movie);

// The independent check of a movie: whole and with well-formed actions (above); and when
// it carries sounds or pictures,
// ffprobe lists them (an MP3 stream for its sounds) and ffmpeg decodes them without an
// error. ffprobe cannot open a SWF without any audio or video: movies of shapes and
// scripts alone are checked by the tag walk. `scratch` is a file path the movie may be
// written to.
void ExpectMovieReadsClean(const std::vector<uint8_t>& movie, const std::string& scratch);

}  // namespace tarveny::test
