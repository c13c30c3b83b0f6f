// The player on any bytes, as a downloaded template reaches it: the movie is loaded (a
// compressed one inflated up to kMaxSwfMovieBytes), stepped 20 frames with its sounds
// mixed (MP3, uncompressed, ADPCM, Nellymoser, Speex), jumped back to its first frame and
// to a label, and drawn at 64 × 48. Nothing may crash, leak or read out of bounds; a movie
// that does not load, or is stopped over its budgets, leaves no movie behind and says why.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_morph_shape.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_stream.h"
#include "authoring/swf/swf_sound_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/codecs/jpeg_codec.h"
#include "core/swf/swf_action_code.h"
#include "core/swf/swf_compression.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/test_sound_codecs.h"

namespace tarveny {
namespace {

// Loads the input as a movie, steps it, jumps in it and draws it, with the calls going on even
// when loading failed. MakeSeeds builds one broad movie with bitmaps, gradients, text, a mask, a
// morph and sounds, once plain and once compressed, and AddBudgetSeeds adds two costly ones. Box,
// Rectangle, Placed and AddSounds supply their parts. The load result is checked before the first
// Advance, since a movie may be stopped later and then also leaves the player without one.
constexpr int kSteps = 20;
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// SwfRect takes both x edges before both y edges: Box(30, 20, 30, 20) becomes 30, 60, 20, 40 in
// pixels, each turned into twips.
SwfRect Box(int32_t left, int32_t top, int32_t width, int32_t height) {
    return SwfRect{Twips::FromPixels(left), Twips::FromPixels(left + width), Twips::FromPixels(top),
                   Twips::FromPixels(top + height)};
}

// Draws the box and then a curve from its lower left corner towards the lower right and up to the
// upper right, so each shape has straight and curved edges. The line is 40 twips, or 2 pixels,
// wide.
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
    // With a clip depth the character is not drawn but masks the depths above its own up to this
    // one.
    place.clipDepth = clipDepth;
    place.matrix = SwfMatrix{};
    // Only one skew term is set, so the character is slanted and not turned: a point at x = 30
    // moves 9 pixels down.
    place.matrix->rotateSkew0 = Fixed16::FromDouble(0.3);
    return PlaceObject2(place);
}

// An MP3 event sound with loops and an envelope, an uncompressed one, an MP3 stream, and
// ADPCM (stereo), Nellymoser and Speex event sounds.
void AddSounds(SwfMovie& movie, const Mp3Audio& tone, const SwfSoundStream& stream) {
    movie.Add(DefineSound(10, tone));
    // The 200 values are interleaved, so they make 100 stereo samples.
    movie.Add(DefineSoundPcm(11, {.sampleRate = 5512, .stereo = true, .sixteenBit = false},
                             std::vector<int16_t>(200, 9000)));
    // The envelope fades from the left channel to the right over 800 samples at 44.1 kHz, about 18
    // ms.
    movie.Add(StartSound(10, {.loopCount = 2, .envelope = {{0, 32768, 0}, {800, 0, 32768}}}));
    // In and out points count at 44.1 kHz, where each 5512 Hz sample spans eight positions. The
    // 100 samples cover 800, so 10 to 300 lies inside the sound.
    movie.Add(StartSound(11, {.inPoint = 10, .outPoint = 300}));
    // The head announces the stream's format, so it goes before the block.
    movie.Add(stream.Head());
    movie.Add(stream.Block(0));
    const std::vector<int16_t> level(640, 6000);
    // The sample count is per channel: 640 interleaved values make 320 stereo samples. The mono
    // sounds below give 640.
    movie.Add(DefineSoundCoded(12, MakeSwfSoundFlags(kSwfSoundFormatAdpcm, {11025, true, true}), 320,
                               test::EncodeSwfAdpcm(level, 11025, 2)));
    // This format fixes the rate at 8 kHz, so the 5512 in the flags does not describe the data.
    movie.Add(DefineSoundCoded(13, MakeSwfSoundFlags(kSwfSoundFormatNellymoser8kHz, {5512, false, true}), 640,
                               test::EncodeNellymoser(level, 8000)));
    // The packets are joined with no lengths between them, so the decoder must find where each one
    // ends.
    std::vector<uint8_t> speex;
    for (const std::vector<uint8_t>& packet : test::EncodeSpeexPackets(level, 2)) {
        speex.insert(speex.end(), packet.begin(), packet.end());
    }
    movie.Add(DefineSoundCoded(14, MakeSwfSoundFlags(kSwfSoundFormatSpeex, {5512, false, true}), 640, speex));
    for (const uint16_t id : {12, 13, 14}) {
        movie.Add(StartSound(id));
    }
}

// Movies that reach the budgets: a million empty frames (a few kilobytes compressed), a
// shape of 2,000 fill styles, a photo under a fade and a tint, and scripts that recurse
// through call() and With blocks and double a text to 16 MB.
void AddBudgetSeeds(fuzz::Seeds& seeds, const std::vector<uint8_t>& jpeg) {
    std::vector<uint8_t> frames =
        SwfMovie({.version = 6, .widthPixels = 64, .heightPixels = 48, .framesPerSecond = 12}).Finish();
    // The last two bytes are the End tag, so the zeros go in before them and the movie stays
    // properly closed.
    frames.insert(frames.end() - 2, 2'000'000, 0);
    // Each tag takes two bytes, 40 00: code 1 shifted left by six, with length 0. Only the low
    // byte needs setting, and 2,000,000 bytes give a million tags.
    for (std::size_t tag = frames.size() - 2 - 2'000'000; tag < frames.size() - 2; tag += 2) {
        frames[tag] = 0x40;  // ShowFrame
    }
    // The header holds the uncompressed length, low byte first, so it is corrected before
    // compressing. A length of 2,000,000 would be stored as 80 84 1E 00.
    const auto length = static_cast<uint32_t>(frames.size());
    for (std::size_t byte = 0; byte < 4; ++byte) {
        frames[kSwfFileLengthOffset + byte] = static_cast<uint8_t>(length >> (8 * byte));
    }
    if (CompressSWF(frames)) {
        seeds.push_back(frames);
    }

    SwfMovie movie({.version = 6, .widthPixels = 64, .heightPixels = 48, .framesPerSecond = 12});
    SwfShape styles;
    for (int square = 0; square < 2000; ++square) {
        // The red value wraps after 255, so colours repeat while the styles go on. Rows of 60 keep
        // the squares in the picture: the last, 1999, lands at x 19, y 33.
        styles.SetStyles(0, styles.AddFillStyle(SwfFillStyle::Solid({static_cast<uint8_t>(square), 0, 0, 255})), 0);
        styles.AddRectangle(Box(square % 60, square / 60, 1, 1));
    }
    movie.Add(DefineShape(1, styles, SwfShapeVersion::Shape3));
    movie.Add(DefineBitsJpeg2(2, jpeg));
    SwfMatrix bitmapScale;
    // Bitmap fills map to twips, so 60 makes each bitmap pixel 3 pixels wide. The 8-pixel photo
    // covers 24, and the clipped fill has to extend its edge over the rest of the box.
    bitmapScale.scaleX = bitmapScale.scaleY = Fixed16::FromDouble(60);
    movie.Add(Rectangle(3, SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, 2, bitmapScale), Box(0, 0, 64, 48)));
    SwfPlaceObject fade;
    fade.depth = 2;
    fade.characterId = 3;
    fade.colorTransform = SwfColorTransform{};
    // 96 stands for 96/256, so a channel of 200 becomes 75 and, with 150 added, 225.
    fade.colorTransform->redMultiplier = fade.colorTransform->greenMultiplier =
        fade.colorTransform->blueMultiplier = Fixed8{96};
    fade.colorTransform->redAddend = fade.colorTransform->greenAddend = fade.colorTransform->blueAddend = 150;
    movie.Add(Placed(1, 1));
    movie.Add(PlaceObject2(fade));
    SwfActionAssembler scripts;
    scripts.Push({SwfPushValue::String("o"), SwfPushValue::Integer(0)}).InitObject().SetVariable();
    SwfActionAssembler body;
    // The script sits in frame 1 and calls frame 1, so it enters itself again from inside the 20
    // With blocks built below.
    body.Push({SwfPushValue::Integer(1)}).RawRecord(static_cast<uint8_t>(SwfActionCode::Call));
    for (int level = 0; level < 20; ++level) {
        SwfActionAssembler outer;
        outer.Push({SwfPushValue::String("o")}).GetVariable().With(body);
        body = outer;
    }
    // Both parts are added without End, as an End between them would close the script before the
    // text loop. One End follows at the very end.
    scripts.RawBytes(body.Assemble());
    ActionBuilder text;
    text.Set("s", "x");
    text.While(as::Var("s").Get("length") < (16 << 20), [](ActionBuilder& loop) {
        loop.Set("s", as::Var("s") + as::Var("s"));
    });
    scripts.RawBytes(text.Body().Assemble());
    movie.Add(DoAction(scripts.End().Assemble()));
    movie.ShowFrame();
    // A move without a character id changes what already stands at depth 2. The transform is sent
    // whole, so the blue multiplier of 96 and the red and green addends of 150 stay in force.
    fade.move = true;
    fade.characterId.reset();
    fade.colorTransform->redMultiplier = Fixed8{256};
    fade.colorTransform->greenMultiplier = Fixed8{128};
    fade.colorTransform->blueAddend = 60;
    movie.Add(PlaceObject2(fade));
    movie.ShowFrame();
    seeds.push_back(movie.Finish(SwfCompression::Zlib));
}

fuzz::Seeds MakeSeeds() {
    const Mp3Audio tone =
        SwfMp3Encoder({.sampleRate = 11025, .channels = Mp3Channels::Mono, .bitrateKbps = 32})
            .Encode(std::vector<int16_t>(1100, 4000));
    // The 12 must match the movies' frame rate, because it decides how much sound each block
    // holds: about 919 samples at 11025 Hz.
    const SwfSoundStream stream(tone, 12);
    std::vector<uint8_t> rgb(8 * 8 * 3, 0x80);
    const std::vector<uint8_t> jpeg = JpegCodec::Encode(rgb, 8, 8, 80);
    const std::vector<uint32_t> pixels(16, 0x80FF8040);
    SwfMatrix bitmapScale;
    // 40 twips make 2 pixels, so the 8-pixel photo covers 16 pixels and the 4-pixel bitmap repeats
    // every 8.
    bitmapScale.scaleX = bitmapScale.scaleY = Fixed16::FromDouble(40);
    fuzz::Seeds seeds;
    // In the plain form a changed byte hits a tag directly; in the compressed form it mostly tests
    // the inflating.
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
        // The clip's second frame is empty, so the bitmap blinks while the clip plays.
        sprite.Add(RemoveObject2(1));
        sprite.ShowFrame();
        movie.Add(DefineSprite(8, sprite));
        // The same field is defined again, now bound to a variable inside the clip named mc, so
        // the player must follow a path to it.
        field.variableName = "_root.mc.v";
        movie.Add(DefineEditText(9, field));
        SwfPlaceObject named;
        named.depth = 3;
        named.characterId = 8;
        named.name = "mc";
        AddSounds(movie, tone, stream);
        movie.Add(FrameLabel("Start"));
        movie.Add(Placed(5, 1));
        // The mask at depth 2 reaches to depth 4 and so clips mc at depth 3, but not the text at
        // depth 5.
        movie.Add(Placed(3, 2, 4));
        movie.Add(PlaceObject2(named));
        // A morph between a gradient box and a bent one, drawn part way.
        const auto morphForm = [](uint8_t alpha) {
            // Both ends of a morph need matching styles, so they share this form and differ only
            // in the alpha of the last colour.
            SwfShape form;
            form.SetStyles(0, form.AddFillStyle(SwfFillStyle::Gradient(
                                  SwfFillType::LinearGradient, {}, {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, alpha}}})),
                           form.AddLineStyle({40, {0, 0, 0, 255}}));
            return form;
        };
        SwfShape morphStart = morphForm(255);
        morphStart.AddRectangle(Box(0, 0, 20, 20));
        // Four edges, like the start rectangle, so they pair one to one, with the curve facing a
        // straight edge.
        SwfShape morphEnd = morphForm(0);
        morphEnd.MoveTo(Twips::FromPixels(30), Twips::FromPixels(10));
        morphEnd.LineTo(Twips::FromPixels(60), Twips::FromPixels(10));
        morphEnd.CurveTo(Twips::FromPixels(70), Twips::FromPixels(30), Twips::FromPixels(60), Twips::FromPixels(40));
        morphEnd.LineTo(Twips::FromPixels(30), Twips::FromPixels(40));
        morphEnd.LineTo(Twips::FromPixels(30), Twips::FromPixels(10));
        movie.Add(DefineMorphShape(12, morphStart, morphEnd, SwfMorphShapeVersion::MorphShape2));
        SwfPlaceObject morphing;
        morphing.depth = 7;
        morphing.characterId = 12;
        // The ratio runs from 0 to 65535, so 20000 is about 31 percent of the way.
        morphing.ratio = 20000;
        movie.Add(PlaceObject2(morphing));
        movie.Add(Placed(7, 5));
        movie.ShowFrame();
        // Taking the mask away leaves mc unclipped in the second frame.
        movie.Add(RemoveObject2(2));
        movie.Add(Placed(9, 6));
        movie.ShowFrame();
        seeds.push_back(movie.Finish(compression));
    }
    AddBudgetSeeds(seeds, jpeg);
    return seeds;
}

}  // namespace
}  // namespace tarveny

// Qt's font engines, with FreeType, HarfBuzz and fontconfig under them, keep the fonts,
// faces and glyphs they loaded in caches that outlive the application: the leak check at
// exit finds them, often through frames without symbols, so the libraries are named, and
// Qt's array and object allocations that only they make there.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name, hence the C linkage. A pattern matching any
    // frame of a leak's stack hides that leak, so a broader pattern would also hide leaks of the
    // player.
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libQt6Gui.so\n"
           "leak:QArrayData::allocate\n"
           "leak:QArrayData::reallocateUnaligned\n"
           "leak:QObject::QObject\n";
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
    tarveny::fuzz::Require(loaded == player.Failure().empty(), "a failed load says why");
    // These calls are made after a failed load too, so they must cope with a player that has no
    // movie.
    for (int step = 0; step < tarveny::kSteps; ++step) {
        player.Advance();
    }
    // The seeds' label is "Start", so this look-up also meets a difference in case.
    player.TGotoLabel("_root", "start");
    player.GotoFrame(0);
    player.SetVariable("title", "Set by the host");
    // Failed loads were checked above; this covers a movie that loaded and was stopped during the
    // steps or jumps.
    tarveny::fuzz::Require(player.HasMovie() || !player.Failure().empty() || !loaded,
                           "a stopped movie says why");
    // QImage leaves new pixels uninitialised, so what is in the image afterwards depends on
    // Render, even with no movie to draw.
    QImage image(tarveny::kWidth, tarveny::kHeight, QImage::Format_RGB32);
    renderer.Render(player, image);
    return 0;
}
