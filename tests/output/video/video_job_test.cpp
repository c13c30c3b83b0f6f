#include "output/video/video_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string_view>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "media/wave_file.h"
#include "output/video/fourcc.h"
#include "output/video/mpeg_encoder.h"
#include "output/video/staged_show_source.h"
#include "platform/process.h"
#include "platform/video_frame_reader.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/output/video/video_sound_probe.h"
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

constexpr SwfRgba kWhite{255, 255, 255, 255};
// What FrameCodes gives for a white frame.
constexpr int32_t kWhiteCode = 1000;

// Frame `index` of a movie that fills the stage with one colour (a new shape each frame).
FrameTags FilledFrame(int32_t index, SwfRgba colour) {
    const auto id = static_cast<uint16_t>(index + 1);
    SwfPlaceObject place;
    place.depth = 1;
    place.move = index > 0;
    place.characterId = id;
    place.matrix = SwfMatrix{};
    return {test::SolidRectangle(id, test::PixelRect(0, 0, kStageWidth, kStageHeight), colour),
            PlaceObject2(place)};
}

std::vector<uint8_t> StageMovie(const std::vector<FrameTags>& frames, double fps) {
    return test::MovieOfFrames(frames, SwfMovieSettings{.version = 6,
                                                        .widthPixels = kStageWidth,
                                                        .heightPixels = kStageHeight,
                                                        .framesPerSecond = fps});
}

// A movie whose frame i fills the stage with colour code first + i, for `changing` frames,
// then holds the last picture for `still` frames.
std::vector<uint8_t> ColourCodedMovie(int32_t first, int32_t changing, int32_t still,
                                      double fps = 15) {
    std::vector<FrameTags> frames;
    for (int32_t i = 0; i < changing; ++i) {
        frames.push_back(FilledFrame(i, ColourOf(first + i)));
    }
    frames.resize(frames.size() + static_cast<std::size_t>(still));
    return StageMovie(frames, fps);
}

// A movie that changes on every one of its `changing` frames and says at frame `end`, with
// "finish 0", that its show is over.
std::vector<uint8_t> ShowEndingAt(int32_t end, int32_t changing) {
    std::vector<FrameTags> frames;
    for (int32_t i = 0; i < changing; ++i) {
        frames.push_back(FilledFrame(i, ColourOf(i % 250)));
    }
    ActionBuilder code;
    code.FsCommand("finish", "0");
    frames[static_cast<std::size_t>(end)].push_back(DoAction(code.Finish()));
    return StageMovie(frames, 15);
}

constexpr int32_t kFramesPerPhoto = 10;

// A show of three photos at 15 frames a second, as a template plays one: photo p shows
// colour codes 10 (p - 1) to 10 (p - 1) + 9, except that photo 2 begins with a white frame.
// A photo's first frame raises "start p" and its last "finish p"; photo 2's first also
// raises "sound 1", the host's cue for its decoration "2 0". The last picture then stays.
std::vector<uint8_t> ThreePhotoShowMovie() {
    std::vector<FrameTags> frames;
    for (int32_t i = 0; i < 3 * kFramesPerPhoto; ++i) {
        frames.push_back(FilledFrame(i, i == kFramesPerPhoto ? kWhite : ColourOf(i)));
    }
    const auto raise = [&frames](int32_t frame, std::string_view command, int32_t number) {
        ActionBuilder code;
        code.FsCommand(command, std::to_string(number));
        frames[static_cast<std::size_t>(frame)].push_back(DoAction(code.Finish()));
    };
    for (int32_t photo = 1; photo <= 3; ++photo) {
        raise((photo - 1) * kFramesPerPhoto, "start", photo);
        raise(photo * kFramesPerPhoto - 1, "finish", photo);
    }
    raise(kFramesPerPhoto, "sound", 1);
    frames.resize(frames.size() + 60);
    return StageMovie(frames, 15);
}

// The colour code of an exact pixel (red, green, blue): -1 for none.
int32_t CodeOf(const uint8_t* rgb) {
    if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
        return kWhiteCode;
    }
    const bool coded = rgb[2] == 128 && rgb[0] + rgb[1] == 255;
    return coded ? rgb[0] : -1;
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
            codes.push_back(CodeOf(&rgb[centre]));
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

TEST_F(VideoJobTest, ShowsEndAtTheirFinishTheirEstimateOrTwoSecondsAfterTheyStandStill) {
    struct Case {
        const char* name;
        std::vector<uint8_t> movie;
        int32_t photos;
        int64_t frames;
    };
    const Case cases[] = {
        {"still from frame 4, finished: 2 s later", ColourCodedMovie(0, 5, 200), 0, 4 + 30 + 1},
        {"photos that never finish: the estimate", ColourCodedMovie(0, 5, 200), 3, 60},
        {"the show says it is over at frame 40", ShowEndingAt(40, 200), 0, 41},
        {"over at frame 40 though its photos never finish", ShowEndingAt(40, 200), 3, 41},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        StageShow(0, item.movie);
        source_.photoCount = item.photos;
        ASSERT_EQ(RunJob(1, "60").outcome, VideoJobOutcome::Succeeded);
        EXPECT_EQ(job_->ShowFrameCounts()[0], item.frames);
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

// xorriso as it lists one drive this user may write.
void ListOneWriter(test::FakePrograms& programs) {
    programs.Add("xorriso", "test \"$1\" = -devices || exit 5\n"
                            "echo \"0  -dev '/dev/sr0' rwrw-- :  'VEND' 'Writer'\"");
}

TEST_F(VideoJobTest, VideoCdHoldsTheShowAndTheSeparator) {
    test::FakePrograms programs;
    programs.Add("cdrdao", "exit 0");
    ListOneWriter(programs);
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

// The job burns on the first drive xorriso lists that this user may write.
TEST_F(VideoJobTest, TheVideoCdIsBurntOnTheFirstWriterXorrisoLists) {
    test::FakePrograms programs;
    programs.Add("xorriso", "test \"$1\" = -devices || exit 5\n"
                            "echo \"0  -dev '/dev/sr0' r-r--- :  'VEND' 'Reader'\"\n"
                            "echo \"1  -dev '/dev/sr1' rwrw-- :  'VEND' 'Writer'\"");
    programs.Add("cdrdao", "printf '%s ' \"$@\" > '" + programs.File("args") + "'");
    settings_.VideoType = AviSettings::kVideoCd;
    settings_.OutputPath = temp_.File("movie.mpg");
    StageShow(0, ColourCodedMovie(0, 5, 0, 25));
    const VideoJobResult result = RunJob(1, "5");
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    const std::vector<uint8_t> arguments = test::ReadTestFile(programs.File("args"));
    EXPECT_EQ(std::string(arguments.begin(), arguments.end()), "write --device /dev/sr1 videocd.cue ");
}

// What vcd-info reads from a disc image: its format, volume name and tracks.
std::string DiscInfo(const std::string& cuePath) {
    ProcessRequest request;
    request.program = "vcd-info";
    request.arguments = {"--terse", "--cue-file=" + cuePath, "--show-format", "--show-pvd=vol",
                         "--show-tracks"};
    request.output = ProcessOutput::Capture;
    const ProcessResult result = RunProcess(request);
    EXPECT_EQ(result.exitCode, 0);
    return result.standardOutput;
}

// The whole disc through the job: the real vcdimager makes the image, which vcd-info reads
// back as a disc of the chosen kind and name holding the stream; cdrdao is a stand-in that
// checks it was given a made image, then succeeds or fails. Either way the stream and the
// image are kept in the output folder, as asked.
TEST_F(VideoJobTest, TheJobMakesAWholeDiscImage) {
    const struct {
        int32_t videoType;
        int burnExit;
        const char* format;
        VideoJobOutcome outcome;
    } cases[] = {
        {AviSettings::kVideoCd, 0, "VCD 2.0 detected", VideoJobOutcome::Succeeded},
        {AviSettings::kSuperVideoCd, 1, "SVCD detected", VideoJobOutcome::Failed},
    };
    for (const auto& disc : cases) {
        SCOPED_TRACE(disc.format);
        test::FakePrograms programs;
        programs.Add("cdrdao", "test -s videocd.bin && test \"$4\" = videocd.cue || exit 9; exit " +
                                   std::to_string(disc.burnExit));
        ListOneWriter(programs);
        settings_.VideoType = disc.videoType;
        settings_.PAL = true;
        settings_.DeleteTempFile = false;
        settings_.Name = "My Show";
        settings_.OutputPath = temp_.File("movie.mpg");
        std::filesystem::create_directories(scratch_);
        StageShow(0, ColourCodedMovie(0, 25, 0, 25));
        const VideoJobResult result = RunJob(1, "25");
        EXPECT_EQ(result.outcome, disc.outcome) << result.message;
        if (disc.outcome == VideoJobOutcome::Failed) {
            EXPECT_EQ(result.message, "Writing the Video CD failed.\nThe video file and the disc "
                                      "image are kept in " + temp_.Path().string() + ".");
        }
        EXPECT_FALSE(std::filesystem::exists(temp_.File("burn-qxx")));
        const std::string info = DiscInfo(temp_.File("videocd.cue"));
        EXPECT_NE(info.find(disc.format), std::string::npos) << info;
        EXPECT_NE(info.find("volume id: `My Show'"), std::string::npos) << info;
        // Track 2 holds the stream, in sectors of 2,324 bytes, after a pre-gap.
        const std::size_t second = info.find("\n  2: ");
        const std::size_t leadout = info.find("\n170: ");
        ASSERT_NE(second, std::string::npos) << info;
        ASSERT_NE(leadout, std::string::npos) << info;
        // A track line reads "  2: 00:08:00  000450  XA": its first sector from column 15.
        const auto sectorOf = [&info](std::size_t line) { return std::stol(info.substr(line + 16, 6)); };
        EXPECT_GE((sectorOf(leadout) - sectorOf(second)) * 2324,
                  static_cast<long>(std::filesystem::file_size(job_->OutputFile())));
    }
}

// Without a writer, or with one when the disc image drive is chosen, the job keeps the
// image beside the chosen video, even when the temporary files are not kept, says where it
// is and burns nothing.
TEST_F(VideoJobTest, TheDiscImageDriveKeepsTheVideoCdImageWhereChosen) {
    struct Case {
        const char* name;
        bool writerListed;
        bool imageChosen;
        const char* messageStart;
    };
    const Case cases[] = {
        {"no writer", false, false, "No disc writer was found.\nThe Video CD's disc image"},
        {"no writer, image chosen", false, true, "The Video CD's disc image"},
        {"a writer, image chosen", true, true, "The Video CD's disc image"},
    };
    for (const Case& drive : cases) {
        SCOPED_TRACE(drive.name);
        test::FakePrograms programs;
        if (drive.writerListed) {
            ListOneWriter(programs);
        } else {
            programs.Add("xorriso", "exit 0");
        }
        const std::string burnt = temp_.File("burnt");
        programs.Add("cdrdao", "touch '" + burnt + "'; exit 7");
        const std::filesystem::path chosen = temp_.Path() / drive.name;
        std::filesystem::create_directories(chosen);
        settings_.VideoType = AviSettings::kVideoCd;
        settings_.DeleteTempFile = true;
        settings_.DiscImageChosen = drive.imageChosen;
        settings_.OutputPath = (chosen / "movie.mpg").string();
        std::filesystem::create_directories(scratch_);
        StageShow(0, ColourCodedMovie(0, 5, 0, 25));
        const VideoJobResult result = RunJob(1, "5");
        ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
        EXPECT_TRUE(result.message.starts_with(drive.messageStart)) << result.message;
        EXPECT_NE(result.message.find(chosen.string()), std::string::npos) << result.message;
        EXPECT_TRUE(std::filesystem::exists(chosen / "videocd.bin"));
        EXPECT_TRUE(std::filesystem::exists(chosen / "videocd.cue"));
        EXPECT_TRUE(std::filesystem::exists(chosen / "movie.mpg"));
        EXPECT_FALSE(std::filesystem::exists(chosen / "burn-qxx"));
        EXPECT_FALSE(std::filesystem::exists(burnt)) << "nothing is burnt";
    }
}

TEST_F(VideoJobTest, CancelHalfWayLeavesNoOutputScratchOrBurnFolder) {
    StageShow(0, ColourCodedMovie(0, 100, 0));
    const VideoJobResult result =
        RunJob(1, "100", [](double fraction, const std::string&) { return fraction < 0.8; });
    EXPECT_EQ(result.outcome, VideoJobOutcome::Cancelled);
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path()));
}

// Reduced animation plays the show's own movie, timed as full animation times it, but draws
// a picture only three times a second (every fifth frame at 15 frames a second) and holds
// it: the video shows the playing show, at its length, with its sounds at their cues.
TEST_F(VideoJobTest, ReducedAnimationShowsThePlayingShowInFewerPictures) {
    settings_.AnimType = AviSettings::kReducedAnimation;
    StageShow(0, ThreePhotoShowMovie());
    source_.photoCount = 3;
    const std::vector<uint8_t> tone = test::EncodeMp3(test::MakeTestTone(44100, 2, 0.5), 44100, 2);
    source_.sounds[{2, 0}] = tone;
    const VideoJobResult result = RunJob(1, "200");
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    // As full animation: the movie's 30 changing frames, then two seconds standing still.
    EXPECT_EQ(job_->ShowFrameCounts()[0], 29 + 30 + 1);
    EXPECT_EQ(job_->Timing().Entry(0, 2).StartFrame, 10);
    EXPECT_EQ(job_->Timing().Entry(0, 2).FinishFrame, 19);
    const std::vector<int32_t> codes = FrameCodes();
    ASSERT_GE(codes.size(), 60u);
    const auto movieCode = [](int32_t frame) { return frame == kFramesPerPhoto ? kWhiteCode : std::min(frame, 29); };
    for (int32_t frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(codes[static_cast<std::size_t>(frame)], movieCode(frame - frame % 5)) << frame;
    }

    // The tone starts with photo 2's cue, less its own leading silence.
    const int64_t leading = test::LeadingSilenceOf(tone, temp_);
    const int64_t start = test::FirstSoundingSample(test::SoundOf(job_->OutputFile(), temp_.File("sound.raw")));
    const int64_t photoStart = 10 * 44100 / 15;
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(photoStart + leading), 44100.0 / 15);
}

// A sound clip whose movie carries its sound in another format than MP3 reaches the job
// as a WAV file, placed at its cue like an MP3.
TEST_F(VideoJobTest, AWavSoundDecorationStartsAtItsCue) {
    WaveFormat format;
    format.SetChannels(2);
    format.SetSampleRate(44100);
    std::vector<uint8_t> data;
    for (const int16_t sample : test::MakeTestTone(44100, 2, 0.5)) {
        data.push_back(static_cast<uint8_t>(sample & 0xFF));
        data.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    source_.photoCount = 3;
    source_.sounds[{2, 0}] = WaveFileBytes(format, data);
    StageShow(0, ThreePhotoShowMovie());
    const VideoJobResult result = RunJob(1, "200");
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    const int64_t start = test::FirstSoundingSample(test::SoundOf(job_->OutputFile(), temp_.File("sound.raw")));
    const int64_t cue = job_->Timing().Entry(0, 2).SoundFrames[0] * 44100 / 15;
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(cue), 44100.0 / 15);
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

// The timing pass stamps the movie's events with video frames; the encoding pass, replaying
// the movie, must draw each photo's first and last picture at exactly those frames. At 25
// frames a second the 15 frames a second movie's pictures do not fall one to a frame.
TEST_F(VideoJobTest, BothPassesAgreeOnTheEventsAndTheirFrames) {
    settings_.Fps = 25;
    StageShow(0, ThreePhotoShowMovie());
    source_.photoCount = 3;
    ASSERT_EQ(RunJob(1, "200").outcome, VideoJobOutcome::Succeeded);
    const std::vector<int32_t> codes = FrameCodes();
    ASSERT_EQ(static_cast<int64_t>(codes.size()), job_->ShowFrameCounts()[0] + 76);
    const auto codeAt = [&codes](int32_t frame) { return codes.at(static_cast<std::size_t>(frame)); };
    const int32_t firstCodes[] = {0, kWhiteCode, 2 * kFramesPerPhoto};
    for (int32_t photo = 1; photo <= 3; ++photo) {
        SCOPED_TRACE(photo);
        const PhotoTiming& timing = job_->Timing().Entry(0, photo);
        const int32_t first = firstCodes[photo - 1];
        const int32_t last = photo * kFramesPerPhoto - 1;
        EXPECT_EQ(codeAt(timing.StartFrame), first);
        EXPECT_TRUE(timing.StartFrame == 0 || codeAt(timing.StartFrame - 1) != first);
        EXPECT_EQ(codeAt(timing.FinishFrame), last);
        EXPECT_NE(codeAt(timing.FinishFrame - 1), last);
    }
    // Movie frame 10 is first shown by video frame 17: floor(17 × 15 / 25) = 10.
    const PhotoTiming& second = job_->Timing().Entry(0, 2);
    EXPECT_EQ(second.StartFrame, 17);
    EXPECT_EQ(second.SoundFrames[0], second.StartFrame);
    EXPECT_EQ(job_->Timing().Entry(0, 0).FinishFrame + 1, job_->ShowFrameCounts()[0]);
}

// The first frame of a video whose centre is white; -1 when none is.
int64_t FirstWhiteFrame(const std::string& video) {
    VideoFrameReader reader;
    EXPECT_TRUE(reader.Open(video));
    std::vector<uint8_t> rgb;
    const std::size_t centre = (static_cast<std::size_t>(reader.GetHeight() / 2) * reader.GetWidth() +
                                reader.GetWidth() / 2) * 3;
    for (int64_t frame = 0; reader.ReadNextFrame(rgb); ++frame) {
        if (rgb[centre] > 220 && rgb[centre + 1] > 220 && rgb[centre + 2] > 220) {
            return frame;
        }
    }
    return -1;
}

// On a Video CD, at both television rates, the tone of decoration "2 0" sounds from the
// white frame that begins photo 2, within one frame, less the tone's own leading silence.
TEST_F(VideoJobTest, OnAVideoCdTheToneStartsWithTheWhiteFrame) {
    test::FakePrograms programs;
    programs.Add("cdrdao", "exit 0");
    ListOneWriter(programs);
    settings_.VideoType = AviSettings::kVideoCd;
    settings_.DeleteTempFile = false;
    settings_.OutputPath = temp_.File("movie.mpg");
    const std::vector<uint8_t> tone = test::EncodeMp3(test::MakeTestTone(44100, 2, 0.5), 44100, 2);
    const int64_t leading = test::LeadingSilenceOf(tone, temp_);
    source_.photoCount = 3;
    source_.sounds[{2, 0}] = tone;
    for (const bool pal : {true, false}) {
        SCOPED_TRACE(pal ? "PAL" : "NTSC");
        settings_.PAL = pal;
        std::filesystem::create_directories(scratch_);
        StageShow(0, ThreePhotoShowMovie());
        const VideoJobResult result = RunJob(1, "200");
        ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
        const double frameSeconds = 1 / MpegEncoder::RateOf(pal).FramesPerSecond();
        const int64_t white = FirstWhiteFrame(job_->OutputFile());
        EXPECT_EQ(white, job_->Timing().Entry(0, 2).StartFrame);

        const auto streams = test::ProbeStreams(job_->OutputFile(), "codec_type,start_time");
        const double videoStart = test::FieldValue(test::StreamOfType(streams, "video"), "start_time");
        const double audioStart = test::FieldValue(test::StreamOfType(streams, "audio"), "start_time");
        const int64_t sounding = test::FirstSoundingSample(test::SoundOf(job_->OutputFile(), temp_.File("sound.raw")));
        ASSERT_GE(sounding, 0);
        const double toneSeconds = audioStart + static_cast<double>(sounding - leading) / 44100;
        const double whiteSeconds = videoStart + static_cast<double>(white) * frameSeconds;
        EXPECT_NEAR(toneSeconds, whiteSeconds, frameSeconds);
    }
}

}  // namespace
}  // namespace tarveny
