/*
 * Runs the voice recorder against three devices: one that reads and writes files, for comparing
 * exact bytes; a null one that can refuse to open; and one whose streams block until released.
 * Recording and playback go on in the background, so the tests wait for an event before they check
 * results: WaitForCaptureEnds for a capture, the promise in CountingRecorder for playback. A new
 * take is read back only after StopRecording, because until then the path still holds the earlier
 * file.
 */
#include "media/voice_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "media/wav_readers.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/msvc_random.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

using namespace std::chrono_literals;

// Counts the finish callbacks and fulfils a promise at the first, so a test can both wait for the
// end of playback and notice a second callback.
class CountingRecorder final : public VoiceRecorder {
public:
    using VoiceRecorder::VoiceRecorder;
    // Playback has to stop here, while the counter, the promise and the override still exist. By
    // the time the base destructor runs they are gone, and a late callback would no longer reach
    // them.
    ~CountingRecorder() override { StopPlaying(); }

    std::atomic<int> finished{0};
    std::promise<void> done;

protected:
    void OnPlaybackFinished() override {
        // Setting a promise twice throws, so only the first call sets it. Later calls still raise
        // the counter, which lets the test see them.
        if (++finished == 1) {
            done.set_value();
        }
    }
};

// A sound card whose streams take and give nothing and ignore Interrupt (a muted or
// suspended source, a stuck sound server) until the test lets them go.
class StuckDevice final : public AudioBackend {
public:
    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat&, AudioError&) override {
        return std::make_unique<Playback>(*this);
    }
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat&, const std::string&,
                                               AudioError&) override {
        return std::make_unique<Capture>(*this);
    }
    std::vector<AudioSourceItem> ListSources() override { return {}; }

    // Lets every blocked call return (with a device error) from now on.
    void Release() {
        // The flag is never cleared, so calls that arrive after this return at once as well.
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits (bounded) until every stream made was destroyed.
    bool WaitUntilAllClosed(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // Gives false if a stream is still open at the limit. The count is also 0 before the first
        // stream is opened, so this says something only after the opens.
        return changed_.wait_for(lock, limit, [this] { return open_ == 0; });
    }

private:
    void Block() {
        std::unique_lock lock(mutex_);
        // The condition variable is also signalled when streams open and close, so the flag is
        // checked again at each wake-up.
        changed_.wait(lock, [this] { return released_; });
    }
    // Stream constructors pass 1 and destructors pass -1, which makes open_ the number of streams
    // alive. A stream keeps a plain reference to the device, so the device has to outlive it.
    void Opened(int change) {
        std::lock_guard lock(mutex_);
        open_ += change;
        changed_.notify_all();
    }
    struct Playback final : PlaybackStream {
        explicit Playback(StuckDevice& device) : device(device) { device.Opened(1); }
        ~Playback() override { device.Opened(-1); }
        bool Write(std::span<const uint8_t>) override {
            // The caller is held here until Release, then gets false, the device error.
            device.Block();
            return false;
        }
        bool Drain() override { return false; }
        void Discard() override {}
        // Does nothing, so a recorder that counts on Interrupt to free its thread stays blocked.
        void Interrupt() override {}
        StuckDevice& device;
    };
    struct Capture final : CaptureStream {
        explicit Capture(StuckDevice& device) : device(device) { device.Opened(1); }
        ~Capture() override { device.Opened(-1); }
        int64_t Read(std::span<uint8_t>) override {
            device.Block();
            // A negative count reports the device error; no captured byte is ever handed over.
            return -1;
        }
        void Interrupt() override {}
        StuckDevice& device;
    };

    // Guards released_ and open_. Both kinds of waiter share one condition variable, so every
    // change wakes all of them.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
    int open_ = 0;
};

class VoiceRecorderTest : public test::EnvironmentTest {
protected:
    std::string Path(const std::string& name) const { return (environment_.Root() / name).string(); }
    std::shared_ptr<FileAudioBackend> files_ =
        std::make_shared<FileAudioBackend>(Path("playback.raw"), Path("capture.raw"));
};

TEST_F(VoiceRecorderTest, RecordingHoldsExactlyTheCapturedBytes) {
    // Not a whole number of buffers: the last piece is short.
    const std::vector<uint8_t> captured = test::ToBytes(test::MakeSine(300, 44100, 1, 5321));
    // This is the sound the backend will capture, so it must be in place before the recording
    // starts. Its 5321 mono samples make 10642 bytes.
    test::WriteTestFile(Path("capture.raw"), captured);
    VoiceRecorder recorder(files_);
    ASSERT_TRUE(recorder.StartRecording(Path("voice.wav")));
    // A second start during a recording is refused and, as checked at the end, creates no file.
    EXPECT_FALSE(recorder.StartRecording(Path("other.wav")));
    // Stopping before the capture file is used up could cut the recording short, and the exact
    // comparison below would fail.
    ASSERT_TRUE(files_->WaitForCaptureEnds(1, 10s));
    recorder.StopRecording();
    // A second stop must leave the finished file as it is.
    recorder.StopRecording();
    WavHeader header;
    std::vector<uint8_t> data;
    ASSERT_TRUE(ReadWavFile(Path("voice.wav"), header, data));
    EXPECT_EQ(header.sampleRate, 44100);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(data, captured);
    EXPECT_FALSE(std::filesystem::exists(Path("other.wav")));
}

TEST_F(VoiceRecorderTest, RefusingDeviceMakesStartRecordingFalse) {
    auto null = std::make_shared<NullAudioBackend>();
    null->SetRefuseToOpen(true);
    VoiceRecorder recorder(null);
    EXPECT_FALSE(recorder.StartRecording(Path("voice.wav")));
    EXPECT_FALSE(std::filesystem::exists(Path("voice.wav")));
    EXPECT_FALSE(recorder.StartPlaying(Path("voice.wav")));
}

// Recording again while the device is busy must not cost the user the earlier take.
TEST_F(VoiceRecorderTest, ARefusedRecordingKeepsTheEarlierTake) {
    const std::vector<uint8_t> earlier = test::ToBytes(test::MakeSine(220, 44100, 1, 900));
    test::WriteWav(Path("voice.wav"), 44100, 1, 16, earlier);
    // The whole file is kept for the comparison, header included, so a rewritten header would show
    // too.
    const std::vector<uint8_t> earlierFile = test::ReadTestFile(Path("voice.wav"));
    auto null = std::make_shared<NullAudioBackend>();
    null->SetRefuseToOpen(true);
    VoiceRecorder recorder(null);
    // Counts what lies in the folder, so a leftover is found whatever its name.
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(environment_.Root()),
                             std::filesystem::directory_iterator());
    };
    const auto entriesBefore = entries();

    EXPECT_FALSE(recorder.StartRecording(Path("voice.wav")));
    EXPECT_EQ(test::ReadTestFile(Path("voice.wav")), earlierFile);
    EXPECT_EQ(entries(), entriesBefore) << "a temporary file was left";
}

// Until the recording stops, the earlier take is still the file at the path.
TEST_F(VoiceRecorderTest, ANewTakeReplacesTheEarlierOneWhenTheRecordingStops) {
    test::WriteWav(Path("voice.wav"), 44100, 1, 16,
                   test::ToBytes(test::MakeSine(220, 44100, 1, 900)));
    const std::vector<uint8_t> earlierFile = test::ReadTestFile(Path("voice.wav"));
    const std::vector<uint8_t> captured = test::ToBytes(test::MakeSine(300, 44100, 1, 2000));
    test::WriteTestFile(Path("capture.raw"), captured);
    VoiceRecorder recorder(files_);
    ASSERT_TRUE(recorder.StartRecording(Path("voice.wav")));
    ASSERT_TRUE(files_->WaitForCaptureEnds(1, 10s));
    // All the sound has been captured by now, but the recording is still open, so the path must
    // show the old bytes.
    EXPECT_EQ(test::ReadTestFile(Path("voice.wav")), earlierFile);
    recorder.StopRecording();
    WavHeader header;
    std::vector<uint8_t> data;
    ASSERT_TRUE(ReadWavFile(Path("voice.wav"), header, data));
    EXPECT_EQ(data, captured);
}

TEST_F(VoiceRecorderTest, ShortFileIsPlayedWholeAndFinishesOnce) {
    const std::vector<uint8_t> sound = test::ToBytes(test::MakeSine(440, 22050, 2, 300));
    test::WriteWav(Path("short.wav"), 22050, 2, 16, sound);
    CountingRecorder recorder(files_);
    ASSERT_TRUE(recorder.StartPlaying(Path("short.wav")));
    ASSERT_EQ(recorder.done.get_future().wait_for(10s), std::future_status::ready);
    // Stopping after the natural end must not report a second finish, so the counter is read after
    // this call.
    recorder.StopPlaying();
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(test::ReadTestFile(Path("playback.raw")), sound);
}

TEST_F(VoiceRecorderTest, FileWithoutFormatShowsBothMessages) {
    test::WriteTestFile(Path("bad.wav"), test::MakeRiffFile({test::DataChunk({1, 2})}));
    VoiceRecorder recorder(files_);
    EXPECT_FALSE(recorder.StartPlaying(Path("bad.wav")));
    // One failed start shows two messages, and their order is part of the check.
    EXPECT_EQ(environment_.Prompts().Texts(),
              (std::vector<std::string>{"Error descending in wave file", "Unable to open file"}));
}

// Stop and playback's stop return whatever the device does; the device's thread ends by
// itself once the device lets go, and nothing is written after the stop.
TEST_F(VoiceRecorderTest, StopsReturnWhileTheDeviceGivesNothing) {
    test::WriteWav(Path("tone.wav"), 44100, 1, 16, test::ToBytes(test::MakeSine(440, 44100, 1, 44100)));
    const auto device = std::make_shared<StuckDevice>();
    std::promise<void> stopped;
    std::future<void> stopping = stopped.get_future();
    // The stops run on a thread of their own, so one that hangs is noticed after 10 seconds and
    // does not freeze the test.
    std::thread user([&] {
        VoiceRecorder recorder(device);
        if (recorder.StartRecording(Path("voice.wav"))) {
            recorder.StopRecording();
        }
        if (recorder.StartPlaying(Path("tone.wav"))) {
            recorder.StopPlaying();
        }
        stopped.set_value();
    });
    const bool returned = stopping.wait_for(10s) == std::future_status::ready;
    // Must come before the join: a stop still waiting for the device would otherwise keep the
    // thread, and the join, from ever ending. The results are checked after the join for the same
    // reason.
    device->Release();
    user.join();
    EXPECT_TRUE(returned) << "a stop waited for the device";
    EXPECT_TRUE(device->WaitUntilAllClosed(10s));
    WavHeader header;
    std::vector<uint8_t> data;
    ASSERT_TRUE(ReadWavFile(Path("voice.wav"), header, data));
    // The device gave no bytes, yet the stop still leaves a WAV file with a valid header and no
    // samples.
    EXPECT_TRUE(data.empty());
}

TEST_F(VoiceRecorderTest, RandomStartStopCyclesRunClean) {
    test::WriteWav(Path("tone.wav"), 44100, 1, 16, test::ToBytes(test::MakeSine(440, 44100, 1, 4410)));
    auto null = std::make_shared<NullAudioBackend>();
    CountingRecorder recorder(null);
    // The fixed seed repeats the same pauses in every run. They range from 0 to 2999 microseconds,
    // so the stops fall at many different points of a start.
    MsvcRandom random(7);
    for (int cycle = 0; cycle < 200; ++cycle) {
        ASSERT_TRUE(recorder.StartRecording(Path("cycle.wav")));
        std::this_thread::sleep_for(std::chrono::microseconds(random.Next() % 3000));
        recorder.StopRecording();
        ASSERT_FALSE(recorder.IsRecording());
    }
    for (int cycle = 0; cycle < 200; ++cycle) {
        ASSERT_TRUE(recorder.StartPlaying(Path("tone.wav")));
        std::this_thread::sleep_for(std::chrono::microseconds(random.Next() % 3000));
        recorder.StopPlaying();
        ASSERT_FALSE(recorder.IsPlaying());
    }
    WavHeader header;
    // The take left by the last of the 200 cycles must still be a readable WAV file.
    EXPECT_TRUE(ReadWavHeader(Path("cycle.wav"), header));
}

}  // namespace
}  // namespace tarveny
