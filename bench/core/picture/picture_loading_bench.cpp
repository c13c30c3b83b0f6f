// Loading a large photo into a small box, and the bicubic resizer beside Qt's smooth
// scaling. The photo is a 4000 x 3000 picture drawn at start-up (gradients, a fine texture
// and noise) and written as a JPEG of quality 90 into a temporary folder.
//   (a) LoadJpegScaled into 400 x 400 (libjpeg-turbo decodes at 1/8, then a resize to
//       400 x 300) beside a full decode and BicubicResizer to 400 x 300;
//   (b) BicubicResizer beside QImage::scaled(..., Qt::SmoothTransformation) on an RGB32
//       image (Qt's fastest form) for 12 MP to 1600 x 1200, 12 MP to 400 x 300 and
//       400 x 300 to 1600 x 1200.
// picture_loading_ratio.py runs them and checks (a) at least 3 times faster and (b) at
// most 4 times Qt's time. BicubicScratch measures the resizer's memory: the most bytes its
// scratch holds at once (operator new counted by tests/support/allocation_meter.cpp)
// beside the size of the result.
#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/files/file_bytes.h"
#include "core/files/safe_file_writer.h"
#include "core/picture/bicubic_resizer.h"
#include "core/picture/picture.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

struct PhotoFixture {
    std::filesystem::path folder;
    std::string jpegPath;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> small;
    std::vector<uint8_t> strip = test::DrawPhotoLikePicture(6000, 4);

    PhotoFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarveny-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        jpegPath = (folder / "photo.jpg").string();
        pixels = test::DrawPhotoLikePicture(kPhotoWidth, kPhotoHeight);
        if (!WriteFileSafely(jpegPath, JpegCodec::Encode(pixels, kPhotoWidth, kPhotoHeight, 90))) {
            std::abort();
        }
        small = BicubicResizer::ResizePixels(pixels, kPhotoWidth, kPhotoHeight, 400, 300);
    }
    ~PhotoFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const PhotoFixture& Photo() {
    static const PhotoFixture photo;
    return photo;
}

void LoadJpegScaledIntoBox(benchmark::State& state) {
    const std::string& path = Photo().jpegPath;
    for (auto _ : state) {
        Picture picture;
        picture.LoadJpegScaled(path, {.box = {400, 400}});
        if (picture.GetWidth() != 400 || picture.GetHeight() != 300) {
            state.SkipWithError("wrong size");
        }
        benchmark::DoNotOptimize(picture.GetPixels());
    }
}
BENCHMARK(LoadJpegScaledIntoBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void FullDecodeThenBicubic(benchmark::State& state) {
    const std::string& path = Photo().jpegPath;
    for (auto _ : state) {
        const auto file = ReadFileBytes(path);
        const auto image = JpegCodec::Decode(*file);
        const std::vector<uint8_t> resized = BicubicResizer::ResizePixels(
            image->frames.front(), image->width, image->height, 400, 300);
        benchmark::DoNotOptimize(resized.data());
    }
}
BENCHMARK(FullDecodeThenBicubic)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ResizeCase {
    const std::vector<uint8_t>& source;
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

ResizeCase CaseOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            return {Photo().pixels, kPhotoWidth, kPhotoHeight, 1600, 1200};
        case 1:
            return {Photo().pixels, kPhotoWidth, kPhotoHeight, 400, 300};
        default:
            return {Photo().small, 400, 300, 1600, 1200};
    }
}

std::string LabelOf(const ResizeCase& c) {
    return std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " to " +
           std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight);
}

void Bicubic(benchmark::State& state) {
    const ResizeCase c = CaseOf(state);
    const BicubicResizer resizer(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
    std::vector<uint8_t> target(static_cast<std::size_t>(c.targetWidth) * c.targetHeight * 3);
    for (auto _ : state) {
        resizer.Resize(c.source, target);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetLabel(LabelOf(c));
}
BENCHMARK(Bicubic)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 6000 x 4 to 6000 x 4000 stretches each row a thousandfold; the photo to 160 x 120 shrinks
// it 25 times each way.
ResizeCase ScratchCaseOf(const benchmark::State& state) {
    if (state.range(0) == 0) {
        return {Photo().strip, 6000, 4, 6000, 4000};
    }
    return {Photo().pixels, kPhotoWidth, kPhotoHeight, 160, 120};
}

void BicubicScratch(benchmark::State& state) {
    const ResizeCase c = ScratchCaseOf(state);
    const BicubicResizer resizer(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight);
    std::vector<uint8_t> target(static_cast<std::size_t>(c.targetWidth) * c.targetHeight * 3);
    std::size_t scratchBytes = 0;
    for (auto _ : state) {
        const test::AllocationMeter meter;
        resizer.Resize(c.source, target);
        benchmark::DoNotOptimize(target.data());
        scratchBytes = std::max(scratchBytes, meter.PeakBytes());
    }
    constexpr double kMegabyte = 1e6;
    state.counters["scratch_MB"] = static_cast<double>(scratchBytes) / kMegabyte;
    state.counters["result_MB"] = static_cast<double>(target.size()) / kMegabyte;
    state.SetLabel(LabelOf(c));
}
BENCHMARK(BicubicScratch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void QtSmooth(benchmark::State& state) {
    const ResizeCase c = CaseOf(state);
    QImage source(c.sourceWidth, c.sourceHeight, QImage::Format_RGB32);
    for (int y = 0; y < c.sourceHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
        const uint8_t* pixel = &c.source[static_cast<std::size_t>(y) * c.sourceWidth * 3];
        for (int x = 0; x < c.sourceWidth; ++x, pixel += 3) {
            line[x] = qRgb(pixel[0], pixel[1], pixel[2]);
        }
    }
    for (auto _ : state) {
        const QImage scaled = source.scaled(c.targetWidth, c.targetHeight, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    state.SetLabel(LabelOf(c));
}
BENCHMARK(QtSmooth)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
