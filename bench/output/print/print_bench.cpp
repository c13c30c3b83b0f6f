// A show of 50 photo-like 600 × 450 photos printed at "Standard 4x6" into an A4 PDF at
// 300 dpi, each print beside a baseline doing the same picture work at the same places:
//   PrintsPlainPhotos      the print run without decorations (the slots' renderings);
//   DrawsPlainPhotos       baseline: each slot rendered, decoded and drawn into a PDF;
//   PrintsDecoratedPhotos  the print run with decorations (each photo's still, made anew);
//   DrawsPhotoStills       baseline: each photo's movie built, loaded, stepped and rendered
//                          once, the still drawn into a PDF as DrawsPlainPhotos draws.
// print_ratio.py checks the two ratios.
#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/file_operations.h"
#include "core/files/safe_file_writer.h"
#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "output/print/document_picture_source.h"
#include "output/print/pdf_print_target.h"
#include "output/print/print_run.h"
#include "output/video/photo_still.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

constexpr int kBenchPhotos = 50;

// The show, made once in a test environment of its own.
struct PrintBenchShow {
    PrintBenchShow() {
        test::InstallTemplate("Family/Sea", test::ThemeSpec(kBenchPhotos));
        document = QuintaloeDoc::CreatePrimary(false);
        document->CreateNew("Family", 3, false);
        document->LoadNewTemplate("Family/Sea");
        const std::vector<uint8_t> jpeg = test::MakeTestJpeg(600, 450);
        for (int photo = 0; photo < kBenchPhotos; ++photo) {
            const std::string path = (environment.DocumentsFolder() / ("photo" + std::to_string(photo) + ".jpg")).string();
            WriteFileSafely(path, jpeg);
            document->AddPhoto(path, false, 0);
        }
        cache = (environment.CacheFolder() / "print-bench").string();
        std::filesystem::create_directories(cache);
        pdf = (environment.DocumentsFolder() / "bench.pdf").string();
    }

    std::vector<PrintItem> Items(DocumentPictureSource& pictures, const PrintPage& paper) const {
        std::vector<PrintItem> items;
        for (int photo = 0; photo < kBenchPhotos; ++photo) {
            const PrintedSize size = pictures.SizeOf(photo);
            PrintItem item;
            item.photoWidth = size.width;
            item.photoHeight = size.height;
            item.photoIndex = photo;
            items.push_back(item);
        }
        LayoutPrintPages(kPrintStandard, paper, items);
        return items;
    }

    test::TestEnvironment environment;
    std::unique_ptr<QuintaloeDoc> document;
    std::string cache;
    std::string pdf;
};

PrintBenchShow& Show() {
    static PrintBenchShow show;
    return show;
}

void RunPrint(benchmark::State& state, bool decorations) {
    PrintBenchShow& show = Show();
    DocumentPictureSource pictures(*show.document, show.cache);
    pictures.SetDecorations(decorations);
    PdfPrintTarget target(show.pdf, QPageSize(QPageSize::A4));
    const std::vector<PrintItem> items = show.Items(pictures, target.Page());
    for (auto _ : state) {
        // The page empties the cache on its activation, not as part of a print.
        state.PauseTiming();
        EmptyFolder(show.cache);
        state.ResumeTiming();
        PrintRun run(pictures, nullptr);
        run.StartPrint(items, 1, target);
        while (!run.IsIdle()) {
            run.Step();
        }
        if (!run.GetError().empty()) {
            state.SkipWithError(run.GetError().c_str());
        }
    }
}

void PrintsPlainPhotos(benchmark::State& state) {
    RunPrint(state, false);
}

void PrintsDecoratedPhotos(benchmark::State& state) {
    RunPrint(state, true);
}

// Draws each item's picture (pictureOf(photo index)) into a fresh A4 PDF at 300 dpi, at the
// print's rectangles, turned as the print turns it.
void DrawIntoPdf(const std::string& pdf, const std::vector<PrintItem>& items,
                 const std::function<QImage(int32_t photo)>& pictureOf) {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(PdfPrintTarget::kDefaultResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int32_t page = 0;
    for (const PrintItem& item : items) {
        if (item.page != page) {
            writer.newPage();
            page = item.page;
        }
        const QImage image = pictureOf(item.photoIndex);
        const QRect box(item.x + item.imageX, item.y + item.imageY,
                        item.rotated != 0 ? item.imageHeight : item.imageWidth,
                        item.rotated != 0 ? item.imageWidth : item.imageHeight);
        painter.drawImage(box, item.rotated != 0 ? image.transformed(QTransform().rotate(-90)) : image);
    }
}

// The print's items laid out for the pictures with or without decorations.
std::vector<PrintItem> LaidOutItems(PrintBenchShow& show, bool decorations) {
    DocumentPictureSource pictures(*show.document, show.cache);
    pictures.SetDecorations(decorations);
    PdfPrintTarget paperOf(show.pdf, QPageSize(QPageSize::A4));
    return show.Items(pictures, paperOf.Page());
}

void DrawsPlainPhotos(benchmark::State& state) {
    PrintBenchShow& show = Show();
    const std::vector<PrintItem> items = LaidOutItems(show, false);
    for (auto _ : state) {
        DrawIntoPdf(show.pdf, items, [&](int32_t photo) {
            Picture picture;
            picture.LoadJpegFromMemory(show.document->GetPhotoSlot(photo)->RenderToNewJpeg(RenderArea::Crop, -1));
            return ImageOfPicture(picture);
        });
    }
}

// Each photo's still as TakePhotoStill makes it (its movie built, loaded, stepped to
// "printing" and drawn once), drawn into the PDF as the plain baseline draws its pictures.
void DrawsPhotoStills(benchmark::State& state) {
    PrintBenchShow& show = Show();
    const std::vector<PrintItem> items = LaidOutItems(show, true);
    for (auto _ : state) {
        DrawIntoPdf(show.pdf, items, [&](int32_t photo) {
            std::vector<uint8_t> movie;
            show.document->GetTemplate().ExportPhotoSWFToMem(movie, photo);
            SwfPlayer player;
            player.Load(std::move(movie));
            StepToPrintingFrame(player);
            MovieRenderer renderer;
            return renderer.RenderFrame(player, kPhotoStillWidth, kPhotoStillHeight);
        });
    }
}

BENCHMARK(PrintsPlainPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawsPlainPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintsDecoratedPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawsPhotoStills)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
