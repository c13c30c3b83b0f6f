/*
 * Checks that BenchmarkFrameEncoding succeeds, cleans up after itself, refuses a zero width and
 * spares a file in the scratch folder that it did not create.
 */
#include "output/video/frame_encoding_benchmark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files/program_folders.h"

namespace tarveny {
namespace {

TEST(FrameEncodingBenchmarkTest, EncodesAndLeavesNothingInTheScratchFolder) {
    const std::filesystem::path scratch = GetScratchFolder();
    const std::filesystem::path someoneElses = scratch / "temp.jpg";
    std::filesystem::create_directories(scratch);
    { std::ofstream(someoneElses) << "kept"; }
    EXPECT_TRUE(BenchmarkFrameEncoding(352, 288));
    EXPECT_TRUE(std::filesystem::exists(someoneElses)) << "a file of that name is not touched";
    // The test's own file goes first; whatever remains would be left from the benchmark.
    std::filesystem::remove(someoneElses);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
    EXPECT_FALSE(BenchmarkFrameEncoding(0, 288));
}

}  // namespace
}  // namespace tarveny
