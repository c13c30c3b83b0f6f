// The photo chooser's list of 500 camera photos (4000 × 3000 JPEGs) scrolled from top to
// bottom at the pace of a hand on the wheel, while a 10 ms heartbeat timer on the interface
// thread records the longest time between two of its ticks: the longest the interface
// stood still. The photos' thumbnails are read by the loader on its threads meanwhile, with
// an empty desktop thumbnail cache (the first visit of the folder, the worst case).
//
// Counters: longest_stall_ms (target at most 50 on a quiet machine), loaded_at_bottom (the
// share of the last screen's thumbnails shown when the scrolling ends) and
// seconds_to_last_screen (until the last screen's thumbnails are all shown).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/picture/picture.h"
#include "tests/support/test_picture_files.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/thumb_load_queue.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

constexpr int kListPhotos = 500;
constexpr int kDistinctPhotos = 5;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
// A wheel notch every 50 ms, and a 10 ms heartbeat.
constexpr int kNotchMilliseconds = 50;
constexpr int kHeartbeatMilliseconds = 10;

QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "bench_list_scroll";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

// 500 photo files: five photo-like JPEGs, each under 100 names (hard links, so that every
// file is read on its own and the disk holds five).
class BenchPhotoFolder {
public:
    BenchPhotoFolder()
        : folder_(std::filesystem::temp_directory_path() / ("tarveny-list-scroll-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_ / "photos");
        std::filesystem::create_directories(folder_ / "cache");
        for (int index = 0; index < kDistinctPhotos; ++index) {
            Picture photo;
            photo.SetPixels(test::DrawPhotoLikePicture(kPhotoWidth, kPhotoHeight, static_cast<uint32_t>(index + 1)),
                            kPhotoWidth, kPhotoHeight);
            photo.SaveJpegFile(Original(index), 90);
        }
        for (int index = 0; index < kListPhotos; ++index) {
            std::filesystem::create_hard_link(Original(index % kDistinctPhotos), PhotoPath(index));
        }
    }
    ~BenchPhotoFolder() { std::filesystem::remove_all(folder_); }
    std::string PhotoPath(int index) const {
        return (folder_ / "photos" / ("IMG_" + std::to_string(1000 + index) + ".jpg")).string();
    }
    // A fresh, empty desktop thumbnail cache.
    void EmptyCache() const {
        std::filesystem::remove_all(folder_ / "cache");
        std::filesystem::create_directories(folder_ / "cache");
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((folder_ / "cache").string()));
    }

private:
    std::string Original(int index) const { return (folder_ / ("original" + std::to_string(index) + ".jpg")).string(); }

    std::filesystem::path folder_;
};

// The share of the rows on screen whose thumbnails are shown.
double LoadedShare(const CPhotoBrowseList& list) {
    const auto [first, last] = list.VisibleRows();
    int loaded = 0;
    for (int index = first; index <= last; ++index) {
        loaded += list.GetItem(index)->IsLoaded() ? 1 : 0;
    }
    return last >= first ? static_cast<double>(loaded) / (last - first + 1) : 0.0;
}

void ScrollPhotoBrowseList(benchmark::State& state) {
    BenchApplication();
    static const BenchPhotoFolder photos;
    double longestStall = 0;
    double loadedAtBottom = 0;
    double secondsToLastScreen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        photos.EmptyCache();
        CAppDialog page(kDialogBuiltInCode, nullptr);
        page.resize(720, 500);
        auto* list = new CPhotoBrowseList(&page, 100, &page);
        list->setGeometry(10, 10, 700, 480);
        {
            ThumbListUpdate update(*list);
            for (int index = 0; index < kListPhotos; ++index) {
                list->AddPhoto(photos.PhotoPath(index));
            }
        }
        page.show();
        QApplication::processEvents();
        state.ResumeTiming();

        list->StartTimer();
        QElapsedTimer clock;
        clock.start();
        qint64 lastBeat = 0;
        qint64 longest = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - lastBeat);
            lastBeat = now;
        });
        heartbeat.start(kHeartbeatMilliseconds);
        int32_t range = 0;
        int32_t client = 0;
        int32_t position = 0;
        list->GetVScrollInfo(&range, &client, &position);
        QWidget* viewport = list->viewport();
        const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
        while (list->GetVScrollPos() < range - client) {
            const int32_t before = list->GetVScrollPos();
            QWheelEvent notchDown(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &notchDown);
            if (list->GetVScrollPos() == before) {
                break;
            }
            QElapsedTimer notch;
            notch.start();
            while (notch.elapsed() < kNotchMilliseconds) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
        }
        loadedAtBottom = LoadedShare(*list);
        while (LoadedShare(*list) < 1.0 && clock.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        secondsToLastScreen = clock.elapsed() / 1000.0;
        heartbeat.stop();
        longestStall = static_cast<double>(longest);

        state.PauseTiming();
        delete list;
        ThumbnailPool().waitForDone(60000);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["loaded_at_bottom"] = loadedAtBottom;
    state.counters["seconds_to_last_screen"] = secondsToLastScreen;
}

BENCHMARK(ScrollPhotoBrowseList)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace tarveny
