// Building a show's movie from a 50-slot template with 50 photo-like photos, every slot
// rendered afresh, beside the same per-slot pixel work done directly: decode the stored
// JPEG, resample it to the slot, encode it at the same quality. movie_build_ratio.py sets
// the two side by side. Two more runs split the build: the slots' rendering alone, and the
// build with nothing left to render (records and rewrite).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/picture/picture.h"
#include "media/picture/resampling.h"
#include "show/document/quintaloe_doc.h"
#include "show/swf/swf_replacer.h"
#include "show/template/photo_slot.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kSlots = 50;
constexpr int kSlotWidth = 640;
constexpr int kSlotHeight = 480;
constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 450;
constexpr int kPhotoQuality = 90;

std::vector<uint8_t> TemplateMovie() {
    SwfMovie movie({.version = 6, .widthPixels = 732, .heightPixels = 549});
    const std::vector<uint8_t> picture = test::MakeTestJpeg(kSlotWidth, kSlotHeight);
    for (int slot = 0; slot < kSlots; ++slot) {
        movie.Add(DefineBitsJpeg2(static_cast<uint16_t>(slot + 1), picture));
    }
    movie.ShowFrame();
    return movie.Finish();
}

// A show of 50 photos on the template, loaded, with a folder for the photo files.
class BenchShow {
public:
    BenchShow() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tarveny-movie-build-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        QuintaloeTemplate& target = document_.GetTemplate();
        std::vector<uint8_t> movie = TemplateMovie();
        SwfReplacer replacer;
        std::vector<SwfTagRecord> pictures;
        replacer.AttachMovie(movie);
        replacer.ScanTags(pictures, {.keepPictureBytes = true, .pictures = true});
        // Card type 0: the photo is fitted to the slot, enlarged where needed.
        document_.New(false, 0);
        target.SetMovieBytes(movie);
        for (const SwfTagRecord& record : pictures) {
            auto slot = std::make_unique<PhotoSlot>(&target);
            slot->SetTagPosition(record.tagPosition);
            slot->SetSlotSize(kSlotWidth, kSlotHeight);
            target.AddItem(std::move(slot));
        }
        for (int photo = 0; photo < kSlots; ++photo) {
            Picture picture;
            picture.SetPixels(test::DrawPhotoLikePicture(kPhotoWidth, kPhotoHeight,
                                                         static_cast<uint32_t>(photo + 1)),
                              kPhotoWidth, kPhotoHeight);
            const std::string path = (folder_ / ("photo" + std::to_string(photo) + ".jpg")).string();
            picture.SaveJpegFile(path, 95);
            document_.AddPhoto(path, false, 0);
            document_.GetPhotoSlot(photo)->LoadPhotoIfNeeded();
        }
    }
    ~BenchShow() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    QuintaloeDoc& Document() { return document_; }
    void MarkEverySlotChanged() {
        for (int slot = 0; slot < kSlots; ++slot) {
            document_.GetPhotoSlot(slot)->MarkChanged();
        }
    }

private:
    std::filesystem::path folder_;
    QuintaloeDoc document_;
};

BenchShow& Show() {
    static BenchShow show;
    return show;
}

MovieBuildOptions BuildAtIndex4() {
    MovieBuildOptions options;
    options.qualityIndex = 4;
    options.useDefaultQuality = false;
    return options;
}

void ShowMovieBuild(benchmark::State& state) {
    BenchShow& show = Show();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        show.MarkEverySlotChanged();
        benchmark::DoNotOptimize(show.Document().GetTemplate().ExportSWFToMem(out, BuildAtIndex4()));
    }
}
BENCHMARK(ShowMovieBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void PerSlotPixelWork(benchmark::State& state) {
    BenchShow& show = Show();
    std::vector<std::vector<uint8_t>> photos;
    for (int slot = 0; slot < kSlots; ++slot) {
        photos.push_back(show.Document().GetPhotoSlot(slot)->GetEditedPhotoBytes());
    }
    for (auto _ : state) {
        for (const std::vector<uint8_t>& jpeg : photos) {
            Picture picture;
            picture.LoadJpegFromMemory(jpeg);
            FitInto(picture, kSlotWidth, kSlotHeight, Enlarging::Allowed);
            benchmark::DoNotOptimize(picture.EncodeJpeg(kPhotoQuality));
        }
    }
}
BENCHMARK(PerSlotPixelWork)->Unit(benchmark::kMillisecond)->UseRealTime();

void SlotRendering(benchmark::State& state) {
    BenchShow& show = Show();
    for (auto _ : state) {
        show.MarkEverySlotChanged();
        for (int slot = 0; slot < kSlots; ++slot) {
            benchmark::DoNotOptimize(show.Document().GetPhotoSlot(slot)->RenderForMovie(
                RenderArea::Zoom, RenderEnlarge::Yes, PhotoSlot::kPhotoQualityIndex));
        }
    }
}
BENCHMARK(SlotRendering)->Unit(benchmark::kMillisecond)->UseRealTime();

void RecordsAndRewrite(benchmark::State& state) {
    BenchShow& show = Show();
    std::vector<uint8_t> out;
    MovieBuildOptions options;  // the photo quality: the kept renderings are used
    show.Document().GetTemplate().ExportSWFToMem(out, options);
    for (auto _ : state) {
        benchmark::DoNotOptimize(show.Document().GetTemplate().ExportSWFToMem(out, options));
    }
}
BENCHMARK(RecordsAndRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
