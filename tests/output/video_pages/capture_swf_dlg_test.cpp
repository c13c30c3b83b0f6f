/*
 * Runs the capture page on small generated movies and checks what a user would notice: progress,
 * preview, messages, the page shown afterwards and the files left on disk. The fixture builds the
 * page inside a main window, points its settings at a temporary folder and records the calls made
 * to the main window. A job test stages a movie first, then activates the page, which starts the
 * job, and pumps events until a condition holds. Further tests cover saved settings, the layout
 * and the placement of the preview without running a job.
 */
#include "output/video_pages/capture_swf_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "authoring/swf/swf_control_tags.h"
#include "output/video/fourcc.h"
#include "output/video/staged_show_source.h"
#include "output/video_pages/video_preview_view.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/fake_programs.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/progress_bar.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The movies and the AVI settings share this size, so a frame needs no scaling on its way into the
// video.
constexpr int32_t kCaptureStageWidth = 160;
constexpr int32_t kCaptureStageHeight = 120;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::milliseconds kCaptureWaitLimit = std::chrono::minutes(10);
#else
constexpr std::chrono::milliseconds kCaptureWaitLimit = std::chrono::seconds(60);
#endif
constexpr std::chrono::milliseconds kCaptureWaitTick{10};
// Compared with the whole prompt text, so the line break and the punctuation count.
constexpr const char* kCaptureAviDone = "Your AVI is successfully created.\nDo you want to open the folder now?";

// A movie whose every frame fills the stage with the colour shadeOf gives that frame.
template <typename ShadeOf>
std::vector<uint8_t> MovieOfShades(int32_t frameCount, ShadeOf shadeOf) {
    std::vector<test::FrameTags> frames;
    for (int32_t i = 0; i < frameCount; ++i) {
        // Each frame defines a character of its own, numbered from 1. The id has 16 bits, which is
        // ample for the longest movie here, 3000 frames.
        const auto id = static_cast<uint16_t>(i + 1);
        SwfPlaceObject place;
        place.depth = 1;
        // Frame 0 places its rectangle on the empty depth 1. Later frames set move together with a
        // new character id, which in SWF replaces what is at that depth, so the rectangles do not
        // pile up.
        place.move = i > 0;
        place.characterId = id;
        place.matrix = SwfMatrix{};
        frames.push_back({test::SolidRectangle(id, test::PixelRect(0, 0, kCaptureStageWidth, kCaptureStageHeight),
                                               shadeOf(i)),
                          PlaceObject2(place)});
    }
    return test::MovieOfFrames(frames, SwfMovieSettings{.version = 6,
                                                        .widthPixels = kCaptureStageWidth,
                                                        .heightPixels = kCaptureStageHeight,
                                                        .framesPerSecond = 15});
}

// Every frame another shade of grey.
std::vector<uint8_t> ChangingMovie(int32_t frameCount) {
    return MovieOfShades(frameCount, [](int32_t i) {
        // The grey starts again at black after frame 255, so neighbouring frames still differ
        // across the wrap.
        const auto shade = static_cast<uint8_t>(i % 256);
        return SwfRgba{shade, shade, shade, 255};
    });
}

// Every frame one colour, each frame a little darker.
std::vector<uint8_t> ColouredMovie(int32_t frameCount, SwfRgba colour) {
    return MovieOfShades(frameCount, [colour](int32_t i) {
        // The step runs from 0 to 7 and then starts again. Each channel of the colour must be at
        // least 7, or the subtraction wraps to a bright value; a red of 230 ranges from 230 down
        // to 223.
        const auto step = static_cast<uint8_t>(i % 8);
        return SwfRgba{static_cast<uint8_t>(colour.red - step), static_cast<uint8_t>(colour.green - step),
                       static_cast<uint8_t>(colour.blue - step), 255};
    });
}

class CaptureSWFDlgTest : public test::EnvironmentTest {
protected:
    CaptureSWFDlgTest() {
        mainWindow_.setGeometry(40, 30, 900, 640);
        // The main window is the Qt parent and deletes the page, so the fixture does not. window_
        // is declared before mainWindow_ and is therefore destroyed after it, so it outlives the
        // page.
        page_ = new CCaptureSWFDlg(&mainWindow_);
        page_->EnsureInitialized();
        page_->setGeometry(0, 0, 900, 640);
        page_->Layout(0, 0, 900, 640);
        page_->SetShowSource(std::make_unique<NullStagedShowSource>());
        AviSettings settings;
        // Starts from the page's current settings and overrides just what the tests rely on,
        // leaving the other fields as they were.
        page_->GetAviSettings(settings);
        settings.OutputPath = Output("movie.avi");
        settings.VideoType = AviSettings::kAvi;
        settings.AnimType = AviSettings::kFullAnimation;
        settings.CompCodec = kFourccUncompressed;
        settings.Width = kCaptureStageWidth;
        settings.Height = kCaptureStageHeight;
        settings.Fps = 15;
        page_->SetAviSettings(settings);
        SetMainWindowServices(&window_);
    }
    // window_ dies with the fixture, so the global pointer to it is cleared first.
    ~CaptureSWFDlgTest() override { SetMainWindowServices(nullptr); }

    std::string Output(const std::string& name) const { return (environment_.DocumentsFolder() / name).string(); }

    // The count is used twice: as the length of the movie and as the frame estimate given to the
    // job.
    void StageShow(int32_t frames) { StageMovie(ChangingMovie(frames), frames); }
    void StageMovie(const std::vector<uint8_t>& movie, int32_t frames) {
        AviSettings settings;
        page_->GetAviSettings(settings);
        // The scratch folder sits beside the output file and holds the movie and its companion
        // under the show's index, 0. Several tests check afterwards that the job has removed this
        // folder.
        const fs::path scratch = fs::path(settings.OutputPath).parent_path() / "scratch-qxx";
        fs::create_directories(scratch);
        test::WriteTestFile(scratch / "0.swf", movie);
        test::WriteTestFile(scratch / "0.qvm", "show");
        const int32_t seconds[] = {5};
        page_->SetCaptureJob(15, 0.1f, std::to_string(frames), 1, seconds);
    }

    // Takes the job's posts on the page's thread as they come until the condition holds.
    // The tick wakes the wait for what posts nothing (a file a program writes); the bound
    // only ends a wait that hangs, and a sanitized build runs the job many times slower.
    bool RunUntil(const std::function<bool()>& condition) {
        QTimer limit;
        // A repeating timer would stay active after it fired, and the isActive check below would
        // then never end the wait.
        limit.setSingleShot(true);
        limit.start(kCaptureWaitLimit);
        QTimer tick;
        tick.start(kCaptureWaitTick);
        // The condition is tested before the limit, so one that already holds succeeds without
        // handling any event. It is called again after each batch of events, which lets callers
        // also use it to sample the page while the job runs.
        while (!condition()) {
            if (!limit.isActive()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    bool ReturnedToTheCdPage() const {
        // Only the last recorded call counts. The empty check comes first because back() on an
        // empty vector is undefined.
        return !window_.calls.empty() && window_.calls.back() == "ShowPage 8 activate";
    }

    test::RecordingMainWindowServices window_;
    QWidget mainWindow_;
    CCaptureSWFDlg* page_ = nullptr;
};

TEST_F(CaptureSWFDlgTest, AFinishedAviShowsProgressAndFramesAndOpensTheFolderOnYes) {
    test::FakePrograms programs;
    // Stands in for the desktop's opener: it writes its first argument and a line break to a log,
    // from which the test learns which folder was opened.
    programs.Add("xdg-open", "printf '%s\\n' \"$1\" > '" + programs.File("opened.log") + "'");
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    StageShow(60);
    // Taken before the job starts, to prove at the end that the job left the main window's place
    // and state alone.
    const QRect geometry = mainWindow_.geometry();
    const Qt::WindowStates state = mainWindow_.windowState();

    page_->OnActivate();
    EXPECT_TRUE(page_->IsRunning());
    EXPECT_TRUE(page_->GetDlgItem(kBusyCancelButtonId)->isEnabled());
    int32_t highestPosition = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The bar is sampled during the run and the highest value kept, so the check does not
        // depend on where the bar stands once the job is over.
        highestPosition = std::max(highestPosition, page_->GetProgressBar()->GetPos());
        return !page_->IsRunning();
    }));
    EXPECT_GT(highestPosition, CAppDialog::ProgressPosition(0.6f));
    EXPECT_GT(page_->GetPreview()->GetFrameCount(), 0);
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{kCaptureAviDone});
    EXPECT_TRUE(ReturnedToTheCdPage());
    EXPECT_TRUE(fs::exists(Output("movie.avi")));
    EXPECT_FALSE(fs::exists(Output("scratch-qxx")));
    EXPECT_FALSE(page_->IsBusy());
    EXPECT_EQ(mainWindow_.geometry(), geometry);
    EXPECT_EQ(mainWindow_.windowState(), state);
    ASSERT_TRUE(RunUntil([&] { return fs::exists(programs.File("opened.log")); }));
    const std::vector<uint8_t> opened = test::ReadTestFile(programs.File("opened.log"));
    EXPECT_EQ(std::string(opened.begin(), opened.end()), environment_.DocumentsFolder().string() + "\n");
}

// The preview shows the frames in their colours: an orange stage is orange in every row.
TEST_F(CaptureSWFDlgTest, ThePreviewShowsTheFramesInTheirColours) {
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    StageMovie(ColouredMovie(600, SwfRgba{230, 120, 20, 255}), 600);
    page_->OnActivate();
    const CVideoPreviewView& preview = *page_->GetPreview();
    std::vector<uint8_t> rows;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Keeps the first frame that appears, with its size, and ignores later ones. The copy is
        // checked after the job has ended, whatever the preview shows by then.
        if (preview.HasFrame() && rows.empty()) {
            rows = preview.GetRgbRows();
            width = preview.GetFrameWidth();
            height = preview.GetFrameHeight();
        }
        return !page_->IsRunning();
    }));
    // If no frame ever appeared the width is still 0 and the test stops here. The size check after
    // it proves three bytes per pixel with no padding between rows, which the indexing below
    // depends on.
    ASSERT_GT(width, 0);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(width) * height * 3);
    int32_t wrong = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = &rows[(static_cast<std::size_t>(y) * width + x) * 3];
            // The movie's red runs from 223 to 230, and 226 lies near the middle of that; green
            // and blue are centred the same way. The tolerance of 8 covers this range and leaves a
            // few levels for rounding in colour conversion.
            const bool orange = std::abs(pixel[0] - 226) <= 8 && std::abs(pixel[1] - 116) <= 8 &&
                                std::abs(pixel[2] - 16) <= 8;
            wrong += orange ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << width << " x " << height;
}

TEST_F(CaptureSWFDlgTest, CancelDuringEncodingReturnsWithoutMessageOrFile) {
    // Long enough that the job is still at work when the cancel arrives.
    StageShow(3000);
    page_->OnActivate();
    // Waits until the bar has passed the point this test takes as the start of encoding, so that
    // the cancel meets a partly written video.
    ASSERT_TRUE(RunUntil([&] { return page_->GetProgressBar()->GetPos() > CAppDialog::ProgressPosition(0.61f); }));
    page_->OnCommand(kBusyCancelButtonId, BN_CLICKED);
    // The cancel command is not taken to end the job by itself, so the files are checked only once
    // the job has stopped.
    ASSERT_TRUE(RunUntil([&] { return !page_->IsRunning(); }));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    EXPECT_TRUE(ReturnedToTheCdPage());
    EXPECT_FALSE(fs::exists(Output("movie.avi")));
    EXPECT_FALSE(fs::exists(Output("scratch-qxx")));
}

TEST_F(CaptureSWFDlgTest, EnterKeepsTheJobGoingAndEscapeCancelsIt) {
    StageShow(3000);
    page_->OnActivate();
    test::PressKey(*page_, Qt::Key_Return);
    // Checked straight after the key, before any further events are handled. Escape must then end
    // the job as the cancel button does, with no message.
    EXPECT_TRUE(page_->IsRunning());
    test::PressKey(*page_, Qt::Key_Escape);
    ASSERT_TRUE(RunUntil([&] { return !page_->IsRunning(); }));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    EXPECT_TRUE(ReturnedToTheCdPage());
    EXPECT_FALSE(fs::exists(Output("movie.avi")));
}

TEST_F(CaptureSWFDlgTest, AnOutputThatCannotBeWrittenShowsTheErrorAndReturns) {
    // A folder (not empty) where the file should go: tests run as root may write anywhere.
    fs::create_directories(fs::path(Output("movie.avi")) / "kept");
    StageShow(10);
    page_->OnActivate();
    ASSERT_TRUE(RunUntil([&] { return !page_->IsRunning(); }));
    // An assertion, because the lines below index the first prompt. The text check uses rfind from
    // position 0, which can match only at the very start, so it compares a prefix and leaves the
    // rest of the message open.
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    EXPECT_EQ(environment_.Prompts().Requests()[0].kind, PromptKind::Error);
    // The video job's text for an AVI it could not write.
    EXPECT_EQ(environment_.Prompts().Texts()[0].rfind("Creating Video", 0), 0u);
    EXPECT_TRUE(ReturnedToTheCdPage());
}

TEST_F(CaptureSWFDlgTest, ClosingDuringAJobLeavesNoHalfFile) {
    StageShow(3000);
    page_->OnActivate();
    ASSERT_TRUE(RunUntil([&] { return page_->GetProgressBar()->GetPos() > CAppDialog::ProgressPosition(0.61f); }));
    // No events are pumped between the delete and the file checks, so the destructor itself has to
    // stop the job and remove its files. Deleting a child also takes it off its Qt parent, so the
    // main window will not delete it again.
    delete page_;
    page_ = nullptr;
    EXPECT_FALSE(fs::exists(Output("movie.avi")));
    EXPECT_FALSE(fs::exists(Output("scratch-qxx")));
}

TEST_F(CaptureSWFDlgTest, SetAviSettingsSavesAndTheMainWindowForwardsTheJob) {
    AviSettings settings;
    page_->GetAviSettings(settings);
    settings.Quality = 1234;
    page_->SetAviSettings(settings);
    // Read from the profile and not from the page, which shows that setting the values also stores
    // them.
    EXPECT_EQ(AppProfile().GetInt(AviSettings::kSection, "Quality", 0), 1234);
    const int32_t seconds[] = {5, 7};
    page_->SetCaptureJob(12.6f, 0.1f, "100#200", 2, seconds);
    EXPECT_EQ(page_->GetCaptureJob().ShowCount, 2);
    // The rate of 12.6 is rounded to a whole 13. The frame counts are separated by # and indexed
    // from 0, so index 1 gives 200.
    EXPECT_EQ(page_->GetCaptureJob().CaptureRate, 13);
    EXPECT_EQ(page_->GetCaptureJob().FrameEstimate(1), 200);
    EXPECT_EQ(page_->GetCaptureJob().StepValue(1), 8);
}

TEST_F(CaptureSWFDlgTest, TheLayoutPlacesBarCancelAndPreview) {
    const QRect bar = page_->GetDlgItem(kProgressBarId)->geometry();
    EXPECT_EQ(bar.left(), 10);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1 to get the edge. The
    // bar runs from 10 to 800 across and from 618 to 637 down; the cancel button starts at 805 and
    // reaches the page's lower edge at 640.
    EXPECT_EQ(bar.right() + 1, 900 - 100);
    EXPECT_EQ(bar.bottom() + 1, 640 - 3);
    EXPECT_EQ(bar.height(), 19);
    const QRect cancel = page_->GetDlgItem(kBusyCancelButtonId)->geometry();
    EXPECT_EQ(cancel.left(), bar.right() + 1 + 5);
    EXPECT_EQ(cancel.top(), bar.top());
    EXPECT_EQ(cancel.height(), 22);
    EXPECT_EQ(cancel.bottom() + 1, 640);
    EXPECT_TRUE(page_->GetDlgItem(CCaptureSWFDlg::kAreaId)->isHidden());
    const QRect preview = page_->GetPreview()->geometry();
    EXPECT_EQ(preview.width() % 2, 0);
    EXPECT_LE(preview.width(), CVideoPreviewView::kMovieWidth);
}

// One case: the space offered and the rectangle the movie should get, both given as left, top,
// right and bottom edges.
struct PreviewPlacement {
    PixelRect area;
    PixelRect expected;
};

TEST(VideoPreviewPlacementTest, TheMovieKeepsItsSizeOrShrinksAtItsRatioCentred) {
    // Fractions are dropped. In the first row the spare height is 151, so the top is 75. In the
    // third, a width of 366 gives a height of 274.5, cut to 274, and the top is 10 + (990 - 274) /
    // 2 = 368. In the fifth, the height comes from the full 367, giving 275, before the width is
    // made even. An empty area gives an empty rectangle.
    const PreviewPlacement placements[] = {
        {{0, 0, 1000, 700}, {134, 75, 866, 624}},  // large enough: 732 × 549, centred
        {{0, 0, 732, 549}, {0, 0, 732, 549}},
        {{10, 10, 376, 1000}, {10, 368, 376, 642}},  // width limits: 366 × 274
        {{0, 0, 2000, 300}, {800, 0, 1200, 300}},    // height limits: 400 × 300
        {{0, 0, 367, 600}, {0, 162, 366, 437}},      // 367 × 275: the odd width loses a pixel
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const PreviewPlacement& placement : placements) {
        SCOPED_TRACE(testing::Message() << placement.area.right << " x " << placement.area.bottom);
        EXPECT_EQ(PlaceVideoPreview(placement.area), placement.expected);
    }
}

}  // namespace
}  // namespace tarveny
