#include "output/video/video_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <map>

#include "output/video/fourcc.h"
#include "output/video/staged_show_source.h"
#include "media/mp3_file_decoder.h"
#include "platform/process.h"
#include "platform/video_frame_reader.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/fake_programs.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_sound_files.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

using test::FrameTags;

constexpr int32_t kStageWidth = 160;
constexpr int32_t kStageHeight = 120;

SwfRgba ColourOf(int32_t code) {
    return SwfRgba{static_cast<uint8_t>(code), static_cast<uint8_t>(255 - code), 128, 255};
}

// A movie whose frame i fills the stage with colour code first + i, for `changing` frames,
// then holds the last picture for `still` frames.
std::vector<uint8_t> ColourCodedMovie(int32_t first, int32_t changing, int32_t still,
                                      double fps = 15) {
    std::vector<FrameTags> frames;
    for (int32_t i = 0; i < changing; ++i) {
        const auto id = static_cast<uint16_t>(i + 1);
        SwfPlaceObject place;
        place.depth = 1;
        place.move = i > 0;
        place.characterId = id;
        place.matrix = SwfMatrix{};
        frames.push_back({test::SolidRectangle(id, test::PixelRect(0, 0, kStageWidth, kStageHeight),
                                               ColourOf(first + i)),
                          PlaceObject2(place)});
    }
    frames.resize(frames.size() + static_cast<std::size_t>(still));
    return test::MovieOfFrames(frames, SwfMovieSettings{.version = 6,
                                                        .widthPixels = kStageWidth,
                                                        .heightPixels = kStageHeight,
                                                        .framesPerSecond = fps});
}

// The document layer's part, as the tests set it.
class FakeShowSource final : public StagedShowSource {
  public:
    bool Open(const std::string& showPath) override {
        opened_ = std::filesystem::path(showPath).stem().string();
        return true;
    }
    int32_t PhotoCount() const override { return photoCount; }
    double MovieFrameRate() const override { return movieRate; }
    bool WriteMusicFile(const std::string&) const override { return false; }
    std::vector<uint8_t> DecorationSound(int32_t photo, int32_t slot, bool& loop) const override {
        loop = false;
        const auto found = sounds.find({photo, slot});
        return found != sounds.end() ? found->second : std::vector<uint8_t>{};
    }
    // Photo p's still fills the stage with colour code 10 × p.
    bool ExportSnapshotSwfFile(const std::string& path, int32_t photo) override {
        test::WriteTestFile(path, ColourCodedMovie(10 * photo, 1, 0));
        return true;
    }

    int32_t photoCount = 0;
    double movieRate = 0;
    std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> sounds;

  private:
    std::string opened_;
};

class VideoJobTest : public test::TempFolderTest {
  protected:
    VideoJobTest() {
        settings_.OutputPath = temp_.File("movie.avi");
        settings_.VideoType = AviSettings::kAvi;
        settings_.AnimType = AviSettings::kFullAnimation;
        settings_.CompCodec = kFourccUncompressed;
        settings_.Width = 160;
        settings_.Height = 120;
        settings_.Fps = 15;
        std::filesystem::create_directories(scratch_);
    }

    void StageShow(int32_t number, const std::vector<uint8_t>& movie) {
        test::WriteTestFile(scratch_ + "/" + std::to_string(number) + ".swf", movie);
        test::WriteTestFile(scratch_ + "/" + std::to_string(number) + ".qvm", "show");
    }

    VideoJobResult RunJob(int32_t shows, const std::string& estimates,
                          const ProgressCallback& progress = {}) {
        const std::vector<int32_t> seconds(static_cast<std::size_t>(shows), 5);
        const CaptureJob job = CaptureJob::Make(settings_, 15, 0.1f, estimates, shows, seconds);
        job_ = std::make_unique<VideoJob>(settings_, job, scratch_, source_);
        return job_->Run(progress, {});
    }

    // The colour code at the centre of every frame of the output.
    std::vector<int32_t> FrameCodes() const {
        VideoFrameReader reader;
        EXPECT_TRUE(reader.Open(job_->OutputFile()));
        std::vector<int32_t> codes;
        std::vector<uint8_t> rgb;
        const std::size_t centre =
            (static_cast<std::size_t>(reader.GetHeight() / 2) * reader.GetWidth() +
             reader.GetWidth() / 2) * 3;
        while (reader.ReadNextFrame(rgb)) {
            const bool coded = rgb[centre + 2] == 128 && rgb[centre] + rgb[centre + 1] == 255;
            codes.push_back(coded ? rgb[centre] : -1);
        }
        return codes;
    }

    AviSettings settings_;
    std::string scratch_ = temp_.File("scratch-qxx");
    FakeShowSource source_;
    std::unique_ptr<VideoJob> job_;
};

TEST_F(VideoJobTest, UncompressedAviFramesComeOutInOrderEachOnce) {
    StageShow(0, ColourCodedMovie(0, 100, 0));
    const VideoJobResult result = RunJob(1, "100");
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    EXPECT_EQ(result.message, "Your AVI is successfully created.\nDo you want to open the folder now?");
    const std::vector<int32_t> codes = FrameCodes();
    ASSERT_EQ(codes.size(), 100u + 46u) << "the show, then 3 s of the separator and one frame";
    for (int32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(codes[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("burn-qxx")));
}

TEST_F(VideoJobTest, TwelveShowsComeOutInNumberOrder) {
    for (int32_t show = 0; show < 12; ++show) {
        StageShow(show, ColourCodedMovie(show * 2, 2, 0));
    }
    ASSERT_EQ(RunJob(12, "2#2#2#2#2#2#2#2#2#2#2#2").outcome, VideoJobOutcome::Succeeded);
    const std::vector<int32_t> codes = FrameCodes();
    ASSERT_GE(codes.size(), 24u);
    for (int32_t i = 0; i < 24; ++i) {
        EXPECT_EQ(codes[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(job_->Timing().Entry(11, 0).StartFrame, 22);
}

TEST_F(VideoJobTest, NumbersMissingAFileAreSkipped) {
    StageShow(0, ColourCodedMovie(0, 3, 0));
    StageShow(2, ColourCodedMovie(50, 3, 0));
    test::WriteTestFile(scratch_ + "/1.qvm", "show without movie");
    ASSERT_EQ(RunJob(3, "3#3#3").outcome, VideoJobOutcome::Succeeded);
    EXPECT_EQ(job_->ShowFrameCounts(), (std::vector<int64_t>{3, 0, 3}));
    const std::vector<int32_t> codes = FrameCodes();
    EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 6),
              (std::vector<int32_t>{0, 1, 2, 50, 51, 52}));
}

TEST_F(VideoJobTest, ShowsEndAtTheirEstimateOrTwoSecondsAfterTheyStandStill) {
    struct Case {
        int32_t photos;
        int32_t changing;
        int64_t frames;
    };
    const Case cases[] = {
        {0, 5, 4 + 30 + 1},  // still from frame 4, finished: 2 s later
        {3, 5, 60},          // photos that never finish: the estimate
    };
    for (const Case& item : cases) {
        StageShow(0, ColourCodedMovie(0, item.changing, 200));
        source_.photoCount = item.photos;
        ASSERT_EQ(RunJob(1, "60").outcome, VideoJobOutcome::Succeeded);
        EXPECT_EQ(job_->ShowFrameCounts()[0], item.frames) << item.photos;
        std::filesystem::create_directories(scratch_);
    }
}

TEST_F(VideoJobTest, AnimationTypeOnePlaysAsFullAnimation) {
    settings_.AnimType = 1;
    StageShow(0, ColourCodedMovie(0, 10, 0));
    ASSERT_EQ(RunJob(1, "10").outcome, VideoJobOutcome::Succeeded);
    EXPECT_EQ(job_->ShowFrameCounts()[0], 10);
    const std::vector<int32_t> codes = FrameCodes();
    EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.begin() + 3), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(VideoJobTest, TheTemplateRateDecidesHowTheMovieIsPlayed) {
    // A movie staged at 60 frames a second plays at its template's 15.
    StageShow(0, ColourCodedMovie(0, 20, 0, 60));
    source_.movieRate = 15;
    ASSERT_EQ(RunJob(1, "20").outcome, VideoJobOutcome::Succeeded);
    const std::vector<int32_t> codes = FrameCodes();
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(codes[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(VideoJobTest, VideoCdHoldsTheShowAndTheSeparator) {
    test::FakePrograms programs;
    programs.Add("cdrdao", "exit 0");
    settings_.VideoType = AviSettings::kVideoCd;
    settings_.PAL = true;
    settings_.DeleteTempFile = false;
    settings_.OutputPath = temp_.File("movie.mpg");
    StageShow(0, ColourCodedMovie(0, 30, 0, 25));
    const VideoJobResult result = RunJob(1, "30");
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    EXPECT_EQ(result.message, "Your Video CD is successfully created.");
    EXPECT_TRUE(std::filesystem::exists(temp_.File("videocd.bin")));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("burn-qxx")));
    VideoFrameReader reader;
    ASSERT_TRUE(reader.Open(job_->OutputFile()));
    EXPECT_EQ(reader.CountFrames(1000), 30 + 76);
    const auto streams = test::ProbeStreams(job_->OutputFile(), "codec_type,start_time");
    const double videoStart = test::FieldValue(test::StreamOfType(streams, "video"), "start_time");
    const double audioStart = test::FieldValue(test::StreamOfType(streams, "audio"), "start_time");
    EXPECT_NEAR(videoStart, audioStart, 1.0 / 25) << test::DescribeStreams(streams);
}

TEST_F(VideoJobTest, CancelHalfWayLeavesNoOutputScratchOrBurnFolder) {
    StageShow(0, ColourCodedMovie(0, 100, 0));
    const VideoJobResult result =
        RunJob(1, "100", [](double fraction, const std::string&) { return fraction < 0.8; });
    EXPECT_EQ(result.outcome, VideoJobOutcome::Cancelled);
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
}

// The first sample, counted in sample frames, whose left channel is louder than `floor`.
int64_t FirstSoundingSample(const std::vector<int16_t>& stereo, int floor = 300) {
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        if (std::abs(stereo[i]) > floor) {
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}

std::vector<int16_t> SamplesOfFile(const std::vector<uint8_t>& bytes, std::size_t skip) {
    std::vector<int16_t> samples((bytes.size() - std::min(skip, bytes.size())) / 2);
    std::memcpy(samples.data(), bytes.data() + skip, samples.size() * 2);
    return samples;
}

// The sound of a video as 44,100 Hz stereo samples, decoded by ffmpeg.
std::vector<int16_t> SoundOf(const std::string& video, const std::string& rawPath) {
    ProcessRequest request;
    request.program = "ffmpeg";
    request.arguments = {"-nostdin", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le",
                         "-ac", "2", "-ar", "44100", "-y", rawPath};
    EXPECT_EQ(RunProcess(request).exitCode, 0);
    return SamplesOfFile(test::ReadTestFile(rawPath), 0);
}

TEST_F(VideoJobTest, ReducedAnimationHoldsEachPhotoAndStartsItsSoundsWithIt) {
    settings_.AnimType = AviSettings::kReducedAnimation;
    test::WriteTestFile(scratch_ + "/0.qvm", "show");
    source_.photoCount = 3;
    const std::vector<uint8_t> tone = test::EncodeMp3(test::MakeTestTone(44100, 2, 0.5), 44100, 2);
    source_.sounds[{2, 0}] = tone;
    // Seconds a photo 1: each photo is held for the step value, 2 s, 30 frames.
    const std::vector<int32_t> seconds = {1};
    job_ = std::make_unique<VideoJob>(settings_, CaptureJob::Make(settings_, 15, 0.1f, "", 1, seconds),
                                      scratch_, source_);
    const VideoJobResult result = job_->Run({}, {});
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    EXPECT_EQ(job_->ShowFrameCounts()[0], 90);
    EXPECT_EQ(job_->Timing().Entry(0, 2).StartFrame, 30);
    EXPECT_EQ(job_->Timing().Entry(0, 2).FinishFrame, 59);
    const std::vector<int32_t> codes = FrameCodes();
    ASSERT_GE(codes.size(), 90u);
    for (std::size_t frame = 0; frame < 90; ++frame) {
        EXPECT_EQ(codes[frame], 10 * static_cast<int32_t>(frame / 30 + 1)) << frame;
    }

    // The tone starts with photo 2, less its own leading silence.
    const std::string mp3 = temp_.File("tone.mp3");
    const std::string wav = temp_.File("tone.wav");
    test::WriteTestFile(mp3, tone);
    ASSERT_TRUE(DecodeMp3ToWav(mp3, wav));
    const int64_t leading = FirstSoundingSample(SamplesOfFile(test::ReadTestFile(wav), 44));
    const int64_t start = FirstSoundingSample(SoundOf(job_->OutputFile(), temp_.File("sound.raw")));
    const int64_t photoStart = 30 * 44100 / 15;
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(photoStart + leading), 44100.0 / 15);
}

TEST_F(VideoJobTest, NoPlayableShowIsAnError) {
    for (const bool staged : {false, true}) {
        if (staged) {
            StageShow(0, std::vector<uint8_t>(40, 'x'));
        }
        const VideoJobResult result = RunJob(2, "");
        EXPECT_EQ(result.outcome, VideoJobOutcome::Failed) << staged;
        EXPECT_EQ(result.message, "Creating Video failed!\nTemporary file does not exist.");
        EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
        std::filesystem::create_directories(scratch_);
    }
}

}  // namespace
}  // namespace tarveny
