// The photo-effects page's work on a 50-photo show of 600 × 450 photo-like photos, loaded
// before timing. Apply all: ApplyEffectToSlot over the 50 photos beside the same work done
// directly (decode, effect, EncodeJpeg at quality 90). Preview: RenderEffectPreview of
// each effect beside decoding the same bytes. photo_pages_ratio.py sets them side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "editing/photo_effect_rendering.h"
#include "media/effects/catalogue_effects.h"
#include "media/effects/photo_effect.h"
#include "show/template/photo_slot.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kPhotos = 50;
constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 450;
// Oil Painting, Crystalize, Blur and Negative.
constexpr int kApplyAllEffects[] = {18, 10, 3, 17};

bool IgnoreBenchProgress(double /*fraction*/, const std::string& /*text*/) {
    return true;
}

// 50 slots with their photos loaded, as a show holds them after its photos were added.
class BenchPhotos {
public:
    BenchPhotos() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("tarveny-photo-pages-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        for (int index = 0; index < kPhotos; ++index) {
            Picture picture;
            picture.SetPixels(test::DrawPhotoLikePicture(kPhotoWidth, kPhotoHeight, static_cast<uint32_t>(index + 1)),
                              kPhotoWidth, kPhotoHeight);
            const std::string path = (folder / ("photo" + std::to_string(index) + ".jpg")).string();
            picture.SaveJpegFile(path, 95);
            auto& slot = slots_.emplace_back(std::make_unique<PhotoSlot>(nullptr));
            slot->LoadPhotoFileNow(path);
            loaded_.push_back(slot->GetEditedPhotoBytes());
        }
        std::filesystem::remove_all(folder);
    }
    PhotoSlot& Slot(int index) { return *slots_[static_cast<size_t>(index)]; }
    const std::vector<uint8_t>& Loaded(int index) const { return loaded_[static_cast<size_t>(index)]; }
    // Every photo back to its loaded state, so that each run works on the same pixels.
    void Restore() {
        for (int index = 0; index < kPhotos; ++index) {
            Slot(index).SetEditedPhotoBytes(Loaded(index));
        }
    }

private:
    std::vector<std::unique_ptr<PhotoSlot>> slots_;
    std::vector<std::vector<uint8_t>> loaded_;
};

BenchPhotos& Photos() {
    static BenchPhotos photos;
    return photos;
}

void ApplyAll(benchmark::State& state) {
    std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(static_cast<int32_t>(state.range(0)));
    BenchPhotos& photos = Photos();
    for (auto _ : state) {
        state.PauseTiming();
        photos.Restore();
        state.ResumeTiming();
        for (int index = 0; index < kPhotos; ++index) {
            benchmark::DoNotOptimize(ApplyEffectToSlot(photos.Slot(index), *effect, IgnoreBenchProgress));
        }
    }
    state.SetLabel(effect->GetName());
}

void ApplyAllBaseline(benchmark::State& state) {
    std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(static_cast<int32_t>(state.range(0)));
    BenchPhotos& photos = Photos();
    for (auto _ : state) {
        for (int index = 0; index < kPhotos; ++index) {
            Picture picture;
            picture.LoadJpegFromMemory(photos.Loaded(index));
            picture.SetOutsideColor(0xFFFFFF);
            picture.SetFillColor(0xFFFFFF);
            effect->Apply(picture, 0, IgnoreBenchProgress);
            benchmark::DoNotOptimize(picture.EncodeJpeg(90));
        }
    }
    state.SetLabel(effect->GetName());
}

void Preview(benchmark::State& state) {
    std::unique_ptr<PhotoEffect> effect = CreatePhotoEffect(static_cast<int32_t>(state.range(0)));
    PhotoSlot& slot = Photos().Slot(0);
    for (auto _ : state) {
        Picture preview;
        benchmark::DoNotOptimize(RenderEffectPreview(slot, *effect, preview));
    }
    state.SetLabel(effect->GetName());
}

void PreviewBaseline(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Photos().Loaded(0);
    for (auto _ : state) {
        Picture picture;
        benchmark::DoNotOptimize(picture.LoadJpegFromMemory(bytes));
    }
}

void ApplyAllEffects(benchmark::internal::Benchmark* bench) {
    for (int id : kApplyAllEffects) {
        bench->Arg(id);
    }
}

BENCHMARK(ApplyAll)->Apply(ApplyAllEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ApplyAllBaseline)->Apply(ApplyAllEffects)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Preview)->DenseRange(2, 24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PreviewBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
