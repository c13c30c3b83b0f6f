// The interface thread's responsiveness while the program works. A 10 ms heartbeat timer
// runs on the interface thread, as the window's painting and input would, while a page
// does its long work; each run reports the longest gap between two heartbeats
// (longest_gap_ms) besides its time:
//   AddAndSave      16 camera photos of 12 to 24 megapixels added to a show on the collect
//                   page (the chooser answered at once), then the show saved with its movie;
//   ApplyAllOilPainting  Oil Painting applied to the 16 photos on the photo-effects page.
// The photos are drawn by the tests' picture maker and written once, before timing; the
// pages run on Qt's offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "media/effects/photo_effect.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_picture_files.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/dialogs/busy_work.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/quintaloe_doc_access.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

constexpr int kUiBenchPhotos = 16;
constexpr int kUiBenchHeartbeatMs = 10;
// Camera sizes: 12, 16, 20 and 24 megapixels.
constexpr int kUiBenchSizes[][2] = {{4000, 3000}, {4608, 3456}, {5472, 3648}, {6000, 4000}};

QApplication& UiBenchApplication() {
    static int argc = 1;
    static char name[] = "bench_ui_responsiveness";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Never destroyed: at exit Qt's own statics are gone before a static application's
    // input devices would be.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// The test environment, with the 16 photo files written once.
struct UiBenchFiles {
    UiBenchFiles() {
        for (int index = 0; index < kUiBenchPhotos; ++index) {
            const auto& size = kUiBenchSizes[index % std::size(kUiBenchSizes)];
            const std::string path =
                (environment.DocumentsFolder() / ("DSC_" + std::to_string(1000 + index) + ".jpg")).string();
            Picture photo;
            photo.SetPixels(test::DrawPhotoLikePicture(size[0], size[1], static_cast<uint32_t>(index + 1)), size[0],
                            size[1]);
            photo.SaveJpegFile(path, 92);
            photos.push_back(path);
        }
        environment.Prompts().SetAnswer(PromptAnswer::Yes);
    }
    test::TestEnvironment environment;
    std::vector<std::string> photos;
};

UiBenchFiles& Files() {
    UiBenchApplication();
    static UiBenchFiles files;
    return files;
}

// A new show of 16 photo slots, open for editing as the program holds it.
class UiBenchShow {
public:
    UiBenchShow() {
        AppState::Reset();
        test::InstallTemplate("Family/Sea", test::ThemeSpec(kUiBenchPhotos));
        document_ = QuintaloeDoc::CreatePrimary(false);
        document_->CreateNew("Family", 3, false);
        document_->LoadNewTemplate("Family/Sea");
        access_ = std::make_unique<QuintaloeDocAccess>(*document_);
        SetShowDocument(access_.get());
        SetEditedShow(document_.get());
        SetMainWindowServices(&window_);
        host_.resize(1000, 700);
        host_.show();
    }
    ~UiBenchShow() {
        SetMainWindowServices(nullptr);
        SetEditedShow(nullptr);
        SetShowDocument(nullptr);
        access_.reset();
        document_.reset();
        AppState::Reset();
    }
    QuintaloeDoc& Document() { return *document_; }
    QWidget& Host() { return host_; }

private:
    std::unique_ptr<QuintaloeDoc> document_;
    std::unique_ptr<QuintaloeDocAccess> access_;
    test::RecordingMainWindowServices window_;
    QWidget host_;
};

// The heartbeat: the longest time between two of its ticks while it runs.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Beat(); });
    }
    void Start() {
        last_ = std::chrono::steady_clock::now();
        longest_ = {};
        timer_.start(kUiBenchHeartbeatMs);
    }
    double StopMilliseconds() {
        Beat();
        timer_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    void Beat() {
        const auto now = std::chrono::steady_clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::duration longest_{};
};

// Runs the events until no dialog's long work runs any more.
void RunUntilWorkEnded() {
    while (AnyBusyWorkRunning()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The longest gap between two heartbeats while the work and what it started on the
// dialogs' workers run.
double LongestGapDuring(const std::function<void()>& work) {
    Heartbeat heartbeat;
    heartbeat.Start();
    work();
    RunUntilWorkEnded();
    return heartbeat.StopMilliseconds();
}

template <class Page>
std::unique_ptr<Page> MakePage(QWidget& host) {
    auto page = std::make_unique<Page>(&host);
    page->Create(&host);
    page->setGeometry(0, 0, host.width(), host.height());
    page->Layout(0, 0, host.width(), host.height());
    page->show();
    return page;
}

// The photos added on the collect page and prepared on its worker.
void AddThePhotos(CCollectingPhotoTabDlg& page) {
    const std::vector<std::string>& photos = Files().photos;
    page.SetPhotoChooser([&photos](QWidget*, const std::string&, int32_t) { return std::optional(photos); });
    page.OnActivate();
    page.OnAddPhotos();
    RunUntilWorkEnded();
}

void AddAndSave(benchmark::State& state) {
    Files();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UiBenchShow show;
        const std::unique_ptr<CCollectingPhotoTabDlg> page = MakePage<CCollectingPhotoTabDlg>(show.Host());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const double gap = LongestGapDuring([&page] {
            AddThePhotos(*page);
            page->SaveChanges();
        });
        longest = std::max(longest, gap);
        state.PauseTiming();
        if (show.Document().IsModified() || show.Document().GetPhotoCount() != kUiBenchPhotos) {
            state.SkipWithError("the show was not saved with its photos");
        }
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest;
}

void ApplyAllOilPainting(benchmark::State& state) {
    Files();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UiBenchShow show;
        {
            const std::unique_ptr<CCollectingPhotoTabDlg> photos = MakePage<CCollectingPhotoTabDlg>(show.Host());
            AddThePhotos(*photos);
        }
        const std::unique_ptr<CPhotoEnhancementTabDlg> page = MakePage<CPhotoEnhancementTabDlg>(show.Host());
        page->SetMenuRunner([](QMenu& menu, QPoint) {
            for (const QAction* action : menu.actions()) {
                if (action->text() == QStringLiteral("Oil Painting")) {
                    return action->data().toInt();
                }
            }
            return 0;
        });
        page->OnActivate();
        page->OnChooseEffect();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        longest = std::max(longest, LongestGapDuring([&page] { page->OnApplyToAll(); }));
        state.PauseTiming();
        const PhotoSlot* first = show.Document().GetPhotoSlot(0);
        if (page->GetEffect().GetName() != "Oil Painting" || first == nullptr ||
            first->GetEditedPhotoBytes() == first->GetOriginalPhotoBytes()) {
            state.SkipWithError("Oil Painting was not applied");
        }
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longest;
}

BENCHMARK(AddAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ApplyAllOilPainting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tarveny
