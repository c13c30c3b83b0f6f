/*
 * Builds the small movies and clip folders that the packing tests feed to the packers, and records
 * the prompts those runs raise. WriteTestClip returns the bytes it wrote, so a test can compare
 * them with the packed entry.
 */
#include "tests/authoring/packing/packing_fixtures.h"

#include <algorithm>

#include "authoring/swf/swf_movie.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny::test {

namespace fs = std::filesystem;

// The seed goes into the movie header, so different small seeds give different bytes and the same
// seed gives the same movie.
std::vector<uint8_t> TestMovie(int seed) {
    SwfMovie movie({6, 100 + seed, 80, 12.0});
    movie.ShowFrame();
    return movie.Finish();
}

TestClip WriteTestClip(const fs::path& folder, const std::string& name, bool withThumbnail,
                       const std::string& settings) {
    fs::create_directories(folder);
    TestClip clip;
    // Only the folder length is reduced by % 50: "Hat" in a path of 120 characters gives 3 + 20 =
    // 23. Names of equal length in one folder therefore share the same movie bytes.
    clip.movie = TestMovie(static_cast<int>(name.size() + folder.string().size() % 50));
    WriteTestFile(folder / (name + ".swf"), clip.movie);
    if (withThumbnail) {
        clip.thumbnail = MakeTestJpeg(80, 65);
        WriteTestFile(folder / (name + ".jpg"), clip.thumbnail);
    }
    // Empty settings write no .txt at all, which is not the same as an empty settings file.
    if (!settings.empty()) {
        WriteTestFile(folder / (name + ".txt"), settings);
    }
    return clip;
}

ScopedPrompts::ScopedPrompts()
    : recorder_(std::make_shared<RecordingPromptHandler>()), previous_(SetPromptHandler(recorder_)) {}

// Puts the former handler back, so prompts raised after the test no longer reach this recorder.
ScopedPrompts::~ScopedPrompts() { SetPromptHandler(previous_); }

FileTree ReadFileTree(const fs::path& folder) {
    FileTree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            tree.emplace_back(fs::relative(entry.path(), folder).string(), ReadTestFile(entry.path()));
        }
    }
    // Directory iteration has no fixed order; sorting lets two trees be compared directly.
    std::sort(tree.begin(), tree.end());
    return tree;
}

}  // namespace tarveny::test
