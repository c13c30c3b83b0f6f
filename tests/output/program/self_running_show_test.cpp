/*
 * Checks how the output path of a self-running show is formed and how compression settings turn
 * into export options.
 */
#include "output/program/self_running_show.h"

#include <gtest/gtest.h>

#include "output/settings/compressed_export_options.h"

namespace tarveny {
namespace {

// Only the last extension of the file name is replaced, and a dot in a folder name, as in ann.d,
// is not taken for one.
TEST(SelfRunningShowPathTest, TheExtensionBecomesRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/Lake", "/home/ann/Lake.run"},
        {"/home/ann/Lake.exe", "/home/ann/Lake.run"},
        {"/home/ann/Lake.run", "/home/ann/Lake.run"},
        {"/home/ann/my.lake.show", "/home/ann/my.lake.run"},
        {"/home/ann.d/Lake", "/home/ann.d/Lake.run"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(SelfRunningPath(path), expected) << path;
    }
}

// With compressMusic off, quality 1 and 30 seconds give way to 5 and -1, while the photo quality
// still passes through. Turning it on lets both values through.
TEST(SelfRunningShowPathTest, UncompressedMusicIsLeftWholeWhateverTrimmingSays) {
    CompressionSettings values;
    values.compressMusic = false;
    values.trimMusic = true;
    values.trimSeconds = 30;
    values.musicQuality = 1;
    values.photoQuality = 3;
    MovieExportOptions options = CompressedExportOptions(values);
    EXPECT_EQ(options.musicQuality, 5);
    EXPECT_EQ(options.maxSeconds, -1);
    EXPECT_EQ(options.photoQuality, 3);
    EXPECT_TRUE(options.compress);
    values.compressMusic = true;
    options = CompressedExportOptions(values);
    EXPECT_EQ(options.musicQuality, 1);
    EXPECT_EQ(options.maxSeconds, 30);
}

}  // namespace
}  // namespace tarveny
