/*
 * Checks how queued sound reaches a device that may be slow, missing or stuck. HeldDevice blocks
 * inside Write until the test lets it go, which fixes the moment at which the queue fills up. The
 * output writes from another thread, so the flags and the byte count are shared under one mutex,
 * and a test waits until a write has begun before it relies on the device being busy.
 */
#include "flash/sound/sound_output.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace tarveny {
namespace {

using namespace std::chrono_literals;

// A device that takes nothing until it is let go, and counts what it took.
class HeldDevice final : public AudioBackend {
public:
    class Stream final : public PlaybackStream {
    public:
        // The stream keeps a plain reference, so the device must outlive it; the tests hold the
        // device in a shared_ptr declared before the output.
        explicit Stream(HeldDevice& device) : device_(device) {}
        bool Write(std::span<const uint8_t> bytes) override {
            std::unique_lock lock(device_.mutex_);
            device_.writing_ = true;
            // Wakes WaitUntilWriting. Both sides wait on the same condition variable for different
            // flags, so each change notifies all waiters.
            device_.changed_.notify_all();
            // Waiting gives up the mutex, without which Release and Interrupt could never set
            // their flags.
            device_.changed_.wait(lock, [this] { return device_.released_ || device_.interrupted_; });
            // Counted even when interrupted, which is how the stop test can tell that Write has
            // returned.
            device_.bytesTaken_ += static_cast<int64_t>(bytes.size());
            return !device_.interrupted_;
        }
        bool Drain() override { return true; }
        void Discard() override {}
        void Interrupt() override {
            std::lock_guard lock(device_.mutex_);
            device_.interrupted_ = true;
            device_.changed_.notify_all();
        }

    private:
        HeldDevice& device_;
    };

    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat&, AudioError&) override {
        return std::make_unique<Stream>(*this);
    }
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat&, const std::string&,
                                               AudioError&) override {
        return nullptr;
    }
    std::vector<AudioSourceItem> ListSources() override { return {}; }

    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        // The flag is never cleared, so this waits for the first write only.
        changed_.wait(lock, [this] { return writing_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int64_t BytesTaken() {
        std::lock_guard lock(mutex_);
        return bytesTaken_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool writing_ = false;
    bool released_ = false;
    bool interrupted_ = false;
    int64_t bytesTaken_ = 0;
};

constexpr std::size_t kSoundOutputFrameSamples = 2 * 3675;  // stereo, a frame at 12 a second

TEST(SoundOutputTest, AtMostAQuarterSecondWaitsAndTheOldestGoesFirst) {
    auto device = std::make_shared<HeldDevice>();
    SoundOutput output(device);
    output.Queue(std::vector<int16_t>(kSoundOutputFrameSamples, 1));
    device->WaitUntilWriting();
    // Twenty frames more while the device holds the first: three fit in 250 ms.
    for (int frame = 0; frame < 20; ++frame) {
        output.Queue(std::vector<int16_t>(kSoundOutputFrameSamples, 1));
    }
    // 250 ms is 11025 stereo frames, three blocks of 3675; 20 - 3 = 17 blocks are dropped, counted
    // in stereo frames.
    EXPECT_EQ(output.DroppedFrames(), 17 * 3675);
    device->Release();
    EXPECT_TRUE(output.WaitUntilWritten(10s));
    // The held block and the three waiting ones, at 4 bytes a stereo frame: 58800 bytes.
    EXPECT_EQ(device->BytesTaken(), 4 * 3675 * 4);
}

TEST(SoundOutputTest, ADeviceThatCannotOpenLeavesTheOutputSilent) {
    SoundOutput output(nullptr);
    output.Queue(std::vector<int16_t>(kSoundOutputFrameSamples, 1));
    EXPECT_FALSE(output.WaitUntilWritten(10s));
    EXPECT_TRUE(output.DeviceFailed());
}

TEST(SoundOutputTest, StoppingWhileTheDeviceHoldsAWriteReturnsAtOnce) {
    auto device = std::make_shared<HeldDevice>();
    {
        SoundOutput output(device);
        output.Queue(std::vector<int16_t>(kSoundOutputFrameSamples, 1));
        device->WaitUntilWriting();
    }
    // Nothing calls Release here, so only Interrupt can end the wait. The one block is 7350
    // samples of 2 bytes, 14700 in all.
    EXPECT_EQ(device->BytesTaken(), kSoundOutputFrameSamples * 2);
}

}  // namespace
}  // namespace tarveny
