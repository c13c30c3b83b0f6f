/*
 * Runs a fixed picture-encoding workload for a caller to time; it measures nothing itself and
 * reports just whether the rounds succeeded.
 */
#include "output/video/frame_encoding_benchmark.h"

#include <cstdio>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "media/picture/canvas.h"
#include "media/picture/resampling.h"

namespace tarveny {
namespace {

constexpr int32_t kMovieWidth = 732;
constexpr int32_t kMovieHeight = 549;
constexpr int32_t kRounds = 5;
constexpr int32_t kJpegQuality = 80;

bool EncodeOneFrame(int32_t width, int32_t height, const std::string& path) {
    Picture picture;
    const Rgb black{0, 0, 0};
    const bool saved = picture.CreateBlank(kMovieWidth, kMovieHeight) &&
                       FitInto(picture, width, height, Enlarging::Allowed) &&
                       CenterOnCanvas(picture, width, height, black) &&
                       picture.SaveJpegFile(path, kJpegQuality);
    // Removed whether or not the save worked, so that a partly written file does not stay behind.
    std::remove(path.c_str());
    return saved;
}

}  // namespace

bool BenchmarkFrameEncoding(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        return false;
    }
    // One name serves all rounds, since each round deletes its file before the next begins.
    const std::string path = MakeUniqueFileName(GetScratchFolder() + "/temp.jpg");
    for (int32_t round = 0; round < kRounds; ++round) {
        if (!EncodeOneFrame(width, height, path)) {
            return false;
        }
    }
    return true;
}

}  // namespace tarveny
