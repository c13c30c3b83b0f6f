/*
 * Drives the Flash control as a host would and checks what its player, picture, sound and signals
 * show. Time comes from a hand-set clock: a test moves the clock, then calls OnTick, and the
 * control enters the frames that have fallen due. Movies are built in memory, written to a
 * temporary folder and loaded with put_Movie, which either replaces the current movie or blanks
 * the control and emits MovieFailed. Commands from a movie come out as the FSCommand signal.
 */
#include "flash/widget/shockwave_flash.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_sound_tags.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/render/movie_renderer.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/prompt_service.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::PixelRect;
using test::Place;

// 15 frames a second: a frame every 66.7 ms.
constexpr double kFramesPerSecond = 15;
// Integer division gives 66, so one is added: a step of 67 ms covers the 66.7 ms of a frame, where
// 66 would fall just short of it.
constexpr int64_t kFrameMilliseconds = 1000 / 15 + 1;

std::vector<uint8_t> CountingMovie() {
    std::vector<test::FrameTags> frames(30);
    frames[0] = {test::SolidRectangle(1, PixelRect(0, 0, 50, 50), {0, 0, 255, 255}), Place(1, 1)};
    // The second frame moves the rectangle, so a picture taken there also depends on the first
    // frame having been entered.
    frames[1] = {test::Move(1, test::Translation(100, 50))};
    return test::MovieOfFrames(frames, {.version = 6, .widthPixels = 732, .heightPixels = 549,
                                        .framesPerSecond = kFramesPerSecond});
}

class ShockwaveFlashTest : public ::testing::Test {
protected:
    void LoadMovie() {
        const std::string path = temp_.File("prev12.swf");
        // Removing the file below means that put_Movie must have read all it needs before it
        // returns.
        test::WriteTestFile(path, CountingMovie());
        flash_.put_Movie(QString::fromStdString(path));
        // The pages delete the file right after loading it.
        std::filesystem::remove(path);
    }

    // The clock moved on by whole frames from where it stands.
    void MoveClockFrames(int frames) { clock_->Advance(frames * kFrameMilliseconds); }

    test::TempFolder temp_;
    // Declared before flash_, since members are built in order and the control's constructor takes
    // this clock.
    std::shared_ptr<ManualPlayerClock> clock_ = std::make_shared<ManualPlayerClock>();
    CShockwaveFlash flash_{nullptr, clock_};
};

TEST_F(ShockwaveFlashTest, AMovieDeletedRightAfterLoadingStillPlays) {
    LoadMovie();
    EXPECT_EQ(flash_.Player().TotalFrames(), 30);
    MoveClockFrames(1);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().Root()->Objects().size(), 1u);
    flash_.SetVariable("_root.movie", "2");
    // Set through _root and read without it: both names reach the same variable of the main
    // timeline.
    EXPECT_EQ(flash_.GetVariable("movie"), "2");
}

TEST_F(ShockwaveFlashTest, ATickAdvancesTheFramesDueButAtMostFour) {
    LoadMovie();
    flash_.OnTick();
    // CurrentFrame counts from 0 and also reads 0 before the first frame is entered, so the empty
    // object list is what shows that nothing has run.
    EXPECT_EQ(flash_.Player().CurrentFrame(), 0);
    EXPECT_TRUE(flash_.Player().Root()->Objects().empty()) << "no frame was due yet";
    MoveClockFrames(3);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 2);  // frames 1, 2 and 3 entered
    // Twenty frames are due but four are entered, 2 + 4 = 6. The other sixteen are given up, not
    // owed to later ticks.
    MoveClockFrames(20);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 6);
    // The schedule started again from now: the next frame is one frame away.
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 6);
    MoveClockFrames(1);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 7);
}

// A control a dialog made with the steady clock takes a hand-set one: frames follow it
// alone from then on.
TEST_F(ShockwaveFlashTest, AControlTakesAnotherClock) {
    CShockwaveFlash made;
    const std::string path = temp_.File("prev13.swf");
    test::WriteTestFile(path, CountingMovie());
    made.put_Movie(QString::fromStdString(path));
    auto handSet = std::make_shared<ManualPlayerClock>();
    // Set far from zero before it is handed over: had the control kept the old clock's time as its
    // start, the jump could count as frames due.
    handSet->Set(5000);
    made.SetClock(handSet);
    made.OnTick();
    EXPECT_EQ(made.Player().CurrentFrame(), 0) << "no frame is due when the clock is taken";
    handSet->Advance(3 * kFrameMilliseconds);
    made.OnTick();
    // 3 * 67 = 201 ms covers three frames of 66.7 ms, so the third, index 2, is current.
    EXPECT_EQ(made.Player().CurrentFrame(), 2);
}

TEST_F(ShockwaveFlashTest, PausingHoldsFramesAndClock) {
    LoadMovie();
    MoveClockFrames(2);
    flash_.OnTick();
    // Taken before the pause and compared both during it and after it, so neither holding nor
    // resuming may move the play time.
    const int64_t playTime = flash_.Player().Milliseconds();
    flash_.SetPaused(true);
    MoveClockFrames(10);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 1);
    EXPECT_EQ(flash_.Player().Milliseconds(), playTime);
    flash_.SetPaused(false);
    EXPECT_EQ(flash_.Player().Milliseconds(), playTime);
    // The clock has not moved since the pause ended, so this tick must enter nothing: the ten
    // paused frames are not caught up.
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 1);
    MoveClockFrames(1);
    flash_.OnTick();
    EXPECT_EQ(flash_.Player().CurrentFrame(), 2);
}

TEST_F(ShockwaveFlashTest, APausedWidgetFeedsNoSoundAndResumesWhereItWas) {
    // A sound whose every sample tells its position, on a file device.
    auto backend = std::make_shared<FileAudioBackend>(temp_.File("playback.raw"), temp_.File("capture.raw"));
    // The default backend is shared by the whole process, so it is set before the movie that plays
    // the sound is loaded and cleared again at the end.
    SetDefaultAudioBackend(backend);
    std::vector<int16_t> ramp(44100);
    for (std::size_t index = 0; index < ramp.size(); ++index) {
        // The remainder keeps values within int16_t. The 8820 samples compared below stay under
        // 20000, so no value repeats and a skip or a repeat would show.
        ramp[index] = static_cast<int16_t>(index % 20000);
    }
    std::vector<test::FrameTags> frames(30);
    frames[0] = {DefineSoundPcm(1, {44100, false, true}, ramp), StartSound(1)};
    const std::string path = temp_.File("sound.swf");
    test::WriteTestFile(path, test::MovieOfFrames(frames, {.version = 6, .widthPixels = 100, .heightPixels = 100,
                                                           .framesPerSecond = kFramesPerSecond}));
    flash_.put_Movie(QString::fromStdString(path));
    const auto played = [&] {
        // The samples are written in the background; the file is read only after the output has
        // caught up.
        EXPECT_TRUE(flash_.Player().WaitForSoundOutput(std::chrono::seconds(10)));
        const std::vector<uint8_t> bytes = test::ReadTestFile(temp_.File("playback.raw"));
        // A stereo frame takes 4 bytes and the left sample is the first two; memcpy avoids reading
        // an int16_t through a byte pointer.
        std::vector<int16_t> left(bytes.size() / 4);
        for (std::size_t index = 0; index < left.size(); ++index) {
            std::memcpy(&left[index], bytes.data() + index * 4, 2);
        }
        return left;
    };
    // 2940 samples a movie frame, so two frames give 5880 and three give 8820.
    constexpr std::size_t kFrameSamples = 44100 / 15;
    MoveClockFrames(2);
    flash_.OnTick();
    EXPECT_EQ(played().size(), 2 * kFrameSamples);
    flash_.SetPaused(true);
    MoveClockFrames(5);
    flash_.OnTick();
    EXPECT_EQ(played().size(), 2 * kFrameSamples);
    flash_.SetPaused(false);
    MoveClockFrames(1);
    flash_.OnTick();
    const std::vector<int16_t> left = played();
    ASSERT_EQ(left.size(), 3 * kFrameSamples);
    // An unbroken ramp shows that the pause neither wrote silence nor let the sound run on
    // unheard.
    for (std::size_t index = 0; index < left.size(); ++index) {
        ASSERT_EQ(left[index], ramp[index]) << index;
    }
    SetDefaultAudioBackend(nullptr);
}

TEST_F(ShockwaveFlashTest, SnapshotIsTheRenderedFrame) {
    LoadMovie();
    MoveClockFrames(2);
    flash_.OnTick();
    // Both pictures are drawn from the same player, so a colour that stayed in the control alone
    // would make them differ.
    flash_.put_BackgroundColor(0x204060);
    MovieRenderer renderer;
    EXPECT_EQ(flash_.Snapshot(732, 549), renderer.RenderFrame(flash_.Player(), 732, 549));
    flash_.resize(400, 300);
    // QImage equality also compares the pixel format, hence the conversion of the grabbed picture.
    EXPECT_EQ(flash_.grab().toImage().convertToFormat(QImage::Format_RGB32),
              renderer.RenderFrame(flash_.Player(), 400, 300));
}

TEST_F(ShockwaveFlashTest, HostCallsReachThePlayer) {
    LoadMovie();
    flash_.GotoFrame(12);
    // No tick comes in between: the jump takes effect inside the call, and the index counts from
    // 0.
    EXPECT_EQ(flash_.Player().CurrentFrame(), 12);
    flash_.StopPlay();
    EXPECT_FALSE(flash_.Player().IsPlaying());
    flash_.Play();
    EXPECT_TRUE(flash_.Player().IsPlaying());
    flash_.put_Menu(false);
    EXPECT_FALSE(flash_.get_Menu());
}

TEST_F(ShockwaveFlashTest, FsCommandsBecomeSignals) {
    std::vector<std::pair<QString, QString>> received;
    QObject::connect(&flash_, &CShockwaveFlash::FSCommand,
                     [&received](const QString& command, const QString& arguments) {
                         received.emplace_back(command, arguments);
                     });
    LoadMovie();
    // Raised on the player directly, so this checks the path from player to signal without any
    // script.
    flash_.Player().RaiseFsCommand("finish", "3");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, "finish");
    EXPECT_EQ(received[0].second, "3");
}

TEST_F(ShockwaveFlashTest, AMoviesFsCommandBecomesASignal) {
    std::vector<std::pair<QString, QString>> received;
    QObject::connect(&flash_, &CShockwaveFlash::FSCommand,
                     [&received](const QString& command, const QString& arguments) {
                         received.emplace_back(command, arguments);
                     });
    SwfActionAssembler code;
    code.FsCommand("start", "1");
    const std::string path = temp_.File("start.swf");
    test::WriteTestFile(path, test::MovieRunning(code.End().Assemble()));
    flash_.put_Movie(QString::fromStdString(path));
    // 134 ms covers one frame of 83.3 ms but not two, so the script runs once.
    MoveClockFrames(2);  // the movie runs at 12 frames a second, the clock counts at 15
    flash_.OnTick();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, "start");
    EXPECT_EQ(received[0].second, "1");
}

TEST_F(ShockwaveFlashTest, TheMouseReachesThePlayerInStageTwips) {
    LoadMovie();
    // The scale is 0.5 and the bands above and below are (549 - 274.5) / 2 = 137.25 high. The
    // press at y 274.5 maps to (274.5 - 137.25) / 0.5 = 274.5 stage pixels, and x to 183 / 0.5 =
    // 366; a pixel is 20 twips.
    flash_.resize(366, 549);  // the stage shows 366 × 274.5, centred
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(183, 274.5), QPointF(183, 274.5),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&flash_, &press);
    EXPECT_NEAR(flash_.Player().MousePosition().x, 366 * 20, 1e-6);
    EXPECT_NEAR(flash_.Player().MousePosition().y, 274.5 * 20, 1e-6);
    EXPECT_TRUE(flash_.Player().IsMouseDown());
}

TEST_F(ShockwaveFlashTest, AnUnreadableFileBlanksTheControlAndIsReported) {
    std::vector<QString> failures;
    QObject::connect(&flash_, &CShockwaveFlash::MovieFailed,
                     [&failures](const QString& reason) { failures.push_back(reason); });
    // A good movie goes first, so the blank control below shows that a failed load also drops the
    // movie already there.
    LoadMovie();
    EXPECT_TRUE(failures.empty());
    flash_.put_Movie(QString::fromStdString(temp_.File("missing.swf")));
    EXPECT_FALSE(flash_.Player().HasMovie());
    const QImage image = flash_.Snapshot(20, 10);
    // pixel() returns alpha in the top byte; the mask leaves the colour, here white.
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].isEmpty());
}

// A movie the player stops while it plays leaves the control blank, its timer stopped,
// and is reported once.
TEST_F(ShockwaveFlashTest, AMovieStoppedOverItsBudgetIsReportedOnceAndShowsNothingMore) {
    std::vector<QString> failures;
    QObject::connect(&flash_, &CShockwaveFlash::MovieFailed,
                     [&failures](const QString& reason) { failures.push_back(reason); });
    SwfActionAssembler loop;
    // A jump to its own label never ends, so only the player's own limit can bring OnTick back.
    loop.Label("again").Jump("again");
    std::vector<test::FrameTags> frames(3);
    frames[0] = {test::SolidRectangle(1, PixelRect(0, 0, 732, 549), {0, 0, 255, 255}), Place(1, 1)};
    frames[1] = {DoAction(loop.End().Assemble())};
    const std::string path = temp_.File("endless.swf");
    test::WriteTestFile(path, test::MovieOfFrames(frames, {.version = 6, .widthPixels = 732, .heightPixels = 549,
                                                           .framesPerSecond = kFramesPerSecond}));
    flash_.SetPaused(false);
    flash_.put_Movie(QString::fromStdString(path));
    MoveClockFrames(1);
    flash_.OnTick();
    // The first frame fills the stage with blue, so the later white can only mean that the movie
    // is gone.
    EXPECT_EQ(flash_.Snapshot(20, 10).pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    MoveClockFrames(1);
    flash_.OnTick();
    EXPECT_FALSE(flash_.Player().HasMovie());
    EXPECT_EQ(flash_.Snapshot(20, 10).pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    // More time and another tick must neither run the script again nor add a second report.
    MoveClockFrames(5);
    flash_.OnTick();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].indexOf(QStringLiteral("more work")), -1) << failures[0].toStdString();
}

// The page's report comes once the control's call is done, not inside it.
TEST_F(ShockwaveFlashTest, APageReportsAFailedMovieAfterTheControlsCall) {
    const auto prompts = std::make_shared<RecordingPromptHandler>();
    // The handler is kept outside the control, so the former one is put back at the end.
    const auto previous = SetPromptHandler(prompts);
    ReportFailedMovies(flash_);
    flash_.put_Movie(QString::fromStdString(temp_.File("missing.swf")));
    EXPECT_TRUE(prompts->Texts().empty());
    // The report waits in Qt's event queue and shows only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->Texts(), std::vector<std::string>{std::string(kMovieNotPlayedText)});
    ASSERT_EQ(prompts->Requests().size(), 1u);
    EXPECT_EQ(prompts->Requests()[0].kind, PromptKind::Error);
    SetPromptHandler(previous);
}

}  // namespace
}  // namespace tarveny
