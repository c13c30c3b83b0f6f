// Speed of the heaviest photo effects on a 4000 × 3000 photo-like picture (the tests'
// picture maker), each on one thread (/1) and on all the pool's threads (/0).
//
// When TARVENY_BENCH_EFFECTS_DIR names a folder, the photo is also written there as
// "photo.ppm", so that effects_ratio.py can time ImageMagick on the same pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "media/effects/catalogue_effects.h"
#include "media/picture/color_effects.h"
#include "media/picture/transforms.h"
#include "media/picture/warps.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const std::vector<uint8_t>& Photo() {
    static const std::vector<uint8_t> photo = [] {
        std::vector<uint8_t> pixels = test::DrawPhotoLikePicture(kWidth, kHeight);
        if (const char* folder = std::getenv("TARVENY_BENCH_EFFECTS_DIR")) {
            const std::string path = std::string(folder) + "/photo.ppm";
            if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
                std::fprintf(file, "P6\n%d %d\n255\n", kWidth, kHeight);
                std::fwrite(pixels.data(), 1, pixels.size(), file);
                std::fclose(file);
            }
        }
        return pixels;
    }();
    return photo;
}

// Times the operation on a fresh copy of the photo each iteration, the copy not counted.
void RunEffect(benchmark::State& state, const std::function<bool(Picture&)>& operation) {
    ParallelRows::SetThreadCount(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Picture picture;
        picture.SetPixels(Photo(), kWidth, kHeight);
        state.ResumeTiming();
        if (!operation(picture)) {
            state.SkipWithError("the effect failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    ParallelRows::SetThreadCount(0);
}

void RegisterCatalogueEffect(int32_t id) {
    const std::string name = CreatePhotoEffect(id)->GetName();
    std::string plain;
    for (const char c : name) {
        if (c != ' ') {
            plain += c;
        }
    }
    benchmark::RegisterBenchmark(plain.c_str(), [id](benchmark::State& state) {
        RunEffect(state, [id](Picture& picture) { return CreatePhotoEffect(id)->Apply(picture, 0, {}); });
    })->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void RegisterOperation(const char* name, std::function<bool(Picture&)> operation) {
    benchmark::RegisterBenchmark(name, [operation](benchmark::State& state) { RunEffect(state, operation); })
        ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

const bool registered = [] {
    // Blur, Sharpen, Old Film, Noise, Stone Engraved, Crystalize, Dip In Water, Dithered,
    // Fish Eye, Frosted Glass, Ghost, Oil Painting, Rain Drops, Ripple, Silhouette,
    // Twister, Wavy, Cylinder and Mozaik.
    for (const int32_t id : {3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 2}) {
        RegisterCatalogueEffect(id);
    }
    RegisterOperation("NormalizeLightness", [](Picture& p) { return NormalizeLightness(p); });
    RegisterOperation("AffineTransform", [](Picture& p) {
        return AffineTransform(p, kWidth / 2, kHeight / 2, 0, 0, 20, 20, 1, 1, {}, 0, 0);
    });
    RegisterOperation("TrapezoidHorizontal", [](Picture& p) {
        return TrapezoidHorizontal(p, kWidth, kWidth / 2, kWidth / 2, kWidth / 2);
    });
    RegisterOperation("TrapezoidVertical", [](Picture& p) {
        return TrapezoidVertical(p, kHeight, kHeight / 2, kHeight / 2, kHeight / 2);
    });
    RegisterOperation("Skew", [](Picture& p) { return Skew(p, 400, 300); });
    RegisterOperation("TransformBlur", [](Picture& p) {
        return TransformBlur(p, kWidth / 2, kHeight / 2, 0, 0, 5, 5, 1, 1, 8, {});
    });
    return true;
}();

}  // namespace
}  // namespace tarveny
