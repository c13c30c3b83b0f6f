/*
 * Checks how the file and null audio backends hand out captured bytes, collect played ones and end
 * a capture. Interrupt comes from a second thread while the test is in Read. That thread is
 * declared after the capture and the buffer, so its destructor joins it before they go.
 */
#include "platform/audio/file_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/null_audio_backend.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using namespace std::chrono_literals;

TEST(FileAudioBackendTest, CaptureHandsOutThePiecesThenWaitsForTheStop) {
    test::TempFolder folder;
    test::WriteTestFile(folder.File("capture.raw"), std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    FileAudioBackend backend(folder.File("playback.raw"), folder.File("capture.raw"));
    AudioError error;
    auto capture = backend.OpenCapture({8000, 1, 16}, {}, error);
    ASSERT_NE(capture, nullptr);
    std::vector<uint8_t> buffer(4);
    EXPECT_EQ(capture->Read(buffer), 4);
    EXPECT_EQ(capture->Read(buffer), 4);
    // Ten bytes in pieces of four give 4, 4 and then the remaining 2.
    EXPECT_EQ(capture->Read(std::span(buffer).first(4)), 2);
    std::jthread stopper([&] {
        // Holds the interrupt back until the backend has counted one end of the capture data, or
        // ten seconds have passed.
        EXPECT_TRUE(backend.WaitForCaptureEnds(1, 10s));
        capture->Interrupt();
    });
    EXPECT_EQ(capture->Read(buffer), 0);
}

TEST(FileAudioBackendTest, PlaybackAppendsAndRefusalFails) {
    test::TempFolder folder;
    FileAudioBackend backend(folder.File("playback.raw"), folder.File("capture.raw"));
    AudioError error;
    {
        // The scope closes this stream before the next one opens, so 1, 2, 3, 4 in the file proves
        // that reopening appends.
        auto playback = backend.OpenPlayback({8000, 1, 16}, error);
        ASSERT_NE(playback, nullptr);
        EXPECT_TRUE(playback->Write(std::vector<uint8_t>{1, 2}));
        EXPECT_TRUE(playback->Drain());
    }
    {
        auto playback = backend.OpenPlayback({8000, 1, 16}, error);
        // No Drain here: closing the stream has to be enough to get the bytes into the file.
        EXPECT_TRUE(playback->Write(std::vector<uint8_t>{3, 4}));
    }
    EXPECT_EQ(test::ReadTestFile(folder.File("playback.raw")), (std::vector<uint8_t>{1, 2, 3, 4}));
    backend.SetRefuseToOpen(true);
    EXPECT_EQ(backend.OpenPlayback({8000, 1, 16}, error), nullptr);
    EXPECT_EQ(backend.OpenCapture({8000, 1, 16}, {}, error), nullptr);
    EXPECT_EQ(backend.ListSources().size(), 1u);
}

TEST(FileAudioBackendTest, NullCaptureKeepsThePartOfTheBufferBeforeTheStop) {
    NullAudioBackend backend;
    AudioError error;
    auto capture = backend.OpenCapture({1000, 1, 16}, {}, error);
    ASSERT_NE(capture, nullptr);
    std::vector<uint8_t> buffer(2 * 10000);  // ten seconds
    std::jthread stopper([&] {
        std::this_thread::sleep_for(50ms);
        capture->Interrupt();
    });
    // At 2000 bytes a second, 50 ms amount to about 100 of the 20000 bytes; Read returns such a
    // part, in whole two-byte samples.
    const int64_t got = capture->Read(buffer);
    EXPECT_GT(got, 0);
    EXPECT_LT(got, static_cast<int64_t>(buffer.size()));
    EXPECT_EQ(got % 2, 0);
    // The interrupt lasts, so a later Read gets nothing more.
    EXPECT_EQ(capture->Read(buffer), 0);
}

}  // namespace
}  // namespace tarveny
