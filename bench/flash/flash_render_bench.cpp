// The player on a show-like movie beside the same pictures drawn directly with QPainter.
// The movie (732 × 549, 15 frames a second) is made by the SWF writer: 50 JPEG photos of
// 640 × 480, each shown for 30 frames in a bitmap fill that fades in through its alpha and
// is wiped in by a growing clip mask, over a gradient, inside a frame shape, under two
// bound device-font edit texts and ten rotating vector sprites. One iteration of
// `PlayerRendersEveryFrame` loads the movie and renders every frame, decoding included;
// one of `PainterDrawsEveryFrame` decodes each photo once with JpegCodec and draws the same
// frames from prepared paths. `PlayerFadesAPhoto` and `PainterFadesAPhoto` do the same for
// a 640 × 640 photo under a colour transform that changes every frame (a fade in from
// white, a tint towards sepia, a fade out to black). flash_render_ratio.py compares each
// pair, and sets each template of the content library (`TemplateRendersEveryFrame/<name>`:
// its raw movie played for 600 frames, every frame rendered) beside the show-like movie per
// frame.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "authoring/swf/swf_bitmap_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/codecs/jpeg_codec.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "platform/imaging/imaging_service.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

// Builds SWF movies in memory, plays them through SwfPlayer and MovieRenderer, and paints matching
// pictures with QPainter. ShowMovie writes the shared characters once, then for each photo a
// bitmap, a shape and its run of frames; FadeMovie writes one photo whose colour transform changes
// per frame. The geometry constants and the functions FadeOf, WipeOf, SpriteDegrees and FadeStepOf
// feed both sides, so a change there keeps the pair alike, while literal colours, texts and text
// positions must be changed in both places. A player is loaded first, then advanced before each
// render. The template cases register themselves during static initialisation.
constexpr int kStageWidth = 732;
constexpr int kStageHeight = 549;
constexpr int kPhotos = 50;
constexpr int kFramesPerPhoto = 30;
constexpr int kFadeFrames = 10;
constexpr int kWipeFrames = 15;
constexpr int kSprites = 10;
constexpr int kSpriteFrames = 12;
constexpr int kPhotoWidth = 640;
constexpr int kPhotoHeight = 480;
// Centres the photo: (732 - 640) / 2 is 46 and (549 - 480) / 2 is 34.5. Dividing by 2.0 keeps the
// half pixel that integer division would lose.
constexpr double kPhotoLeft = (kStageWidth - kPhotoWidth) / 2.0;
constexpr double kPhotoTop = (kStageHeight - kPhotoHeight) / 2.0;
// 50 photos of 30 frames make 1500 frames, or 100 seconds at 15 frames a second.
constexpr int kTotalFrames = kPhotos * kFramesPerPhoto;

// Character ids.
constexpr uint16_t kBackgroundId = 1;
constexpr uint16_t kMaskId = 2;
constexpr uint16_t kFrameId = 3;
constexpr uint16_t kFontId = 4;
constexpr uint16_t kTitleId = 5;
constexpr uint16_t kCaptionId = 6;
constexpr uint16_t kStarId = 7;
constexpr uint16_t kSpinnerId = 8;
// Photo shapes take ids 100 to 149 and bitmaps 200 to 249. Ids must be unique within a movie, so
// more than 100 photos would run the shape ids into the bitmap ids.
constexpr uint16_t kFirstPhotoShapeId = 100;
constexpr uint16_t kFirstBitmapId = 200;

// Depths: the wipe masks the photo above it.
constexpr uint16_t kBackgroundDepth = 1;
// The mask sits below the photo and clips up to the photo's depth, so the frame, texts and sprites
// at higher depths stay whole.
constexpr uint16_t kMaskDepth = 2;
constexpr uint16_t kPhotoDepth = 3;
constexpr uint16_t kFrameDepth = 4;
constexpr uint16_t kTitleDepth = 5;
constexpr uint16_t kCaptionDepth = 6;
// The ten sprites take depths 10 to 19, one each, because a depth holds a single character.
constexpr uint16_t kFirstSpriteDepth = 10;

// SWF coordinates are whole twips, 20 to the pixel, so the value is rounded to the nearest one:
// 34.5 pixels become 690.
Twips Px(double pixels) {
    return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))};
}

// Counting from one makes the first frame visible at 0.1 and frame 9 the first at full opacity.
// Later frames stay at 1, which lets ShowMovie stop sending alpha after kFadeFrames.
double FadeOf(int frameOfPhoto) {
    return std::min(1.0, (frameOfPhoto + 1) / static_cast<double>(kFadeFrames));
}

// Goes from 1/15 on frame 0, about 42.7 of the 640 pixels, to the full width on frame 14, and
// holds there.
double WipeOf(int frameOfPhoto) {
    return std::min(1.0, (frameOfPhoto + 1) / static_cast<double>(kWipeFrames));
}

// Centres run from x 40 to x 688 in steps of 72, so stars of radius 12 stay inside the stage and
// do not touch each other.
QPointF SpriteCentre(int sprite) {
    return QPointF(40 + sprite * 72, 520);
}

// Turns 30 degrees per frame and starts again after 12, so frame 13 is at 30 degrees. The painter
// gets from this the same cycle as the looping sprite.
double SpriteDegrees(int frame) {
    return (frame % kSpriteFrames) * 360.0 / kSpriteFrames;
}

// A five-pointed star around the origin, radius 12 pixels.
std::vector<QPointF> StarPoints() {
    // Ten points, 36 degrees apart, alternate between radius 12 and 5. The first is at (0, -12),
    // straight up because y grows downwards. The outline is left open, so users start at the last
    // point and draw a line to each of the ten.
    std::vector<QPointF> points;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 12 : 5;
        const double angle = point * std::numbers::pi / 5 - std::numbers::pi / 2;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

// Scales the character along its own x axis, then rotates and moves it. Height is not scaled,
// which is what lets the mask grow sideways only. Placed(0.5, 0, 46, 34.5) gives scaleX 0.5,
// scaleY 1, no skew and a shift of 920 and 690 twips. Positive degrees turn clockwise on screen,
// as in QPainter.
SwfMatrix Placed(double scaleX, double degrees, double x, double y) {
    const double radians = degrees * std::numbers::pi / 180;
    SwfMatrix matrix;
    matrix.scaleX = Fixed16::FromDouble(scaleX * std::cos(radians));
    matrix.rotateSkew0 = Fixed16::FromDouble(scaleX * std::sin(radians));
    matrix.rotateSkew1 = Fixed16::FromDouble(-std::sin(radians));
    matrix.scaleY = Fixed16::FromDouble(std::cos(radians));
    matrix.translateX = Px(x);
    matrix.translateY = Px(y);
    return matrix;
}

// With a clip depth the character is not drawn; its area becomes a mask for the depths above it up
// to and including that one.
SwfTag PlaceTag(uint16_t id, uint16_t depth, const SwfMatrix& matrix,
                std::optional<uint16_t> clipDepth = std::nullopt) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = id;
    place.matrix = matrix;
    place.clipDepth = clipDepth;
    return PlaceObject2(place);
}

// Changes what already stands at the depth, so a character must have been placed there before.
// Without an alpha the tag carries no colour transform, and the character keeps the one it has.
SwfTag MoveTag(uint16_t depth, const SwfMatrix& matrix, std::optional<double> alpha) {
    SwfPlaceObject place;
    place.depth = depth;
    place.move = true;
    place.matrix = matrix;
    if (alpha) {
        SwfColorTransform fade;
        // Alpha is stored as 8.8 fixed point, where 256 means 1: 0.1 becomes 25.6 and is rounded
        // to 26.
        fade.alphaMultiplier = Fixed8{static_cast<int16_t>(std::lround(*alpha * 256))};
        place.colorTransform = fade;
    }
    return PlaceObject2(place);
}

SwfRect StageRect(double left, double top, double width, double height) {
    // The initialiser goes left, right, top, bottom, not left, top, right, bottom. A 732 by 549
    // stage at the origin gives 0, 14640, 0, 10980 twips.
    return SwfRect{Px(left), Px(left + width), Px(top), Px(top + height)};
}

void DefineStaticCharacters(SwfMovie& movie) {
    SwfShape background;
    SwfMatrix across;
    // An SWF gradient is defined on a square 32768 twips wide, so 14640 / 32768, about 0.447, fits
    // it to the stage width.
    across.scaleX = Fixed16::FromDouble(kStageWidth * 20.0 / 32768);
    across.scaleY = across.scaleX;
    // The gradient square is centred on its origin, so it is moved right by half the stage;
    // otherwise the stage would show just the second half of the blend.
    across.translateX = Px(kStageWidth / 2.0);
    background.SetStyles(0, background.AddFillStyle(SwfFillStyle::Gradient(
                                SwfFillType::LinearGradient, across,
                                {{0, {30, 40, 90, 255}}, {255, {200, 180, 120, 255}}})),
                         0);
    background.AddRectangle(StageRect(0, 0, kStageWidth, kStageHeight));
    // Shape3 is used for its colours with an alpha channel, which the fill styles here supply.
    movie.Add(DefineShape(kBackgroundId, background, SwfShapeVersion::Shape3));

    SwfShape mask;
    // Only the area of a mask counts, so the colour has no effect on the picture. The rectangle
    // starts at its own origin, which keeps the left edge still while the width is scaled.
    mask.SetStyles(0, mask.AddFillStyle(SwfFillStyle::Solid({0, 0, 0, 255})), 0);
    mask.AddRectangle(StageRect(0, 0, kPhotoWidth, kPhotoHeight));
    movie.Add(DefineShape(kMaskId, mask, SwfShapeVersion::Shape3));

    SwfShape frame;
    // Index 0 means no fill, so only the outline is drawn. 120 twips are 6 pixels, the pen width
    // on the painter side.
    frame.SetStyles(0, 0, frame.AddLineStyle({120, {250, 250, 240, 255}}));
    // The line runs 4 pixels outside the photo and is 6 wide, so it covers the band from 1 to 7
    // pixels beyond the photo's edge.
    frame.AddRectangle(StageRect(kPhotoLeft - 4, kPhotoTop - 4, kPhotoWidth + 8, kPhotoHeight + 8));
    movie.Add(DefineShape(kFrameId, frame, SwfShapeVersion::Shape3));

    SwfFont font;
    // The font gets a name but no glyphs, so the text is drawn with the system's font.
    font.name = "Arial";
    movie.Add(DefineFont2(kFontId, font));
    for (const auto& [id, variable, text] :
         {std::tuple<uint16_t, const char*, const char*>{kTitleId, "title", "Summer holiday"},
          {kCaptionId, "caption", "Walking along the beach at sunset"}}) {
        SwfEditText field;
        // Both fields span the stage width so that centred text lands in the middle; their heights
        // on the stage come from the place tags.
        field.bounds = StageRect(0, 0, kStageWidth, 30);
        field.variableName = variable;
        field.fontId = kFontId;
        // 24 pixels in twips, equal to the pixel size set on the painter's font.
        field.fontHeightTwips = 24 * 20;
        field.color = SwfRgba{255, 255, 255, 255};
        field.layout = SwfEditTextLayout{SwfTextAlign::Center, 0, 0, 0, 0};
        field.initialText = text;
        movie.Add(DefineEditText(id, field));
    }

    SwfShape star;
    star.SetStyles(0, star.AddFillStyle(SwfFillStyle::Solid({250, 210, 40, 255})), 0);
    const std::vector<QPointF> points = StarPoints();
    // Starting at the last point makes the ten lines that follow close the star.
    star.MoveTo(Px(points.back().x()), Px(points.back().y()));
    for (const QPointF& point : points) {
        star.LineTo(Px(point.x()), Px(point.y()));
    }
    movie.Add(DefineShape(kStarId, star, SwfShapeVersion::Shape3));
    SwfTimeline spinner;
    // Depths inside a sprite are its own, so depth 1 here does not collide with the background's
    // depth 1 on the main timeline.
    spinner.Add(PlaceTag(kStarId, 1, {}));
    spinner.ShowFrame();
    // Starts at 1 because the placed star already is the frame at 0 degrees. The last frame stands
    // at 330, so the jump back to the start is another even step of 30.
    for (int frame = 1; frame < kSpriteFrames; ++frame) {
        spinner.Add(MoveTag(1, Placed(1, SpriteDegrees(frame), 0, 0), std::nullopt));
        spinner.ShowFrame();
    }
    movie.Add(DefineSprite(kSpinnerId, spinner));
}

void DefinePhoto(SwfMovie& movie, int photo, const std::vector<uint8_t>& jpeg) {
    // Photo 7 gets bitmap 207 and shape 107.
    const auto bitmapId = static_cast<uint16_t>(kFirstBitmapId + photo);
    // The bitmap goes in before the shape, whose fill refers to it by id.
    movie.Add(DefineBitsJpeg2(bitmapId, jpeg));
    SwfMatrix oneToOne;
    // A bitmap fill maps picture pixels to twips, so a scale of 20 shows the photo at its own
    // size; a scale of 1 would shrink it to a twentieth.
    oneToOne.scaleX = oneToOne.scaleY = Fixed16::FromDouble(Twips::kPerPixel);
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, bitmapId,
                                                               oneToOne)),
                    0);
    shape.AddRectangle(StageRect(0, 0, kPhotoWidth, kPhotoHeight));
    movie.Add(DefineShape(static_cast<uint16_t>(kFirstPhotoShapeId + photo), shape,
                          SwfShapeVersion::Shape3));
}

const std::vector<std::vector<uint8_t>>& Photos() {
    static const std::vector<std::vector<uint8_t>> photos = [] {
        std::vector<std::vector<uint8_t>> made;
        for (int photo = 0; photo < kPhotos; ++photo) {
            // Each photo a little different, so none decodes from another's cache.
            made.push_back(test::MakeTestJpeg(kPhotoWidth, kPhotoHeight, 80 + photo % 10));
        }
        return made;
    }();
    return photos;
}

const std::vector<uint8_t>& ShowMovie() {
    static const std::vector<uint8_t> bytes = [] {
        SwfMovie movie({.version = 6, .widthPixels = kStageWidth, .heightPixels = kStageHeight,
                        .framesPerSecond = 15});
        DefineStaticCharacters(movie);
        // The background, frame, texts and spinners are placed once. SWF keeps a placed character
        // on display until it is removed, so the photo loop touches only the mask and the photo.
        movie.Add(PlaceTag(kBackgroundId, kBackgroundDepth, {}));
        movie.Add(PlaceTag(kFrameId, kFrameDepth, {}));
        movie.Add(PlaceTag(kTitleId, kTitleDepth, Placed(1, 0, 0, 8)));
        movie.Add(PlaceTag(kCaptionId, kCaptionDepth, Placed(1, 0, 0, 480)));
        for (int sprite = 0; sprite < kSprites; ++sprite) {
            const QPointF centre = SpriteCentre(sprite);
            // The ten placements share one definition, but each has a depth of its own and plays
            // as a separate instance.
            movie.Add(PlaceTag(kSpinnerId, static_cast<uint16_t>(kFirstSpriteDepth + sprite),
                               Placed(1, 0, centre.x(), centre.y())));
        }
        for (int photo = 0; photo < kPhotos; ++photo) {
            DefinePhoto(movie, photo, Photos()[photo]);
            for (int frame = 0; frame < kFramesPerPhoto; ++frame) {
                const SwfMatrix wipe = Placed(WipeOf(frame), 0, kPhotoLeft, kPhotoTop);
                const SwfMatrix photoPlace = Placed(1, 0, kPhotoLeft, kPhotoTop);
                if (frame == 0) {
                    // The mask and photo of the previous picture must go first, as a new character
                    // cannot simply be placed at an occupied depth. For the first photo the two
                    // depths are still empty.
                    movie.Add(RemoveObject2(kMaskDepth));
                    movie.Add(RemoveObject2(kPhotoDepth));
                    // Naming the photo's depth as clip depth is what turns this shape into the
                    // wipe.
                    movie.Add(PlaceTag(kMaskId, kMaskDepth, wipe, kPhotoDepth));
                    movie.Add(PlaceTag(static_cast<uint16_t>(kFirstPhotoShapeId + photo),
                                       kPhotoDepth, photoPlace));
                    // PlaceTag carries no alpha, so this move in the same frame sets it to 0.1;
                    // without it the photo would flash up at full strength for one frame.
                    movie.Add(MoveTag(kPhotoDepth, photoPlace, FadeOf(frame)));
                } else {
                    // Frame 14 writes the full width and frame 9 full opacity, and both then
                    // persist. Frames 15 to 29 of a photo therefore carry no change tags for mask
                    // or photo, only the end of the frame.
                    if (frame < kWipeFrames) {
                        movie.Add(MoveTag(kMaskDepth, wipe, std::nullopt));
                    }
                    if (frame < kFadeFrames) {
                        movie.Add(MoveTag(kPhotoDepth, photoPlace, FadeOf(frame)));
                    }
                }
                movie.ShowFrame();
            }
        }
        return movie.Finish();
    }();
    return bytes;
}

void PlayerRendersEveryFrame(benchmark::State& state) {
    const std::vector<uint8_t>& movie = ShowMovie();
    // The target is allocated once, so its allocation is not part of the frame cost.
    QImage image(kStageWidth, kStageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // A new player and renderer per iteration keep decoded pictures and other cached state
        // from passing into the next one, so each iteration pays for decoding again.
        SwfPlayer player;
        MovieRenderer renderer;
        if (!player.Load(movie)) {
            state.SkipWithError("the movie does not load");
            return;
        }
        for (int frame = 0; frame < kTotalFrames; ++frame) {
            // The renderer draws the player's present state, so the step has to come before the
            // drawing.
            player.Advance();
            renderer.Render(player, image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTotalFrames);
}

// Turns the decoder's packed three-byte pixels into the 32-bit rows QPainter draws from. It uses
// the first decoded frame and expects a picture that decodes.
QImage DecodedPhoto(const std::vector<uint8_t>& jpeg) {
    const auto decoded = JpegCodec::Decode(jpeg);
    QImage image(decoded->width, decoded->height, QImage::Format_RGB32);
    const std::vector<uint8_t>& rgb = decoded->frames.front();
    for (int y = 0; y < image.height(); ++y) {
        // Rows are fetched one by one, since QImage sets the length of a row itself.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The index is computed in size_t. In a photo 640 wide, the pixel at x 1, y 2 starts
            // at byte (2 * 640 + 1) * 3 = 3843.
            const uint8_t* p = &rgb[(static_cast<std::size_t>(y) * image.width() + x) * 3];
            row[x] = qRgb(p[0], p[1], p[2]);
        }
    }
    return image;
}

void PainterDrawsEveryFrame(benchmark::State& state) {
    const ImagingSession imaging;
    QImage image(kStageWidth, kStageHeight, QImage::Format_RGB32);
    // Runs over the stage width between the same two colours as the movie's background fill.
    QLinearGradient gradient(0, 0, kStageWidth, 0);
    gradient.setColorAt(0, QColor(30, 40, 90));
    gradient.setColorAt(1, QColor(200, 180, 120));
    QPainterPath star;
    const std::vector<QPointF> points = StarPoints();
    // Starts at the last point for the same reason as the movie's star: the lines then close the
    // path.
    star.moveTo(points.back());
    for (const QPointF& point : points) {
        star.lineTo(point);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    const QFontMetricsF metrics(font);
    const QString title = QStringLiteral("Summer holiday");
    const QString caption = QStringLiteral("Walking along the beach at sunset");
    // The texts' places worked out once, as the player's layout cache does.
    const QPointF titleAt((kStageWidth - metrics.horizontalAdvance(title)) / 2, 10 + metrics.ascent());
    const QPointF captionAt((kStageWidth - metrics.horizontalAdvance(caption)) / 2,
                            482 + metrics.ascent());
    const QRectF photoArea(kPhotoLeft, kPhotoTop, kPhotoWidth, kPhotoHeight);
    for (auto _ : state) {
        // Declared inside the iteration so that it is filled afresh each time; frame 0 decodes a
        // photo before anything is drawn.
        QImage photo;
        for (int frame = 0; frame < kTotalFrames; ++frame) {
            // Splits the running frame number: frame 65 is frame 5 of photo 2.
            const int frameOfPhoto = frame % kFramesPerPhoto;
            if (frameOfPhoto == 0) {
                photo = DecodedPhoto(Photos()[frame / kFramesPerPhoto]);
            }
            // The painter ends with each pass of the frame loop, so its drawing is finished before
            // the pixels are read below.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillRect(image.rect(), gradient);
            // Clip and opacity are meant for the photo alone; without the save and restore pair
            // the frame, texts and stars would be cut off and faded too.
            painter.save();
            // Narrows the visible width as the growing mask does, from about 42.7 pixels on a
            // photo's first frame to 640.
            painter.setClipRect(QRectF(kPhotoLeft, kPhotoTop, kPhotoWidth * WipeOf(frameOfPhoto),
                                       kPhotoHeight));
            painter.setOpacity(FadeOf(frameOfPhoto));
            painter.drawImage(photoArea.topLeft(), photo);
            painter.restore();
            painter.setPen(QPen(QColor(250, 250, 240), 6));
            painter.drawRect(photoArea.adjusted(-4, -4, 4, 4));
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(titleAt, title);
            painter.drawText(captionAt, caption);
            for (int sprite = 0; sprite < kSprites; ++sprite) {
                painter.save();
                // Moving before rotating turns the star about its own centre; in the other order
                // it would swing around the corner of the stage.
                painter.translate(SpriteCentre(sprite));
                painter.rotate(SpriteDegrees(frame));
                painter.fillPath(star, QColor(250, 210, 40));
                painter.restore();
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTotalFrames);
}

// The colour-transform case: a 640 × 640 photo through three phases of 100 frames each.
constexpr int kColourFadeSide = 640;
constexpr int kColourFadePhaseFrames = 100;
constexpr int kColourFadeFrames = 3 * kColourFadePhaseFrames;
// These ids belong to a movie of their own, so they may repeat numbers used in the show-like
// movie.
constexpr uint16_t kColourFadeBitmapId = 1;
constexpr uint16_t kColourFadeShapeId = 2;

// The transform of a frame, as the movie stores it: 8.8 multipliers and whole addends.
// Fade in from white (the photo over white at a growing weight), tint towards sepia
// (blue and green turned down, red and green lifted), fade out to black.
struct FadeStep {
    std::array<int16_t, 3> multiply;  // 256 is 1
    // Added after the multiplication, in steps of the 0 to 255 colour range. Halfway through the
    // first fade a value of 100 becomes 100 * 128 / 256 + 128 = 178.
    std::array<int16_t, 3> add;
};

// Expects a frame from 0 to 299. The quotient picks the phase, and every frame from 200 on takes
// the fade to black.
FadeStep FadeStepOf(int frame) {
    const int phase = frame / kColourFadePhaseFrames;
    // Counting from one makes t run from 0.01 to exactly 1, so each phase reaches its end value:
    // frame 99 shows the unchanged photo and frame 299 is black.
    const double t = (frame % kColourFadePhaseFrames + 1) / static_cast<double>(kColourFadePhaseFrames);
    if (phase == 0) {
        // Weight and white share make up the whole between them. Frame 0 has t 0.01, so the weight
        // is 2.56 rounded to 3 and the white addend 252; frame 99 has 256 and 0.
        const auto weight = static_cast<int16_t>(std::lround(t * 256));
        const auto white = static_cast<int16_t>(std::lround(255 * (256 - weight) / 256.0));
        return {{weight, weight, weight}, {white, white, white}};
    }
    if (phase == 1) {
        // Starts near the plain photo and ends on frame 199 with multipliers 256, 216 and 146 and
        // addends 30, 15 and 0. The next phase does not carry the tint on.
        return {{256, static_cast<int16_t>(std::lround(256 - 40 * t)), static_cast<int16_t>(std::lround(256 - 110 * t))},
                {static_cast<int16_t>(std::lround(30 * t)), static_cast<int16_t>(std::lround(15 * t)), 0}};
    }
    const auto weight = static_cast<int16_t>(std::lround((1 - t) * 256));
    return {{weight, weight, weight}, {0, 0, 0}};
}

// The multipliers are already in 8.8 form and are taken over as they are, in the order red, green,
// blue. Alpha is left at its default.
SwfColorTransform StoredFade(const FadeStep& step) {
    SwfColorTransform transform;
    transform.redMultiplier = Fixed8{step.multiply[0]};
    transform.greenMultiplier = Fixed8{step.multiply[1]};
    transform.blueMultiplier = Fixed8{step.multiply[2]};
    transform.redAddend = step.add[0];
    transform.greenAddend = step.add[1];
    transform.blueAddend = step.add[2];
    return transform;
}

// One JPEG serves both the movie and the painter, so both sides decode the same data.
const std::vector<uint8_t>& FadePhoto() {
    static const std::vector<uint8_t> photo = test::MakeTestJpeg(kColourFadeSide, kColourFadeSide, 85);
    return photo;
}

const std::vector<uint8_t>& FadeMovie() {
    static const std::vector<uint8_t> bytes = [] {
        SwfMovie movie({.version = 6, .widthPixels = kColourFadeSide, .heightPixels = kColourFadeSide, .framesPerSecond = 15});
        movie.Add(DefineBitsJpeg2(kColourFadeBitmapId, FadePhoto()));
        SwfMatrix oneToOne;
        oneToOne.scaleX = oneToOne.scaleY = Fixed16::FromDouble(Twips::kPerPixel);
        SwfShape shape;
        shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Bitmap(SwfFillType::ClippedBitmap, kColourFadeBitmapId, oneToOne)), 0);
        shape.AddRectangle(StageRect(0, 0, kColourFadeSide, kColourFadeSide));
        movie.Add(DefineShape(kColourFadeShapeId, shape, SwfShapeVersion::Shape3));
        for (int frame = 0; frame < kColourFadeFrames; ++frame) {
            SwfPlaceObject place;
            place.depth = 1;
            // Only the first frame names the character; later frames change the one standing at
            // depth 1. With no matrix given it stays at the origin and fills the stage.
            place.move = frame > 0;
            if (frame == 0) {
                place.characterId = kColourFadeShapeId;
            }
            // A place tag can carry a colour transform too, so the first frame needs no extra move
            // to start nearly white.
            place.colorTransform = StoredFade(FadeStepOf(frame));
            movie.Add(PlaceObject2(place));
            movie.ShowFrame();
        }
        return movie.Finish();
    }();
    return bytes;
}

void PlayerFadesAPhoto(benchmark::State& state) {
    QImage image(kColourFadeSide, kColourFadeSide, QImage::Format_RGB32);
    for (auto _ : state) {
        SwfPlayer player;
        MovieRenderer renderer;
        if (!player.Load(FadeMovie())) {
            state.SkipWithError("the movie does not load");
            return;
        }
        for (int frame = 0; frame < kColourFadeFrames; ++frame) {
            player.Advance();
            renderer.Render(player, image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kColourFadeFrames);
}

// The same frames with QPainter as one would draw them by hand: the fades as the photo
// at a weight over white or black, the tint as the photo multiplied by one colour and
// lifted by another (its multipliers are at most 1, its addends at least 0).
void PainterFadesAPhoto(benchmark::State& state) {
    QImage image(kColourFadeSide, kColourFadeSide, QImage::Format_RGB32);
    const QRect area(0, 0, kColourFadeSide, kColourFadeSide);
    for (auto _ : state) {
        // Decoded inside the iteration to match the player, which loads its movie anew each time.
        const QImage photo = DecodedPhoto(FadePhoto());
        for (int frame = 0; frame < kColourFadeFrames; ++frame) {
            const FadeStep step = FadeStepOf(frame);
            // A new painter each frame starts with normal composition and full opacity, so the
            // tint's modes do not leak into the next frame.
            QPainter painter(&image);
            const int phase = frame / kColourFadePhaseFrames;
            if (phase == 1) {
                // The order follows the transform: photo, then multiply, then add. Adding first
                // would scale the addends as well.
                painter.drawImage(0, 0, photo);
                painter.setCompositionMode(QPainter::CompositionMode_Multiply);
                // QColor takes 0 to 255, so multipliers are rescaled from 256: 256 becomes 255 and
                // 216 becomes 215.
                painter.fillRect(area, QColor(std::min(255, step.multiply[0] * 255 / 256),
                                              std::min(255, step.multiply[1] * 255 / 256),
                                              std::min(255, step.multiply[2] * 255 / 256)));
                // Plus stops at 255 per channel, so lifted bright pixels do not wrap round to
                // dark.
                painter.setCompositionMode(QPainter::CompositionMode_Plus);
                painter.fillRect(area, QColor(step.add[0], step.add[1], step.add[2]));
            } else {
                painter.fillRect(area, phase == 0 ? Qt::white : Qt::black);
                // Drawing at weight w over a filled area gives photo * w + area * (1 - w). Over
                // white that equals the stored multiplier and addend apart from rounding; over
                // black the addend is 0.
                painter.setOpacity(step.multiply[0] / 256.0);
                painter.drawImage(0, 0, photo);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kColourFadeFrames);
}

// A template movie of the content library as the player shows it: intro, photos, credits
// and end at the template's own settings, every frame rendered.
constexpr int kTemplateFrames = 600;

// Plays a fixed 600 frames whatever the movie's own length, so the time per iteration can be
// divided by the same number for each template.
void TemplateRendersEveryFrame(benchmark::State& state, const std::vector<uint8_t>& movie) {
    QImage image(kStageWidth, kStageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        SwfPlayer player;
        MovieRenderer renderer;
        if (!player.Load(movie)) {
            state.SkipWithError("the template movie does not load");
            return;
        }
        for (int frame = 0; frame < kTemplateFrames; ++frame) {
            player.Advance();
            renderer.Render(player, image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTemplateFrames);
}

// Reads the raw bytes through stream buffer iterators, which do not skip white space as formatted
// reading would. A file that cannot be opened gives an empty result.
std::vector<uint8_t> ReadMovie(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One case per template movie the build generated, in name order.
const bool kTemplatesRegistered = [] {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TARVENY_BENCH_TEMPLATE_MOVIES_DIR)) {
        if (entry.path().extension() == ".swf") {
            paths.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting gives the same order of cases on each run. Whole
    // paths are compared, so the folder counts before the file name.
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        // The movie is read here, before any timing, and its bytes are kept with the registered
        // case for the rest of the run. The case name uses the file name without folder and
        // extension.
        benchmark::RegisterBenchmark(("TemplateRendersEveryFrame/" + path.stem().string()).c_str(),
                                     TemplateRendersEveryFrame, ReadMovie(path))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // The value only gives the constant something to be initialised with; the registration is the
    // side effect, done before main runs the benchmarks.
    return true;
}();

// Wall-clock time is compared on both sides, so work done on other threads counts by how long it
// takes, which the default CPU time of the main thread would miss.
BENCHMARK(PlayerRendersEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PainterDrawsEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlayerFadesAPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PainterFadesAPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tarveny
