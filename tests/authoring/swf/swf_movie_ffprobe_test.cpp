// An independent reader checks the writer's movies: ffprobe and ffmpeg open the SWF
// container themselves and must find every stream where the writer put it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "tests/support/media_probe.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

using test::HasStream;
using test::StreamFields;
using test::ProbeStreams;

class SwfMovieFfprobeTest : public test::TempFolderTest {
  protected:
    // A movie with a streamed MP3 sound, a JPEG bitmap and a lossless bitmap, both shown.
    static SwfMovie MakeMovie() {
        // The frame rate here must agree with the one given to the sound stream below, which
        // spreads the sound over the frames.
        SwfMovie movie(
            {.version = 6, .widthPixels = 320, .heightPixels = 240, .framesPerSecond = 12});
        movie.Add(SetBackgroundColor({255, 255, 255}));
        movie.Add(DefineBitsJpeg2(1, test::MakeTestJpeg(64, 48)));
        std::vector<uint32_t> pixels(32 * 16);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // From i = 255 on the product no longer fits in 24 bits and carries into the alpha
            // byte. The OR keeps that byte at 0xFF, so every pixel stays opaque.
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010203u);
        }
        movie.Add(DefineBitsLossless(2, {32, 16, pixels}));
        for (const uint16_t bitmap : {uint16_t{1}, uint16_t{2}}) {
            SwfShape shape;
            SwfMatrix scale;
            // Shapes are measured in twips, 20 to a pixel, so a bitmap pixel must be scaled by 20
            // to cover one stage pixel.
            scale.scaleX = Fixed16{20 * Fixed16::kOne};
            scale.scaleY = Fixed16{20 * Fixed16::kOne};
            shape.SetStyles(
                0,
                shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmap, scale)),
                0);
            shape.AddRectangle({Twips{0}, Twips::FromPixels(64), Twips{0}, Twips::FromPixels(48)});
            // Shapes get the ids 11 and 12, clear of the bitmap ids 1 and 2, because all
            // characters share one id space.
            const auto shapeId = static_cast<uint16_t>(bitmap + 10);
            movie.Add(DefineShape(shapeId, shape, SwfShapeVersion::Shape2));
            SwfPlaceObject place;
            // Each shape needs its own depth, as a depth holds only one object at a time.
            place.depth = bitmap;
            place.characterId = shapeId;
            movie.Add(PlaceObject2(place));
        }
        // Comes last, so the definitions and placements precede the sound data in the file.
        SwfSoundStream(audio_, 12.0).AddTo(movie);
        return movie;
    }

    std::string Save(const std::vector<uint8_t>& bytes, const std::string& name) {
        const std::string path = temp_.File(name);
        test::WriteTestFile(path, bytes);
        return path;
    }

    // Encoded once for the whole class: one second of stereo tone at 22050 Hz, the values the
    // stream check expects.
    inline static const Mp3Audio audio_ =
        SwfMp3Encoder({22050, Mp3Channels::Stereo, 64}).Encode(test::MakeTestTone(22050, 2, 1.0));
};

TEST_F(SwfMovieFfprobeTest, ListsEveryStreamOfThePlainAndTheCompressedMovie) {
    const SwfMovie movie = MakeMovie();
    // Runs the same checks on both containers. Finish leaves the movie unchanged, so one movie
    // yields both files.
    for (const SwfCompression compression : {SwfCompression::None, SwfCompression::Zlib}) {
        const std::string path = Save(movie.Finish(compression), "movie.swf");
        const std::vector<StreamFields> streams = ProbeStreams(path);
        SCOPED_TRACE(compression == SwfCompression::None ? "FWS" : "CWS");
        EXPECT_TRUE(HasStream(
            streams, {{"codec_name", "mp3"}, {"sample_rate", "22050"}, {"channels", "2"}}));
        // The sizes tell the bitmaps apart: the 64 x 48 JPEG is listed as mjpeg and the 32 x 16
        // lossless bitmap as rawvideo.
        EXPECT_TRUE(
            HasStream(streams, {{"codec_name", "mjpeg"}, {"width", "64"}, {"height", "48"}}));
        EXPECT_TRUE(
            HasStream(streams, {{"codec_name", "rawvideo"}, {"width", "32"}, {"height", "16"}}));
    }
}

TEST_F(SwfMovieFfprobeTest, DecodesThePlainMovieWithoutAnError) {
    const std::string path = Save(MakeMovie().Finish(SwfCompression::None), "movie.swf");
    // Decoding goes further than listing streams, as it also reads the sound and picture data. An
    // empty text means that no error was reported.
    EXPECT_EQ(test::DecodingErrors(path), "");
}

}  // namespace
}  // namespace tarveny
