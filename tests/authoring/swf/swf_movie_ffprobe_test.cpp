// An independent reader checks the writer's movies: ffprobe and ffmpeg open the SWF
// container themselves and must find every stream where the writer put it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "platform/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

using StreamFields = std::map<std::string, std::string>;

// One map of ffprobe's key=value fields per stream.
std::vector<StreamFields> ProbeStreams(const std::string& path) {
    ProcessRequest ffprobeRequest;
    ffprobeRequest.program = "ffprobe";
    ffprobeRequest.arguments = {"-v",
                                "error",
                                "-show_entries",
                                "stream=codec_type,codec_name,sample_rate,channels,width,height",
                                "-of",
                                "compact=p=0",
                                path};
    ffprobeRequest.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult probe = RunProcess(ffprobeRequest);
    EXPECT_TRUE(probe.started) << "ffprobe is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(probe.exitCode, 0) << probe.standardError;
    std::vector<StreamFields> streams;
    std::istringstream lines(probe.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        StreamFields fields;
        std::istringstream pairs(line);
        for (std::string pair; std::getline(pairs, pair, '|');) {
            const auto equals = pair.find('=');
            if (equals != std::string::npos) {
                fields[pair.substr(0, equals)] = pair.substr(equals + 1);
            }
        }
        streams.push_back(fields);
    }
    return streams;
}

bool HasStream(const std::vector<StreamFields>& streams, const StreamFields& wanted) {
    for (const StreamFields& stream : streams) {
        bool matches = true;
        for (const auto& [key, value] : wanted) {
            const auto found = stream.find(key);
            matches = matches && found != stream.end() && found->second == value;
        }
        if (matches) {
            return true;
        }
    }
    return false;
}

class SwfMovieFfprobeTest : public test::TempFolderTest {
  protected:
    // A movie with a streamed MP3 sound, a JPEG bitmap and a lossless bitmap, both shown.
    static SwfMovie MakeMovie() {
        SwfMovie movie(
            {.version = 6, .widthPixels = 320, .heightPixels = 240, .framesPerSecond = 12});
        movie.Add(SetBackgroundColor({255, 255, 255}));
        movie.Add(DefineBitsJpeg2(1, test::MakeTestJpeg(64, 48)));
        std::vector<uint32_t> pixels(32 * 16);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
        }
        movie.Add(DefineBitsLossless(2, {32, 16, pixels}));
        for (const uint16_t bitmap : {uint16_t{1}, uint16_t{2}}) {
            SwfShape shape;
            SwfMatrix scale;
            scale.scaleX = Fixed16{20 * Fixed16::kOne};
            scale.scaleY = Fixed16{20 * Fixed16::kOne};
            shape.SetStyles(
                0,
                shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmap, scale)),
                0);
            shape.AddRectangle({Twips{0}, Twips::FromPixels(64), Twips{0}, Twips::FromPixels(48)});
            const auto shapeId = static_cast<uint16_t>(bitmap + 10);
            movie.Add(DefineShape(shapeId, shape, SwfShapeVersion::Shape2));
            SwfPlaceObject place;
            place.depth = bitmap;
            place.characterId = shapeId;
            movie.Add(PlaceObject2(place));
        }
        SwfSoundStream(audio_, 12.0).AddTo(movie);
        return movie;
    }

    std::string Save(const std::vector<uint8_t>& bytes, const std::string& name) {
        const std::string path = temp_.File(name);
        test::WriteTestFile(path, bytes);
        return path;
    }

    inline static const Mp3Audio audio_ =
        SwfMp3Encoder({22050, Mp3Channels::Stereo, 64}).Encode(test::MakeTestTone(22050, 2, 1.0));
};

TEST_F(SwfMovieFfprobeTest, ListsEveryStreamOfThePlainAndTheCompressedMovie) {
    const SwfMovie movie = MakeMovie();
    for (const SwfCompression compression : {SwfCompression::None, SwfCompression::Zlib}) {
        const std::string path = Save(movie.Finish(compression), "movie.swf");
        const std::vector<StreamFields> streams = ProbeStreams(path);
        SCOPED_TRACE(compression == SwfCompression::None ? "FWS" : "CWS");
        EXPECT_TRUE(HasStream(
            streams, {{"codec_name", "mp3"}, {"sample_rate", "22050"}, {"channels", "2"}}));
        EXPECT_TRUE(
            HasStream(streams, {{"codec_name", "mjpeg"}, {"width", "64"}, {"height", "48"}}));
        EXPECT_TRUE(
            HasStream(streams, {{"codec_name", "rawvideo"}, {"width", "32"}, {"height", "16"}}));
    }
}

TEST_F(SwfMovieFfprobeTest, DecodesThePlainMovieWithoutAnError) {
    const std::string path = Save(MakeMovie().Finish(SwfCompression::None), "movie.swf");
    ProcessRequest ffmpegRequest;
    ffmpegRequest.program = "ffmpeg";
    ffmpegRequest.arguments = {"-nostdin", "-v", "error", "-xerror", "-i", path,
                               "-map",     "0",  "-f",    "null",    "-"};
    ffmpegRequest.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult run = RunProcess(ffmpegRequest);
    ASSERT_TRUE(run.started) << "ffmpeg is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, "");
}

}  // namespace
}  // namespace tarveny
