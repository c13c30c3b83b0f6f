#include "tests/content/content_check_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_records.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"

namespace tarveny::test {

namespace fs = std::filesystem;

std::vector<fs::path> FilesBelow(const std::string& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<SwfTagRecord> ScanMovie(std::vector<uint8_t> movie, const SwfScanOptions& options) {
    SwfReplacer replacer;
    EXPECT_TRUE(replacer.AttachMovie(movie));
    std::vector<SwfTagRecord> records;
    EXPECT_TRUE(replacer.ScanTags(records, options));
    return records;
}

void ExpectWholeMovie(const std::vector<uint8_t>& movie) {
    ASSERT_GT(movie.size(), 12u);
    EXPECT_EQ(std::string(movie.begin(), movie.begin() + 3), "FWS");
    SwfBitReader reader(movie, 4);
    EXPECT_EQ(reader.ReadU32(), movie.size());
    ReadRect(reader);
    reader.ReadU16();  // frame rate
    reader.ReadU16();  // frame count
    for (;;) {
        const SwfTagHeader header = ReadTagHeader(reader);
        ASSERT_FALSE(reader.PastEnd()) << "a tag header runs past the end";
        ASSERT_LE(header.length, reader.Remaining()) << "tag " << static_cast<int>(header.code) << " runs past the end";
        reader.Skip(header.length);
        if (header.code == SwfTagCode::End) {
            break;
        }
    }
    EXPECT_TRUE(reader.AtEnd()) << "bytes follow the End tag";
}

void ExpectMovieReadsClean(const std::vector<uint8_t>& movie, const std::string& scratch) {
    ExpectWholeMovie(movie);
    SwfScanOptions options;
    options.pictures = true;
    options.sounds = true;
    options.keepPictureBytes = true;
    const std::vector<SwfTagRecord> records = ScanMovie(movie, options);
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
