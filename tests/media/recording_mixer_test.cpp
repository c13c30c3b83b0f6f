/*
 * Checks the mixer that finds a microphone and a wave-out mix in a list of audio sources and keeps
 * one source selected. Its functions work on shared state, so their order matters: the Has and
 * Select calls refer to the list opened last. Each test closes the mixer at its end, so the next
 * starts from a closed one.
 */
#include "media/recording_mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/null_audio_backend.h"

namespace tarveny {
namespace {

using Kind = AudioSourceKind;

TEST(RecordingMixerTest, FindsTheSourcesByKindThenByName) {
    struct Case {
        const char* name;
        std::vector<AudioSourceItem> items;
        bool opened;
        int microphone;
        int waveOutMix;
    };
    // With the kind cast from 99 the name decides. The list with just Stereo Mix finds the mix at
    // 0, yet opening it returns false while HasWaveOutMixSource still answers true.
    const std::vector<Case> cases{
        {"by kind",
         {{"out.monitor", "Monitor of Speakers", Kind::SinkMonitor}, {"in", "Built-in mic", Kind::Input}},
         true, 1, 0},
        {"by name",
         {{"a", "Microphone", static_cast<Kind>(99)}, {"b", "Wave Out Mix", static_cast<Kind>(99)}},
         true, 0, 1},
        {"Stereo Mix only", {{"mix", "Stereo Mix", static_cast<Kind>(99)}}, false, -1, 0},
        {"empty", {}, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingSources found = FindRecordingSources(c.items);
        EXPECT_EQ(found.microphoneItem, c.microphone);
        EXPECT_EQ(found.waveOutMixItem, c.waveOutMix);
        EXPECT_EQ(OpenRecordingMixer(c.items), c.opened);
        EXPECT_EQ(HasMicrophoneSource(), c.microphone >= 0);
        EXPECT_EQ(HasWaveOutMixSource(), c.waveOutMix >= 0);
    }
    CloseRecordingMixer();
}

TEST(RecordingMixerTest, SelectingBehavesAsAMux) {
    ASSERT_TRUE(OpenRecordingMixer({{"m1", "Monitor", Kind::SinkMonitor},
                                    {"mic", "Mic", Kind::Input},
                                    {"line", "Line in", Kind::Input}}));
    EXPECT_EQ(SelectedRecordingSource(), "m1");
    ASSERT_TRUE(SetRecordingSourceState(1, 1));
    for (int item = 0; item < 3; ++item) {
        // Starts at -1, which is neither state, so a call that writes nothing is noticed.
        int value = -1;
        ASSERT_TRUE(GetRecordingSourceState(value, item));
        EXPECT_EQ(value, item == 1 ? 1 : 0) << item;
    }
    EXPECT_EQ(SelectedRecordingSource(), "mic");
    EXPECT_TRUE(SelectWaveOutMixSource());
    EXPECT_EQ(SelectedRecordingSource(), "m1");
    // Two items are inputs; the first of them is taken as the microphone, not the line input.
    EXPECT_TRUE(SelectMicrophoneSource());
    EXPECT_EQ(SelectedRecordingSource(), "mic");
    int value = -1;
    EXPECT_TRUE(GetRecordingControlValue(value));
    EXPECT_EQ(value, 0);
    // Three items have the indices 0 to 2, so 3 and -1 fall just outside on either side.
    EXPECT_FALSE(SetRecordingSourceState(1, 3));
    EXPECT_FALSE(GetRecordingSourceState(value, -1));
    EXPECT_TRUE(CloseRecordingMixer());
    EXPECT_FALSE(CloseRecordingMixer());
    EXPECT_FALSE(GetRecordingSourceState(value, 0));
    EXPECT_EQ(SelectedRecordingSource(), "");
}

TEST(RecordingMixerTest, OpensOverABackendsSources) {
    NullAudioBackend null;
    EXPECT_TRUE(OpenRecordingMixer(null));
    EXPECT_TRUE(HasMicrophoneSource());
    EXPECT_TRUE(CloseRecordingMixer());
}

}  // namespace
}  // namespace tarveny
