/*
 * Points the PulseAudio backend at a socket path that does not exist and checks that opening a
 * stream fails with a code and a text. The two listings must come back empty within three seconds
 * together, so a missing server may not block the caller.
 */
#include "platform/audio/pulse_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/audio/pulse_source_lister.h"

namespace tarveny {
namespace {

constexpr const char* kAbsentServer = "unix:/nonexistent/tarveny-no-server";

TEST(PulseAudioBackendTest, AbsentServerFailsWithoutHanging) {
    PulseAudioBackend backend(kAbsentServer);
    AudioError error;
    EXPECT_EQ(backend.OpenPlayback({44100, 2, 16}, error), nullptr);
    EXPECT_NE(error.code, 0);
    EXPECT_FALSE(error.text.empty());
    EXPECT_EQ(backend.OpenCapture({44100, 1, 16}, {}, error), nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(backend.ListSources().empty());
    EXPECT_TRUE(ListPulseSources(kAbsentServer, std::chrono::milliseconds(200)).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace tarveny
