/*
 * Builds a small SWF 6 movie in which photo cards fan out over a drawn sky. BuildStartupMovie
 * defines the characters through one MovieDictionary, places them on the root timeline by depth,
 * then adds two action blocks and a single ShowFrame. The cards move only through the onEnterFrame
 * handler written by StartupScript. Placement and script meet in the instance names card0 to
 * card2, so a change to the naming must be made on both sides.
 */
#include "content/movies/startup_movie.h"

#include <stdexcept>
#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "content/art/celebration_art.h"
#include "content/movies/background_component.h"
#include "content/movies/component_protocol.h"
#include "content/movies/movie_dictionary.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"
#include "content/movies/text_line.h"

namespace tarveny {
namespace {

using as::Var;

constexpr int kWelcomeWidth = 400;
constexpr int kWelcomeHeight = 300;
constexpr int kCards = 3;
constexpr char kWelcome[] = "Welcome to Tarveny";

// A photo card: the picture scaled to 120 × 90 on a white mount, centred on the origin.
uint16_t DefineCard(MovieDictionary& dictionary, const std::vector<uint8_t>& jpeg) {
    const uint16_t bitmap = dictionary.Jpeg(jpeg);
    VectorArt mount;
    // The mount spans x -68 to 68 and y -53 to 59, the picture x -60 to 60 and y -47 to 43, which
    // leaves a border of 8 pixels at the sides, 6 above and 16 below.
    mount.Add(ArtPath::Rectangle(-68, -53, 136, 112), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF)),
              ArtStroke{1, ArtColor::Hex(0x000000, 60)});
    const uint16_t mountId = dictionary.Shape(mount);
    SwfMatrix bitmapToShape;
    // Maps bitmap pixels to twips, 20 to a pixel: 20 · 120 / 640 = 3.75 twips each, so 640 of them
    // cover 120 pixels. The divisors assume a 640 × 480 JPEG.
    bitmapToShape.scaleX = Fixed16::FromDouble(Twips::kPerPixel * 120.0 / 640.0);
    bitmapToShape.scaleY = Fixed16::FromDouble(Twips::kPerPixel * 90.0 / 480.0);
    // The translation is the top left corner of the rectangle added below; the two must move
    // together.
    bitmapToShape.translateX = Twips::FromPixels(-60);
    bitmapToShape.translateY = Twips::FromPixels(-47);
    SwfShape photo;
    photo.SetStyles(0, photo.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmap, bitmapToShape)), 0);
    photo.AddRectangle({Twips::FromPixels(-60), Twips::FromPixels(60), Twips::FromPixels(-47), Twips::FromPixels(43)});
    const uint16_t photoId = dictionary.Shape(photo);
    SwfTimeline body;
    PlaceAt(body, 1, mountId);
    PlaceAt(body, 2, photoId);
    body.ShowFrame();
    return dictionary.Sprite(body);
}

std::vector<DriftingPiece> RisingThings() {
    std::vector<DriftingPiece> pieces;
    const uint32_t colors[] = {0xE94B5B, 0x4A90E2, 0x5CC45C, 0xF6C431};
    // Kind follows i % 3 and colour i % 4, so piece 3 is a balloon in the fourth colour, at x 30 +
    // 192 = 222 and y 60 + 291 = 351, below the 300-pixel stage.
    for (int i = 0; i < 6; ++i) {
        const ArtColor color = ArtColor::Hex(colors[i % 4]);
        VectorArt art = i % 3 == 0 ? art::Balloon(color, 44) : i % 3 == 1 ? art::Heart(color, 26) : art::Star(color, 14);
        pieces.push_back({std::move(art), {30.0 + i * 64.0, 60.0 + (i * 97) % 300}, {0, -0.6 - 0.1 * (i % 3)}, 0, 0});
    }
    return pieces;
}

// The cards fan out over the first second and then sway gently; the title sways with them.
std::vector<uint8_t> StartupScript() {
    ActionBuilder code;
    code.Set("t", 0);
    code.SetMember(as::This(), "onEnterFrame", as::Function({}, [](ActionBuilder& tick) {
        tick.Set("t", Var("t") + 1);
        // Climbs from 0 to 1 and stays there: 0.33 at t = 5, 1 from t = 15 on.
        tick.Local("open", script::MathCall("min", {1, Var("t") / 15}));
        for (int card = 0; card < kCards; ++card) {
            const ActionExpr clip = Var("card" + std::to_string(card));
            // The cards open to -14, 0 and 14 degrees. Adding the card number to the sine's phase
            // below keeps them from swaying in step.
            const double spread = (card - 1) * 14.0;
            tick.SetMember(clip, "_rotation",
                           Var("open") * spread + script::MathCall("sin", {Var("t") * 0.06 + card}) * 2);
            tick.SetMember(clip, "_x", ActionExpr(kWelcomeWidth / 2.0) + Var("open") * ((card - 1) * 96.0));
        }
    }));
    return code.Finish();
}

}  // namespace

std::vector<uint8_t> BuildStartupMovie(const std::vector<std::vector<uint8_t>>& sampleJpegs) {
    if (sampleJpegs.size() < static_cast<std::size_t>(kCards)) {
        throw std::invalid_argument("BuildStartupMovie: three sample photos are needed");
    }
    SwfMovie movie({6, kWelcomeWidth, kWelcomeHeight, protocol::kDesignFramesPerSecond});
    movie.Add(SetBackgroundColor({0xDD, 0xEE, 0xFB}));
    MovieDictionary dictionary(movie);
    VectorArt sky;
    sky.Add(ArtPath::Rectangle(0, 0, kWelcomeWidth, kWelcomeHeight),
            ArtPaint::Linear({0, 0}, {0, kWelcomeHeight}, std::vector<ArtColor>{ArtColor::Hex(0x9BD0F5), ArtColor::Hex(0xFFF1D6)}));
    const uint16_t background =
        DefineComponentSprite(dictionary, SceneBackground(ArtColor::Hex(0x9BD0F5), sky, RisingThings(), kWelcomeWidth, kWelcomeHeight));
    std::vector<uint16_t> cards;
    for (int card = 0; card < kCards; ++card) {
        cards.push_back(DefineCard(dictionary, sampleJpegs[static_cast<std::size_t>(card)]));
    }
    const TextLook look{DeviceFont::Verdana, 26, ArtColor::Hex(0x1F3A5A)};
    const uint16_t title = DefineTextLine(dictionary, look, kWelcomeWidth, 40);
    PlaceAt(movie, 1, background);
    for (int card = 0; card < kCards; ++card) {
        // Depths 2 to 4 lie over the background and under the title at 10. The script writes only
        // _x and _rotation, so the y of 150 given here stays.
        PlaceAt(movie, static_cast<uint16_t>(2 + card), cards[static_cast<std::size_t>(card)],
                PlacementMatrix(kWelcomeWidth / 2.0, 150), "card" + std::to_string(card));
    }
    // Centres by estimate: 18 characters · 26 · 0.58 is about 271 pixels, so the title starts near
    // 200 - 136 = 64.
    PlaceAt(movie, 10, title, PlacementMatrix(kWelcomeWidth / 2.0 - std::string(kWelcome).size() * 26 * 0.58 / 2, 236), "title");
    ActionBuilder text;
    text.SetMember(Var("title"), "kvLine", kWelcome);
    movie.Add(DoAction(text.Finish()));
    movie.Add(DoAction(StartupScript()));
    movie.ShowFrame();
    return movie.Finish();
}

}  // namespace tarveny
