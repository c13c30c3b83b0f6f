/*
 * Plays sound files through a player whose backend writes its output to a file, so that a test can
 * compare what was played with what went in. The sound may outlast the call to Play, so the tests
 * wait for IsPlaying to turn false before they read playback.raw.
 */
#include "media/sound_file_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/file_audio_backend.h"
#include "tests/support/test_sound_files.h"
#include "tests/media/sound_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class SoundFilePlayerTest : public test::TempFolderTest {
protected:
    // Polls at most 1000 times with 5 ms between, so a player that never finishes fails the test
    // after about five seconds instead of hanging it.
    void WaitUntilDone(const SoundFilePlayer& player) {
        for (int i = 0; i < 1000 && player.IsPlaying(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(player.IsPlaying());
    }
    std::shared_ptr<FileAudioBackend> files_ =
        std::make_shared<FileAudioBackend>(temp_.File("playback.raw"), temp_.File("capture.raw"));
};

TEST_F(SoundFilePlayerTest, PlaysAWavFileOnce) {
    const std::vector<uint8_t> sound = test::ToBytes(test::MakeSine(440, 22050, 1, 3000));
    test::WriteWav(temp_.File("sound.wav"), 22050, 1, 16, sound);
    SoundFilePlayer player(files_);
    ASSERT_TRUE(player.Play(temp_.File("sound.wav")));
    WaitUntilDone(player);
    EXPECT_EQ(test::ReadTestFile(temp_.File("playback.raw")), sound);
}

TEST_F(SoundFilePlayerTest, PlaysAnMp3File) {
    test::WriteTestFile(temp_.File("music.mp3"),
                        test::EncodeMp3(test::MakeSine(440, 44100, 2, 44100), 44100, 2));
    SoundFilePlayer player(files_);
    ASSERT_TRUE(player.Play(temp_.File("music.mp3")));
    WaitUntilDone(player);
    const std::vector<int16_t> played = test::ToSamples(test::ReadTestFile(temp_.File("playback.raw")));
    // One second of stereo is 88200 samples. MP3 holds whole frames, so more than that may come
    // out.
    EXPECT_GE(played.size(), 2u * 44100);
    // MP3 is lossy, so the pitch is compared instead of the bytes, within one percent.
    EXPECT_NEAR(test::MeasureFrequency(played, 2, 44100), 440.0, 4.4);
}

TEST_F(SoundFilePlayerTest, RefusesWhatItCannotPlay) {
    test::WriteTestFile(temp_.File("text.mp3"), std::string("not a sound"));
    SoundFilePlayer player(files_);
    EXPECT_FALSE(player.Play(temp_.File("text.mp3")));
    EXPECT_FALSE(player.Play(temp_.File("absent.wav")));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace tarveny
