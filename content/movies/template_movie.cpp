#include "content/movies/template_movie.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_sound_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/stage_placement.h"
#include "content/movies/template_placeholders.h"

namespace tarveny {
namespace {

constexpr uint16_t kMusicLoops = 65535;
// The two runs of decoration sprites: places 0–4 of every photo after "**kvstart", places
// 5–9 after "**kvstartb".
constexpr int kPlacesPerRun = 5;

// Depths of the root's clips, from the back: background, layout, photos, masks, frame,
// decorations (photo p's ten in place order, the higher in front), caption, buttons,
// intro and credits.
constexpr uint16_t kBackgroundDepth = 1;
constexpr uint16_t kLayoutDepth = 2;
constexpr uint16_t kFirstPhotoDepth = 10;
constexpr uint16_t kFirstMaskDepth = 70;
constexpr uint16_t kFrameDepth = 80;
constexpr uint16_t kFirstDecorationDepth = 100;
constexpr uint16_t kCaptionDepth = 700;
constexpr uint16_t kButtonsDepth = 710;
constexpr uint16_t kIntroDepth = 720;
constexpr uint16_t kCreditsDepth = 730;
constexpr double kParked = -4000;

// A photo clip: the slot's bitmap, 640 × 480, centred on the clip's origin.
uint16_t DefinePhotoSprite(MovieDictionary& dictionary, uint16_t bitmapId) {
    SwfMatrix bitmapToShape;
    bitmapToShape.scaleX = Fixed16{Twips::kPerPixel * Fixed16::kOne};
    bitmapToShape.scaleY = Fixed16{Twips::kPerPixel * Fixed16::kOne};
    bitmapToShape.translateX = Twips::FromPixels(-kSlotPictureWidth / 2);
    bitmapToShape.translateY = Twips::FromPixels(-kSlotPictureHeight / 2);
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId, bitmapToShape)), 0);
    shape.AddRectangle({Twips::FromPixels(-kSlotPictureWidth / 2), Twips::FromPixels(kSlotPictureWidth / 2),
                        Twips::FromPixels(-kSlotPictureHeight / 2), Twips::FromPixels(kSlotPictureHeight / 2)});
    SwfTimeline body;
    PlaceAt(body, 1, dictionary.Shape(shape));
    body.ShowFrame();
    return dictionary.Sprite(body);
}

uint16_t DefineMaskSprite(MovieDictionary& dictionary, const ArtPath& outline) {
    VectorArt mask;
    mask.Add(outline, ArtPaint::Solid(ArtColor::Hex(0x000000)));
    SwfTimeline body;
    PlaceAt(body, 1, dictionary.Shape(mask));
    body.ShowFrame();
    return dictionary.Sprite(body);
}

// The masks of the transitions, each 100 pixels across for the script to scale: the wipe
// grows from its left edge, the tear (a jagged lower edge) from its top edge, the circle
// from its centre.
std::array<uint16_t, 3> DefineMasks(MovieDictionary& dictionary) {
    std::vector<ArtPoint> tear{{-50, 0}, {50, 0}};
    for (int tooth = 10; tooth >= 0; --tooth) {
        tear.push_back({-50 + tooth * 10.0, tooth % 2 == 0 ? 100.0 : 91.0});
    }
    return {DefineMaskSprite(dictionary, ArtPath::Rectangle(0, -50, 100, 100)),
            DefineMaskSprite(dictionary, ArtPath::Polygon(tear)),
            DefineMaskSprite(dictionary, ArtPath::Circle({0, 0}, 50))};
}

// A part of the template as a sprite, marked with its component name ("kvbground" comes of
// the marker "**kvbground") when the template lets shows replace it.
uint16_t DefinePart(MovieDictionary& dictionary, const ComponentWriter& writer, std::string_view name, bool marked) {
    SwfTimeline body;
    if (marked) {
        body.Add(SpriteMarkerTag(SpriteNameMarker(name.substr(std::string_view("kv").size()))));
    }
    writer(dictionary, body);
    body.ShowFrame();
    return dictionary.Sprite(body);
}

// The decoration sprites: the start marker's own sprite and the 249 after it, then the
// same after the second marker. Gives the ids of places 0–4 of every photo, then of 5–9.
std::vector<uint16_t> DefineDecorationSprites(MovieDictionary& dictionary) {
    std::vector<uint16_t> ids;
    for (const std::string_view marker : {kSpriteStartMarker, kSpriteStartMarkerB}) {
        for (int k = 0; k < kTemplatePhotos * kPlacesPerRun; ++k) {
            SwfTimeline body;
            if (k == 0) {
                body.Add(SpriteMarkerTag(marker));
            }
            body.ShowFrame();
            ids.push_back(dictionary.Sprite(body));
        }
    }
    return ids;
}

// Places decoration i of photo p (1-based) from the runs DefineDecorationSprites made.
void PlaceDecorations(SwfTimeline& root, const std::vector<uint16_t>& ids) {
    for (int photo = 1; photo <= kTemplatePhotos; ++photo) {
        for (int place = 0; place < kPlacesPerPhoto; ++place) {
            const int run = place / kPlacesPerRun;
            const auto index = static_cast<std::size_t>(run * kTemplatePhotos * kPlacesPerRun +
                                                        (photo - 1) * kPlacesPerRun + place % kPlacesPerRun);
            const auto depth = static_cast<uint16_t>(kFirstDecorationDepth + (photo - 1) * kPlacesPerPhoto + place);
            PlaceAt(root, depth, ids[index], PlacementMatrix(kParked, kParked),
                    "d" + std::to_string(photo) + "_" + std::to_string(place));
        }
    }
}

void AddLabelledFrames(SwfMovie& movie, uint16_t musicId) {
    movie.Add(DoAction(StartCall()));
    movie.ShowFrame();
    movie.Add(FrameLabel(kPlayLabel));
    SwfSoundInfo loops;
    loops.loopCount = kMusicLoops;
    movie.Add(StartSound(musicId, loops));
    movie.Add(DoAction(LabelCall(kPlayLabel)));
    movie.ShowFrame();
    for (const char* label : kEditLabels) {
        movie.Add(FrameLabel(label));
        movie.Add(DoAction(LabelCall(label)));
        movie.ShowFrame();
    }
}

}  // namespace

std::vector<uint8_t> BuildTemplateMovie(const TemplateDesign& design, const std::vector<std::vector<uint8_t>>& slotJpegs,
                                        const Mp3Audio& music) {
    if (slotJpegs.size() != static_cast<std::size_t>(kTemplatePhotos)) {
        throw std::invalid_argument("BuildTemplateMovie: a template needs 50 slot pictures");
    }
    SwfMovie movie({6, kStageWidth, kStageHeight, protocol::kDesignFramesPerSecond});
    movie.Add(SetBackgroundColor({design.stageColor.red, design.stageColor.green, design.stageColor.blue}));
    movie.Add(DoAction(CaptionPlaceholders()));
    movie.Add(DoAction(NamedPlaceholderData()));
    MovieDictionary dictionary(movie);
    std::vector<uint16_t> photoIds;
    for (const std::vector<uint8_t>& jpeg : slotJpegs) {
        photoIds.push_back(DefinePhotoSprite(dictionary, dictionary.Jpeg(jpeg)));
    }
    movie.Add(DoAction(PlacementPlaceholders()));
    const uint16_t musicId = dictionary.Sound(music);
    const std::array<uint16_t, 3> masks = DefineMasks(dictionary);
    const bool marked = design.marksComponents;
    const uint16_t background = DefinePart(dictionary, design.parts.background, "kvbground", marked);
    const uint16_t layout = DefinePart(dictionary, design.parts.layout, "kvlayout", marked);
    const uint16_t frame = DefinePart(dictionary, design.parts.frame, "kvpframe", marked);
    const uint16_t caption = DefinePart(dictionary, design.parts.caption, "kvfont", marked);
    const uint16_t buttons = DefinePart(dictionary, design.parts.buttons, "kvbutton", marked);
    const uint16_t intro = DefinePart(dictionary, design.parts.intro, "kvintro", marked);
    const uint16_t credits = DefinePart(dictionary, design.parts.credits, "kvcredit", marked);
    const std::vector<uint16_t> decorations = DefineDecorationSprites(dictionary);

    PlaceAt(movie, kBackgroundDepth, background, {}, "kvbground");
    PlaceAt(movie, kLayoutDepth, layout, {}, "kvlayout");
    for (int photo = 1; photo <= kTemplatePhotos; ++photo) {
        PlaceAt(movie, static_cast<uint16_t>(kFirstPhotoDepth + photo), photoIds[static_cast<std::size_t>(photo - 1)],
                PlacementMatrix(kParked, kParked), "ph" + std::to_string(photo));
    }
    const char* const maskNames[] = {"kvMaskWipe", "kvMaskTear", "kvMaskCircle"};
    for (std::size_t i = 0; i < masks.size(); ++i) {
        PlaceAt(movie, static_cast<uint16_t>(kFirstMaskDepth + i), masks[i], PlacementMatrix(kParked, kParked), maskNames[i]);
    }
    PlaceAt(movie, kFrameDepth, frame, {}, "kvpframe");
    PlaceDecorations(movie, decorations);
    PlaceAt(movie, kCaptionDepth, caption, {}, "kvfont");
    PlaceAt(movie, kButtonsDepth, buttons, {}, "kvbutton");
    PlaceAt(movie, kIntroDepth, intro, {}, "kvintro");
    PlaceAt(movie, kCreditsDepth, credits, {}, "kvcredit");
    movie.Add(DoAction(BuildShowScript(design.script)));
    movie.ShowFrame();
    AddLabelledFrames(movie, musicId);
    return movie.Finish();
}

}  // namespace tarveny
