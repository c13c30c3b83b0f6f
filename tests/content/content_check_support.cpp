/*
 * Gathers the generated movies from folders, clip bundles and bundle resources, each with a name
 * for failure messages, and checks the structure of a single movie. The full check walks the tags,
 * then the action lists inside them, then scans for sounds and pictures, and hands the movie to
 * outside tools when the scan finds some. Those tools need a file, so the movie is written to the
 * scratch path first. A fatal assertion leaves just the helper it stands in, so the caller's later
 * steps still run.
 */
#include "tests/content/content_check_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_records.h"
#include "platform/bundle_resources.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"

namespace tarveny::test {

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const std::string& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The extension is compared with its dot and its case. A folder that does not exist makes
        // the iterator throw.
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting gives callers the same sequence on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ContentMovie> BundleMovies() {
    std::vector<ContentMovie> movies;
    for (const char* folder : {"Accessories", "ClipArt"}) {
        for (const fs::path& path : FilesBelow(kContentDir + "/" + folder, ".kvc")) {
            std::string error;
            std::optional<ClipBundle> bundle = ClipBundle::Load(path.string(), &error);
            EXPECT_TRUE(bundle.has_value()) << path << ": " << error;
            // A bundle that failed to load counts as an empty list, so the remaining files are
            // still read. The conditional yields a copy of the entries, so moving a movie out
            // leaves the bundle itself untouched.
            for (ClipEntry& entry : bundle ? bundle->entries : std::vector<ClipEntry>{}) {
                movies.push_back({fs::relative(path, kContentDir).string(), std::move(entry.movie)});
            }
        }
    }
    for (const int id : {373, 375}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ReadBundleResource(id, bytes)) << id;
        Archive archive = Archive::ForLoading(std::move(bytes));
        for (ClipEntry& entry : ClipBundle::Read(archive).entries) {
            movies.push_back({"BUNDLE " + std::to_string(id), std::move(entry.movie)});
        }
    }
    return movies;
}

std::vector<ContentMovie> EveryContentMovie() {
    std::vector<ContentMovie> movies;
    for (const fs::path& path : FilesBelow(kTemplateMoviesDir, ".swf")) {
        // The name is the path below the folder, such as "Elegant/Flip_Album.swf".
        movies.push_back({fs::relative(path, kTemplateMoviesDir).string(), ReadTestFile(path)});
    }
    std::vector<ContentMovie> bundles = BundleMovies();
    std::move(bundles.begin(), bundles.end(), std::back_inserter(movies));
    movies.push_back({"CDTools/startup.swf", ReadTestFile(kContentDir + "/CDTools/startup.swf")});
    return movies;
}

// The movie is taken by value, so the caller's bytes stay as they are whatever the replacer does
// with its buffer.
std::vector<SwfTagRecord> ScanMovie(std::vector<uint8_t> movie, const SwfScanOptions& options) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, options));
    return records;
}

void ExpectWholeMovie(const std::vector<uint8_t>& movie) {
    // Fatal, because the signature and header reads below need these bytes to be there.
    ASSERT_GT(movie.size(), 12u);
    EXPECT_EQ(std::string(movie.begin(), movie.begin() + 3), "FWS");
    // Offset 4 is the length field, after the three signature bytes and the version byte.
    SwfBitReader reader(movie, 4);
    EXPECT_EQ(reader.ReadU32(), movie.size());
    ReadRect(reader);
    reader.ReadU16();  // frame rate
    reader.ReadU16();  // frame count
    for (;;) {
        const SwfTagHeader header = ReadTagHeader(reader);
        // Checked before the length is used: a header cut off by the end has no meaningful length.
        // Each round consumes a header, so the loop ends at End or at a failed assertion.
        ASSERT_FALSE(reader.PastEnd()) << "a tag header runs past the end";
        ASSERT_LE(header.length, reader.Remaining()) << "tag " << static_cast<int>(header.code) << " runs past the end";
        reader.Skip(header.length);
        if (header.code == SwfTagCode::End) {
            break;
        }
    }
    EXPECT_TRUE(reader.AtEnd()) << "bytes follow the End tag";
}

namespace {

constexpr uint8_t kActionPush = 0x96;
constexpr uint8_t kActionJump = 0x99;
constexpr uint8_t kActionIf = 0x9D;
constexpr uint8_t kActionDefineFunction = 0x9B;

// Low byte first: 0x34 0x12 gives 0x1234. The caller makes sure that at + 1 is inside the span.
uint16_t U16At(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The bytes each Push value type takes after its type byte; strings run to their zero.
bool PushFillsItsPayload(std::span<const uint8_t> payload) {
    std::size_t at = 0;
    while (at < payload.size()) {
        const uint8_t type = payload[at++];
        switch (type) {
            // The step past the zero is taken even if no zero was found. The payload 00 41 42 then
            // ends at 4 instead of 3, and the comparison after the loop fails.
            case 0:
                while (at < payload.size() && payload[at] != 0) {
                    ++at;
                }
                ++at;
                break;
            // Fixed sizes are added without a bounds check; a value cut short carries the position
            // beyond the payload, which the final comparison rejects.
            case 1: case 7: at += 4; break;
            case 6: at += 8; break;
            case 4: case 5: case 8: at += 1; break;
            case 9: at += 2; break;
            case 2: case 3: break;
            default: return false;
        }
    }
    return at == payload.size();
}

// Checks one list of actions (a function body has no End of its own).
void ExpectWellFormedList(std::span<const uint8_t> list, bool endsWithEnd) {
    std::vector<std::size_t> starts;
    // Targets are collected and checked after the walk, since a forward branch points at an action
    // not yet seen.
    std::vector<std::size_t> targets;
    std::size_t at = 0;
    while (at < list.size()) {
        starts.push_back(at);
        const uint8_t code = list[at];
        if (code == 0) {
            EXPECT_TRUE(endsWithEnd && at + 1 == list.size()) << "End inside an action list";
            ++at;
            continue;
        }
        // Codes below 0x80 are a single byte; the others have a two-byte length and a payload
        // after the code.
        if (code < 0x80) {
            ++at;
            continue;
        }
        ASSERT_LE(at + 3, list.size()) << "an action's length runs out of its list";
        const std::size_t length = U16At(list, at + 1);
        const std::size_t next = at + 3 + length;
        ASSERT_LE(next, list.size()) << "action " << static_cast<int>(code) << " runs out of its list";
        const std::span<const uint8_t> payload = list.subspan(at + 3, length);
        if (code == kActionPush) {
            EXPECT_TRUE(PushFillsItsPayload(payload)) << "a Push payload at " << at;
        }
        if (code == kActionIf || code == kActionJump) {
            ASSERT_EQ(length, 2u);
            // The offset is signed and counts from the action after the branch: an If at 10 has
            // its next action at 15, so -5 leads back to 10. An offset reaching before the list
            // wraps to a huge number, which is not among the starts.
            targets.push_back(next + static_cast<int16_t>(U16At(list, at + 3)));
        }
        at = next;
        if (code == kActionDefineFunction) {
            // The body size is the last field of the payload, and the body itself follows the
            // action, outside its length.
            const std::size_t bodySize = U16At(list, next - 2);
            ASSERT_LE(at + bodySize, list.size()) << "a function body runs out of its list";
            // The body is checked as a list with its own offsets from 0. Its actions do not enter
            // this list's starts, so a branch from outside into the body fails, as does one that
            // leaves it.
            ExpectWellFormedList(list.subspan(at, bodySize), false);
            at += bodySize;
        }
    }
    // The end of the list is a valid target too: in a 20-byte function body a branch to 20 simply
    // leaves the function.
    starts.push_back(list.size());
    for (const std::size_t target : targets) {
        EXPECT_TRUE(std::find(starts.begin(), starts.end(), target) != starts.end()) << "a branch to " << target;
    }
    if (endsWithEnd) {
        EXPECT_FALSE(list.empty() || list.back() != 0) << "an action list without End";
    }
}

// Walks the tags from the reader's position up to End, into sprites too.
void ExpectWellFormedTags(SwfBitReader& reader) {
    for (;;) {
        const SwfTagHeader header = ReadTagHeader(reader);
        ASSERT_FALSE(reader.PastEnd());
        ASSERT_LE(header.length, reader.Remaining());
        const std::span<const uint8_t> body = reader.ReadBytes(header.length);
        if (header.code == SwfTagCode::DoAction) {
            ExpectWellFormedList(body, true);
        } else if (header.code == SwfTagCode::DefineSprite) {
            // The sprite gets a reader over its own body, so its tags must reach their own End
            // within that tag.
            SwfBitReader sprite(body, 4);  // after the sprite's id and frame count
            ExpectWellFormedTags(sprite);
        }
        if (header.code == SwfTagCode::End) {
            return;
        }
    }
}

}  // namespace

void ExpectWellFormedActions(const std::vector<uint8_t>& movie) {
    // Starts after signature, version and length; the rectangle, frame rate and frame count are
    // read only to reach the first tag.
    SwfBitReader reader(movie, 8);
    ReadRect(reader);
    reader.ReadU16();
    reader.ReadU16();
    ExpectWellFormedTags(reader);
}

void ExpectMovieReadsClean(const std::vector<uint8_t>& movie, const std::string& scratch) {
    ExpectWholeMovie(movie);
    ExpectWellFormedActions(movie);
    SwfScanOptions options;
    options.pictures = true;
    options.sounds = true;
    options.keepPictureBytes = true;
    const std::vector<SwfTagRecord> records = ScanMovie(movie, options);
    // Noted from the scan, so that an MP3 stream is demanded only of movies in which a sound was
    // found.
    const bool sounds = std::any_of(records.begin(), records.end(),
                                    [](const SwfTagRecord& r) { return r.type == SwfRecordType::Sound; });
    if (records.empty()) {
        return;
    }
    WriteTestFile(scratch, movie);
    const std::vector<StreamFields> streams = ProbeStreams(scratch);
    EXPECT_FALSE(streams.empty());
    if (sounds) {
        EXPECT_TRUE(HasStream(streams, {{"codec_name", "mp3"}}));
    }
    EXPECT_EQ(DecodingErrors(scratch), "");
}

}  // namespace tarveny::test
