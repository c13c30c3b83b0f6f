/*
 * Checks DocumentShowSource, which reads a saved show for the video job, first alone and then
 * inside a real VideoJob run. The fixtures build a show through QuintaloeDoc, save it and pass on
 * the path of the file. A test opens that path first, since the photo count, music, decoration
 * sounds and stills come from the show last opened; after a failed Open they are empty or refused.
 * Positions differ by one between the two sides: AddDecoration counts photos from 0, while the
 * source and the job count them from 1.
 */
#include "output/video/document_show_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "authoring/swf/swf_sound_tags.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/sound/mp3_frames.h"
#include "core/swf/swf_sound_format.h"
#include "media/wav_readers.h"
#include "media/wave_file.h"
#include "output/video/avi_settings.h"
#include "output/video/capture_job.h"
#include "output/video/fourcc.h"
#include "output/video/video_job.h"
#include "show/document/quintaloe_doc.h"
#include "show/swf/swf_replacer.h"
#include "show/template/decoration_item.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/output/video/video_sound_probe.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/sine_signal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_sound_codecs.h"

namespace tarveny {
namespace {

// One colour per photo, so a still that shows the wrong photo is recognised by its colour.
constexpr uint32_t kSourcePhotoColours[] = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr double kSourceTemplateRate = 20;

// A sound clip bundle: one entry whose movie holds the "type" and "delay" placeholders and
// a sound, MP3 unless another movie is given.
std::string WriteSoundClipFile(const std::string& path,
                               std::vector<uint8_t> movie = test::MakeComponentMovie({"type", "delay"}, true)) {
    ClipBundle bundle;
    bundle.header.title = "Bell";
    bundle.header.group = "Tests";
    bundle.header.clipKind = ClipKind::SoundClip;
    ClipEntry entry;
    entry.entryKind = ClipKind::SoundClip;
    entry.movie = std::move(movie);
    bundle.entries.push_back(std::move(entry));
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so do not
    // compile in a function that returns one. ADD_FAILURE in the next helper has the same reason.
    EXPECT_TRUE(bundle.Save(path));
    return path;
}

// The centre colour of the first photo slot's picture in a movie.
uint32_t FirstSlotCentreColour(const std::string& moviePath) {
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    SwfScanOptions scan;
    // The scan is asked for pictures, because the colour is read from the picture attached to the
    // first record. A missing picture is reported and answered with 0, so the pointer is not
    // followed when null.
    scan.pictures = true;
    std::vector<uint8_t> movie = test::ReadTestFile(moviePath);
    EXPECT_TRUE(replacer.AttachMovie(movie));
    EXPECT_TRUE(replacer.ScanTags(records, scan));
    if (records.empty() || records.front().picture == nullptr) {
        ADD_FAILURE() << "no picture in " << moviePath;
        return 0;
    }
    const Picture& picture = *records.front().picture;
    return picture.GetPixelColor(picture.GetWidth() / 2, picture.GetHeight() / 2);
}

// A saved show of three photos with music, a looping sound clip at "2 0" and a clip-art
// decoration at "1 0", read back by the source as the video job reads a staged show.
class DocumentShowSourceTest : public test::DocumentTest {
protected:
    void SetUp() override {
        const std::filesystem::path root = environment_.Root();
        test::TemplateMovieSpec spec = test::ThemeSpec(3);
        spec.settings.framesPerSecond = kSourceTemplateRate;
        // The template has to be installed before LoadNewTemplate can find it by this name. Its
        // frame rate of 20 is what the source must report later.
        test::InstallTemplate("Test/Show", spec);
        auto document = QuintaloeDoc::CreatePrimary(false);
        ASSERT_NE(document, nullptr);
        document->CreateNew("", 3, false);
        ASSERT_TRUE(document->LoadNewTemplate("Test/Show"));
        for (int photo = 0; photo < 3; ++photo) {
            const std::string file = (root / ("photo" + std::to_string(photo) + ".jpg")).string();
            ASSERT_TRUE(document->AddPhoto(
                test::WriteColourJpeg(file, 320, 240, kSourcePhotoColours[photo]), false, 0));
        }
        DecorationItem* placed = nullptr;
        ASSERT_TRUE(document->AddDecoration(
            0, test::WriteComponentFile((root / "clip.kvc").string()), 0, 10.0f, 10.0f, &placed));
        // Index 1 is the second photo, so the source finds this clip at photo 2, place 0.
        ASSERT_TRUE(document->AddDecoration(1, WriteSoundClipFile((root / "bell.kvc").string()), 0,
                                            20.0f, 20.0f, &placed));
        // placed is overwritten by the next AddDecoration, so the loop flag must be set here,
        // while it still points to the bell.
        placed->SetLoopSound(true);
        // "1 1": a sound clip whose movie carries an ADPCM tone.
        const std::vector<int16_t> tone = test::MakeSine(440, 22050, 1, 11025, 12000);
        // 11025 samples at 22050 a second make half a second of mono sound. The WAV test below
        // relies on that length and on the 440 Hz pitch.
        const SwfTag adpcm = DefineSoundCoded(
            100, MakeSwfSoundFlags(kSwfSoundFormatAdpcm, {22050, false, true}), 11025,
            test::EncodeSwfAdpcm(tone, 22050, 1));
        ASSERT_TRUE(document->AddDecoration(
            0, WriteSoundClipFile((root / "adpcm.kvc").string(), test::MakeComponentMovie({"type", "delay"}, false, {adpcm})),
            0, 30.0f, 30.0f, &placed));
        music_ = test::ToneMp3(44100, 2, 1.0);
        test::WriteTestFile(root / "music.mp3", music_);
        ASSERT_EQ(document->SetMusicFile((root / "music.mp3").string(), nullptr, true),
                  MusicLoadResult::Loaded);
        document->SetMusicSource(1);
        ASSERT_TRUE(document->Save(nullptr, "Saving"));
        // The path is taken after Save, so it names the finished file. The document itself is
        // local to SetUp, and the tests work from the saved file.
        showPath_ = document->GetFilePath();
    }

    std::string Scratch(const std::string& name) const {
        return (environment_.Root() / name).string();
    }

    std::vector<uint8_t> music_;
    std::string showPath_;
};

TEST_F(DocumentShowSourceTest, AStagedShowGivesItsPhotosRateAndMusic) {
    DocumentShowSource source;
    ASSERT_TRUE(source.Open(showPath_));
    EXPECT_EQ(source.PhotoCount(), 3);
    EXPECT_EQ(source.MovieFrameRate(), kSourceTemplateRate);
    ASSERT_TRUE(source.WriteMusicFile(Scratch("music-out.mp3")));
    const std::vector<uint8_t> written = test::ReadTestFile(Scratch("music-out.mp3"));
    // Sample totals are compared and not bytes, so the music counts as the same if its length is
    // kept, even where the file around it differs.
    EXPECT_EQ(WalkMp3Frames(written).totalSamples, WalkMp3Frames(music_).totalSamples);
}

TEST_F(DocumentShowSourceTest, OnlyASoundDecorationWithContentGivesItsSound) {
    DocumentShowSource source;
    ASSERT_TRUE(source.Open(showPath_));
    bool loop = false;
    const std::vector<uint8_t> sound = source.DecorationSound(2, 0, loop);
    EXPECT_EQ(sound, test::TestMp3().bytes);
    EXPECT_TRUE(loop);
    const struct {
        const char* name;
        int32_t photo;
        int32_t slot;
    } silent[] = {
        {"clip art", 1, 0},
        {"an empty place", 2, 1},
        {"a photo without decorations", 3, 0},
        {"past the photos", 51, 0},
        {"past the places", 2, 10},
    };
    for (const auto& place : silent) {
        // The flag is set to true before every call, so finding it false proves that the call
        // itself cleared it and did not just leave it alone.
        loop = true;
        EXPECT_TRUE(source.DecorationSound(place.photo, place.slot, loop).empty()) << place.name;
        EXPECT_FALSE(loop) << place.name;
    }
}

// A clip whose movie's sound is not MP3 gives it decoded, as the player plays it.
TEST_F(DocumentShowSourceTest, ASoundClipInAnotherFormatGivesItsSoundAsAWavFile) {
    DocumentShowSource source;
    ASSERT_TRUE(source.Open(showPath_));
    bool loop = true;
    // Photo 1, place 1 is the ADPCM clip: it was the second decoration added at index 0, after the
    // clip art in place 0.
    const std::vector<uint8_t> wav = source.DecorationSound(1, 1, loop);
    EXPECT_FALSE(loop);
    ASSERT_TRUE(IsWaveFileBytes(wav));
    test::WriteTestFile(Scratch("adpcm.wav"), wav);
    WavHeader header;
    std::vector<uint8_t> data;
    ASSERT_TRUE(ReadWavFile(Scratch("adpcm.wav"), header, data));
    EXPECT_EQ(header.sampleRate, 44100);
    EXPECT_EQ(header.channels, 2);
    // Two bytes make one 16-bit sample, and two samples make one moment of stereo sound, hence the
    // further division by 2 below.
    std::vector<int16_t> samples(data.size() / 2);
    std::memcpy(samples.data(), data.data(), samples.size() * 2);
    // The half second of 22050 Hz mono comes out as 44100 Hz stereo, so 22050 sample pairs are
    // expected, give or take 10. The pitch may be off by 3 %, about 13 Hz; a wrong sample rate
    // would shift it far more.
    EXPECT_NEAR(static_cast<double>(samples.size()) / 2, 0.5 * 44100, 10);
    EXPECT_NEAR(test::MeasureFrequency(samples, 2, 44100), 440, 440 * 0.03);
}

// The job counts photos from 1; the still it asks for shows that photo in the first slot.
TEST_F(DocumentShowSourceTest, EachPhotosStillShowsThatPhoto) {
    DocumentShowSource source;
    ASSERT_TRUE(source.Open(showPath_));
    for (int32_t photo = 1; photo <= 3; ++photo) {
        SCOPED_TRACE(photo);
        const std::string still = Scratch("still" + std::to_string(photo) + ".swf");
        ASSERT_TRUE(source.ExportSnapshotSwfFile(still, photo));
        // The photo number starts at 1 and the colour table at 0. The colours are compared with a
        // tolerance because the photos are stored as JPEG, which is lossy.
        EXPECT_TRUE(test::ColoursNear(FirstSlotCentreColour(still), kSourcePhotoColours[photo - 1]));
    }
}

// Reading the next staged show forgets the one before.
TEST_F(DocumentShowSourceTest, AShowThatFailsAfterAGoodOneGivesNothing) {
    DocumentShowSource source;
    ASSERT_TRUE(source.Open(showPath_));
    test::WriteTestFile(Scratch("damaged.qvm"), "not a show");
    // The same source object is used again, so the photos, sound and music of the good show must
    // be dropped even though nothing replaces them.
    EXPECT_FALSE(source.Open(Scratch("damaged.qvm")));
    EXPECT_EQ(source.PhotoCount(), 0);
    bool loop = true;
    EXPECT_TRUE(source.DecorationSound(2, 0, loop).empty());
    EXPECT_FALSE(source.WriteMusicFile(Scratch("music-out.mp3")));
}

TEST(DocumentShowSourceFailureTest, AShowThatDoesNotLoadGivesNothing) {
    test::TempFolder temp;
    test::WriteTestFile(temp.File("0.qvm"), "not a show");
    // A file with unreadable content and a file that does not exist must behave alike: zero
    // counts, empty sound, and no output file created by the refused calls.
    for (const std::string& path : {temp.File("0.qvm"), temp.File("missing.qvm")}) {
        DocumentShowSource source;
        EXPECT_FALSE(source.Open(path)) << path;
        EXPECT_EQ(source.PhotoCount(), 0);
        EXPECT_EQ(source.MovieFrameRate(), 0);
        EXPECT_FALSE(source.WriteMusicFile(temp.File("music.mp3")));
        bool loop = true;
        EXPECT_TRUE(source.DecorationSound(1, 0, loop).empty());
        EXPECT_FALSE(loop);
        EXPECT_FALSE(source.ExportSnapshotSwfFile(temp.File("still.swf"), 1));
    }
    EXPECT_FALSE(std::filesystem::exists(temp.File("music.mp3")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("still.swf")));
}

// The video job on a staged copy of a show whose template has no music, while that show
// stays open in the program with a title not yet saved.
class VideoJobOnAStagedShowTest : public test::DocumentTest {
protected:
    void SetUp() override {
        const std::filesystem::path root = environment_.Root();
        test::TemplateMovieSpec spec = test::ThemeSpec(3);
        spec.music = false;
        test::InstallTemplate("Test/Quiet", spec);
        // Kept in a member and not in a local, so the show stays open while the job runs on the
        // copy.
        open_ = QuintaloeDoc::CreatePrimary(false);
        ASSERT_NE(open_, nullptr);
        open_->CreateNew("", 3, false);
        ASSERT_TRUE(open_->LoadNewTemplate("Test/Quiet"));
        for (int photo = 0; photo < 3; ++photo) {
            const std::string file = (root / ("photo" + std::to_string(photo) + ".jpg")).string();
            ASSERT_TRUE(open_->AddPhoto(test::WriteColourJpeg(file, 320, 240, kSourcePhotoColours[photo]), false, 0));
        }
        DecorationItem* placed = nullptr;
        ASSERT_TRUE(open_->AddDecoration(1, WriteSoundClipFile((root / "bell.kvc").string()), 0, 20.0f, 20.0f,
                                         &placed));
        ASSERT_TRUE(open_->Save(nullptr, "Saving"));
        showPath_ = open_->GetFilePath();
        // The title changes after Save, so the file on disk and its staged copy still have the old
        // one, and the open document counts as modified.
        open_->SetTitle("Not saved yet");
        ASSERT_TRUE(open_->IsModified());

        // The folder must exist before the copy. The job handles a single show, number 0, which is
        // the staged file 0.qvm.
        std::filesystem::create_directories(scratch_);
        std::filesystem::copy_file(showPath_, scratch_ + "/0.qvm");
        settings_.OutputPath = (root / "movie.avi").string();
        settings_.VideoType = AviSettings::kAvi;
        settings_.AnimType = AviSettings::kReducedAnimation;
        // Small uncompressed frames at a whole rate of 15 keep the run short and the frame
        // arithmetic exact.
        settings_.CompCodec = kFourccUncompressed;
        settings_.Width = 160;
        settings_.Height = 120;
        settings_.Fps = 15;
    }

    std::unique_ptr<QuintaloeDoc> open_;
    std::string showPath_;
    std::string scratch_ = (environment_.Root() / "scratch-qxx").string();
    AviSettings settings_;
};

TEST_F(VideoJobOnAStagedShowTest, AShowWithoutMusicKeepsItsSoundAndTheOpenShowItsUnsavedTitle) {
    DocumentShowSource source;
    // Each photo is held for the step value, 2 s: photo 2 starts at frame 30.
    const std::vector<int32_t> seconds = {1};
    // In reduced animation the step is the seconds plus one, so 1 becomes 2 s, and 2 × 15 = 30
    // frames pass before photo 2.
    VideoJob job(settings_, CaptureJob::Make(settings_, 15, 0.1f, "", 1, seconds), scratch_, source);
    const VideoJobResult result = job.Run({}, {});
    ASSERT_EQ(result.outcome, VideoJobOutcome::Succeeded) << result.message;
    EXPECT_EQ(job.Timing().Entry(0, 2).StartFrame, 30);

    test::TempFolder probe;
    // An MP3 can decode to some silence before its first audible sample. That length is measured
    // separately and added to the expected start.
    const int64_t leading = test::LeadingSilenceOf(test::TestMp3().bytes, probe);
    const int64_t start = test::FirstSoundingSample(test::SoundOf(job.OutputFile(), probe.File("sound.raw")));
    ASSERT_GE(start, 0) << "the sound track is silent";
    // The bell belongs to photo 2, so it should sound from sample 30 × 44100 / 15 = 88200 plus the
    // leading silence. The tolerance is one video frame, 2940 samples.
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(30 * 44100 / 15 + leading), 44100.0 / 15);

    // The job reads the staged copy, so the open document must keep its unsaved title, its
    // modified state and its own path.
    EXPECT_EQ(open_->GetTitle(), "Not saved yet");
    EXPECT_TRUE(open_->IsModified());
    EXPECT_EQ(open_->GetFilePath(), showPath_);
}

}  // namespace
}  // namespace tarveny
