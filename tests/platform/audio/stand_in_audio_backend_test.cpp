/*
 * Checks what the null and file backends have in common when a stream is opened: refusal on
 * request and rejection of unusable formats. Each test walks over both backends through their
 * shared base class and compares two codes, playback first and capture second.
 */
#include "platform/audio/stand_in_audio_backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/file_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// The codes expected in AudioError; 0 is kept for an open that succeeded.
constexpr int kRefusedCode = 1;
constexpr int kInvalidFormatCode = 2;

// Both stand-ins, each opened for playback and for capture.
class StandInAudioBackendTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        test::WriteTestFile(temp_.File("capture.raw"), std::vector<uint8_t>(8, 0));
        backends_.push_back(std::make_unique<NullAudioBackend>());
        backends_.push_back(
            std::make_unique<FileAudioBackend>(temp_.File("playback.raw"), temp_.File("capture.raw")));
    }

    // The error of each open, or code 0 for an open that succeeded.
    static std::vector<int> OpenCodes(StandInAudioBackend& backend, const AudioStreamFormat& format) {
        AudioError playbackError;
        AudioError captureError;
        // The returned stream is a temporary that ends with this statement, so playback is closed
        // again before capture opens.
        const bool played = backend.OpenPlayback(format, playbackError) != nullptr;
        const bool captured = backend.OpenCapture(format, "", captureError) != nullptr;
        return {played ? 0 : playbackError.code, captured ? 0 : captureError.code};
    }

    std::vector<std::unique_ptr<StandInAudioBackend>> backends_;
};

TEST_F(StandInAudioBackendTest, RefusalFailsEveryOpenUntilItIsLifted) {
    for (const auto& backend : backends_) {
        backend->SetRefuseToOpen(true);
        // The empty braces give a default format. It opens without an error below, so the codes
        // here come from the refusal alone.
        EXPECT_EQ(OpenCodes(*backend, {}), (std::vector<int>{kRefusedCode, kRefusedCode}));
        backend->SetRefuseToOpen(false);
        EXPECT_EQ(OpenCodes(*backend, {}), (std::vector<int>{0, 0}));
    }
}

TEST_F(StandInAudioBackendTest, FormatsNoDeviceTakesFail) {
    // One field at a time is zero, first the channels, then the bits, then the rate, while the
    // other two are usable.
    const AudioStreamFormat formats[] = {{44100, 0, 16}, {44100, 2, 0}, {0, 2, 16}};
    for (const auto& backend : backends_) {
        for (const AudioStreamFormat& format : formats) {
            EXPECT_EQ(OpenCodes(*backend, format),
                      (std::vector<int>{kInvalidFormatCode, kInvalidFormatCode}));
        }
    }
}

}  // namespace
}  // namespace tarveny
