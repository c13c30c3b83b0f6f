// The player on any bytes, as a downloaded template reaches it: the movie is loaded (a
// compressed one inflated up to kMaxSwfMovieBytes), stepped 20 frames with its sounds
// mixed (MP3, uncompressed, ADPCM, Nellymoser, Speex), jumped back to its first frame and to a label, and drawn at 64 × 48. Nothing may crash, leak or read out of
// bounds; a movie that does not load leaves no movie behind.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/codecs/jpeg_codec.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/test_sound_codecs.h"

namespace tarveny {
namespace {

constexpr int kSteps = 20;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

SwfRect Box(int32_t left, int32_t top, int32_t width, int32_t height) {
    return SwfRect{Twips::FromPixels(left), Twips::FromPixels(left + width), Twips::FromPixels(top),
                   Twips::FromPixels(top + height)};
}

SwfTag Rectangle(uint16_t id, const SwfFillStyle& fill, const SwfRect& box) {
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(fill), shape.AddLineStyle({40, {0, 0, 0, 255}}));
    shape.AddRectangle(box);
    shape.MoveTo(box.xMin, box.yMax);
    shape.CurveTo(box.xMax, box.yMax, box.xMax, box.yMin);
    return DefineShape(id, shape, SwfShapeVersion::Shape3);
}

SwfTag Placed(uint16_t id, uint16_t depth, std::optional<uint16_t> clipDepth = std::nullopt) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = id;
    place.clipDepth = clipDepth;
    place.matrix = SwfMatrix{};
    place.matrix->rotateSkew0 = Fixed16::FromDouble(0.3);
    return PlaceObject2(place);
}

// An MP3 event sound with loops and an envelope, an uncompressed one, an MP3 stream, and
// ADPCM (stereo), Nellymoser and Speex event sounds.
void AddSounds(SwfMovie& movie, const Mp3Audio& tone, const SwfSoundStream& stream) {
    movie.Add(DefineSound(10, tone));
    movie.Add(DefineSoundPcm(11, {.sampleRate = 5512, .stereo = true, .sixteenBit = false},
                             std::vector<int16_t>(200, 9000)));
    movie.Add(StartSound(10, {.loopCount = 2, .envelope = {{0, 32768, 0}, {800, 0, 32768}}}));
    movie.Add(StartSound(11, {.inPoint = 10, .outPoint = 300}));
    movie.Add(stream.Head());
    movie.Add(stream.Block(0));
    const std::vector<int16_t> level(640, 6000);
    movie.Add(DefineSoundCoded(12, MakeSwfSoundFlags(kSwfSoundFormatAdpcm, {11025, true, true}), 320,
                               test::EncodeSwfAdpcm(level, 11025, 2)));
    movie.Add(DefineSoundCoded(13, MakeSwfSoundFlags(kSwfSoundFormatNellymoser8kHz, {5512, false, true}), 640,
                               test::EncodeNellymoser(level, 8000)));
    std::vector<uint8_t> speex;
    for (const std::vector<uint8_t>& packet : test::EncodeSpeexPackets(level, 2)) {
        speex.insert(speex.end(), packet.begin(), packet.end());
    }
    movie.Add(DefineSoundCoded(14, MakeSwfSoundFlags(kSwfSoundFormatSpeex, {5512, false, true}), 640, speex));
    for (const uint16_t id : {12, 13, 14}) {
        movie.Add(StartSound(id));
    }
}

fuzz::Seeds MakeSeeds() {
    const Mp3Audio tone =
        SwfMp3Encoder({.sampleRate = 11025, .channels = Mp3Channels::Mono, .bitrateKbps = 32})
            .Encode(std::vector<int16_t>(1100, 4000));
    const SwfSoundStream stream(tone, 12);
    std::vector<uint8_t> rgb(8 * 8 * 3, 0x80);
    const std::vector<uint8_t> jpeg = JpegCodec::Encode(rgb, 8, 8, 80);
    const std::vector<uint32_t> pixels(16, 0x80FF8040);
    SwfMatrix bitmapScale;
    bitmapScale.scaleX = bitmapScale.scaleY = Fixed16::FromDouble(40);
    fuzz::Seeds seeds;
    for (const SwfCompression compression : {SwfCompression::None, SwfCompression::Zlib}) {
        SwfMovie movie({.version = 6, .widthPixels = 64, .heightPixels = 48, .framesPerSecond = 12});
        movie.Add(SetBackgroundColor({10, 20, 30}));
        movie.Add(DefineBitsJpeg2(1, jpeg));
        movie.Add(DefineBitsLossless2(2, {4, 4, pixels}, SwfLosslessFormat::ColorMapped));
        movie.Add(Rectangle(3, SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, 1, bitmapScale),
                            Box(2, 2, 30, 20)));
        movie.Add(Rectangle(4, SwfFillStyle::Bitmap(SwfFillType::RepeatingBitmap, 2, bitmapScale),
                            Box(30, 20, 30, 20)));
        movie.Add(Rectangle(5, SwfFillStyle::Gradient(SwfFillType::RadialGradient, {},
                                                      {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}}),
                            Box(0, 0, 64, 24)));
        SwfFont font;
        font.name = "Arial";
        movie.Add(DefineFont2(6, font));
        SwfEditText field;
        field.bounds = Box(0, 30, 64, 16);
        field.variableName = "title";
        field.fontId = 6;
        field.flags = SwfEditTextFlag::WordWrap | SwfEditTextFlag::Html;
        field.initialText = "A <b>title</b><br>and more";
        movie.Add(DefineEditText(7, field));
        SwfTimeline sprite;
        sprite.Add(Placed(4, 1));
        sprite.ShowFrame();
        sprite.Add(RemoveObject2(1));
        sprite.ShowFrame();
        movie.Add(DefineSprite(8, sprite));
        field.variableName = "_root.mc.v";
        movie.Add(DefineEditText(9, field));
        SwfPlaceObject named;
        named.depth = 3;
        named.characterId = 8;
        named.name = "mc";
        AddSounds(movie, tone, stream);
        movie.Add(FrameLabel("Start"));
        movie.Add(Placed(5, 1));
        movie.Add(Placed(3, 2, 4));
        movie.Add(PlaceObject2(named));
        movie.Add(Placed(7, 5));
        movie.ShowFrame();
        movie.Add(RemoveObject2(2));
        movie.Add(Placed(9, 6));
        movie.ShowFrame();
        seeds.push_back(movie.Finish(compression));
    }
    return seeds;
}

}  // namespace
}  // namespace tarveny

// fontconfig keeps what it allocates at its first use for the rest of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // One renderer for the whole run: it starts Qt's offscreen platform once.
    static tarveny::MovieRenderer renderer;
    tarveny::SwfPlayer player;
    const bool loaded = player.Load(std::vector<uint8_t>(data, data + size));
    tarveny::fuzz::Require(loaded == player.HasMovie(), "a failed load leaves no movie");
    for (int step = 0; step < tarveny::kSteps; ++step) {
        player.Advance();
    }
    player.TGotoLabel("_root", "start");
    player.GotoFrame(0);
    player.SetVariable("title", "Set by the host");
    QImage image(tarveny::kWidth, tarveny::kHeight, QImage::Format_RGB32);
    renderer.Render(player, image);
    return 0;
}
