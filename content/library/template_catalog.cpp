/*
 * Builds the designs and songs of the templates. A theme function starts from NewTemplate, paints
 * an overlay, passes it to SceneBackground with any drifting pieces, lets SetThemeParts fill the
 * remaining parts, and finally sets the transitions and the music. The default template follows
 * the same path with a plain BackgroundComponent, while the custom base takes its parts ready-made
 * from DefaultCustomComponents. The functions share no changing state; random placement comes from
 * a generator created inside each Scatter call, so editing one theme function leaves the other
 * templates as they are.
 */
#include "content/library/template_catalog.h"

#include "content/art/celebration_art.h"
#include "content/art/nature_art.h"
#include "content/art/theme_art.h"
#include "content/library/component_catalog.h"
#include "content/library/music_catalog.h"
#include "content/movies/background_component.h"
#include "content/movies/buttons_component.h"
#include "content/movies/caption_component.h"
#include "content/movies/credits_component.h"
#include "content/movies/frame_component.h"
#include "content/movies/intro_component.h"
#include "content/movies/layout_component.h"
#include "content/sound/seeded_random.h"

namespace tarveny {
namespace {

constexpr double kThemeStageWidth = kStageWidth;
constexpr double kThemeStageHeight = kStageHeight;

ArtColor ThemeColor(uint32_t rgb) { return ArtColor::Hex(rgb); }

// A short piece for a template's music slot: one section between intro and ending.
SongStyle TemplateSong(uint32_t seed, double tempo, int beats, int tonic, Instrument lead, Instrument chords,
                       ChordPlaying playing, DrumPattern drums) {
    // The fixed false means that these songs are not in a minor key.
    return MakeSongStyle(seed, tempo, beats, tonic, false, lead, chords, playing, drums, 1);
}

// Sets the names and the stage colour; the parts, the script and the music keep their defaults
// until the caller fills them.
TemplateEntry NewTemplate(const char* category, const char* name, uint32_t stageColor) {
    TemplateEntry entry;
    entry.design.category = category;
    entry.design.name = name;
    entry.design.stageColor = ThemeColor(stageColor);
    return entry;
}

// The parts every theme shares in its own colours: layout, frame, caption, buttons, intro
// and credits.
void SetThemeParts(TemplateDesign& design, const StagePhotoRect& rect, art::FrameStyle frame,
                   ArtColor frameColor, art::ButtonStyle buttons, ArtColor buttonColor,
                   const TextLook& caption, IntroStyle intro, const TextLook& title,
                   CreditsStyle credits, const TextLook& creditLines) {
    // The same rectangle goes to the script and to the layout part; setting both here keeps them
    // in agreement. The background and the transitions are not touched, so the caller has to set
    // them.
    design.script.photoRect = rect;
    design.parts.layout = LayoutComponent(rect);
    design.parts.frame = FrameComponent(frame, frameColor);
    design.parts.caption = CaptionComponent(caption);
    design.parts.buttons = ButtonsComponent(buttons, buttonColor);
    design.parts.intro = IntroComponent(intro, title);
    design.parts.credits = CreditsComponent(credits, creditLines);
}

// Makes count pieces with random start, step and spin. Start points are spread over the whole
// stage, steps lie between minStep and maxStep for x and y separately, and the turn lies between
// -spin and spin. twinkle is passed on unchanged, so it is the same for the whole batch.
std::vector<DriftingPiece> Scatter(uint32_t seed, int count, const std::function<VectorArt(SeededRandom&)>& make,
                                   ArtPoint minStep, ArtPoint maxStep, double spin, double twinkle) {
    SeededRandom random(seed);
    std::vector<DriftingPiece> pieces;
    for (int i = 0; i < count; ++i) {
        // make draws from the same generator as the placement below, so a change in how many
        // numbers it takes moves this piece and those after it.
        VectorArt art = make(random);
        // Braces evaluate their elements from left to right, which fixes the order of the draws:
        // start x, start y, step x, step y, spin. Function arguments in parentheses would leave
        // that order open.
        pieces.push_back({std::move(art),
                          {random.Between(0, kThemeStageWidth), random.Between(0, kThemeStageHeight)},
                          {random.Between(minStep.x, maxStep.x), random.Between(minStep.y, maxStep.y)},
                          spin == 0 ? 0 : random.Between(-spin, spin),
                          twinkle});
    }
    return pieces;
}

TemplateEntry FlipAlbum() {
    TemplateEntry entry = NewTemplate("Elegant", "Flip_Album", 0x5A1024);
    TemplateDesign& design = entry.design;
    VectorArt overlay;
    // A vignette: faint white in the middle turning to a stronger black at the rim, centred
    // slightly above the middle of the stage. The pattern and the flourishes are added after it,
    // so it does not darken them.
    overlay.Add(ArtPath::Rectangle(0, 0, kThemeStageWidth, kThemeStageHeight),
                ArtPaint::Radial({kThemeStageWidth / 2, kThemeStageHeight * 0.45}, kThemeStageWidth * 0.7, kThemeStageHeight * 0.8,
                                 {{0.0, ArtColor::Hex(0xFFFFFF, 40)}, {1.0, ArtColor::Hex(0x000000, 140)}}));
    overlay.Add(art::Damask(ArtColor::Hex(0xF2D16B, 22)));
    overlay.Add(art::CornerFlourishes(ThemeColor(0xE2C06A)));
    design.parts.background = SceneBackground(ThemeColor(0x7A1530), overlay, {});
    const ArtColor cream = ThemeColor(0xF6E7C8);
    SetThemeParts(design, {146, 56, 440, 330, 0}, art::FrameStyle::Classic, ThemeColor(0xC9A13B), art::ButtonStyle::Round,
                  ThemeColor(0xC9A13B), {DeviceFont::Verdana, 22, cream}, IntroStyle::Curtain, {DeviceFont::Verdana, 44, cream},
                  CreditsStyle::FadeOut, {DeviceFont::Verdana, 22, cream});
    design.script.transitions = {1};
    entry.music = TemplateSong(11, 84, 3, 57, Instrument::Piano, Instrument::Strings, ChordPlaying::Sustained,
                               DrumPattern::None);
    return entry;
}

TemplateEntry StarsHighlight() {
    TemplateEntry entry = NewTemplate("Elegant", "Stars_Highlight", 0x101838);
    TemplateDesign& design = entry.design;
    VectorArt overlay;
    overlay.Add(ArtPath::Rectangle(0, 0, kThemeStageWidth, kThemeStageHeight),
                ArtPaint::Linear({0, 0}, {0, kThemeStageHeight}, std::vector<ArtColor>{ArtColor::Hex(0x0B1030, 0), ArtColor::Hex(0x5B2A7A, 200)}));
    overlay.Add(art::Moon(30), ArtTransform::Translate(640, 70));
    // Steps of -0.08 to 0.08 in x and 0 in y give a slight sideways drift, either way, at a
    // constant height.
    std::vector<DriftingPiece> stars = Scatter(
        23, 34, [](SeededRandom& random) { return art::StarDot(random.Between(1.2, 3.2)); }, {-0.08, 0}, {0.08, 0}, 0, 0.9);
    design.parts.background = SceneBackground(ThemeColor(0x141E4A), overlay, std::move(stars));
    const ArtColor silver = ThemeColor(0xE6EAF5);
    SetThemeParts(design, {136, 48, 460, 345, 0}, art::FrameStyle::SimpleLine, ThemeColor(0xD6DCEA), art::ButtonStyle::Round,
                  ThemeColor(0x8C9BD6), {DeviceFont::Verdana, 22, silver}, IntroStyle::ZoomIn, {DeviceFont::Verdana, 46, ThemeColor(0xFFE9A8)},
                  CreditsStyle::Roll, {DeviceFont::Verdana, 22, silver});
    design.script.transitions = {159, 6, 29};
    entry.music = TemplateSong(23, 72, 4, 64, Instrument::MusicBox, Instrument::Pad, ChordPlaying::Sustained,
                               DrumPattern::None);
    return entry;
}

TemplateEntry Birthday() {
    TemplateEntry entry = NewTemplate("Events", "Birthday", 0xFFE27A);
    TemplateDesign& design = entry.design;
    VectorArt overlay;
    overlay.Add(ArtPath::Rectangle(0, 0, kThemeStageWidth, kThemeStageHeight),
                ArtPaint::Radial({kThemeStageWidth / 2, kThemeStageHeight / 2}, kThemeStageWidth * 0.7, kThemeStageHeight * 0.75,
                                 {{0.0, ArtColor::Hex(0xFFFFFF, 150)}, {1.0, ArtColor::Hex(0xFF9A3C, 120)}}));
    overlay.Add(art::Bunting());
    const uint32_t confettiColors[] = {0xE94B5B, 0x4A90E2, 0x5CC45C, 0xB667E0, 0xFF8C42};
    // The y steps are positive, from 0.6 to 1.4, so the confetti falls, since y grows downwards.
    // The lambda can hold the colours by reference because the array outlives the Scatter call.
    std::vector<DriftingPiece> pieces = Scatter(
        31, 26,
        [&confettiColors](SeededRandom& random) {
            return art::ConfettiPiece(ArtColor::Hex(confettiColors[random.Below(5)]), random.Below(3), random.Between(0, 180));
        },
        {-0.3, 0.6}, {0.3, 1.4}, 5, 0);
    const uint32_t balloonColors[] = {0xE94B5B, 0x4A90E2, 0x5CC45C};
    // The balloons rise from different heights at different speeds: i = 0 starts at (60, 560) with
    // a y step of -0.7, i = 2 at (660, 220) with -1.0. They follow the 26 pieces of confetti in
    // the list.
    for (int i = 0; i < 3; ++i) {
        pieces.push_back({art::Balloon(ArtColor::Hex(balloonColors[i]), 70), {60.0 + i * 300.0, 560.0 - i * 170.0}, {0, -0.7 - i * 0.15}, 0, 0});
    }
    design.parts.background = SceneBackground(ThemeColor(0xFFD23F), overlay, std::move(pieces));
    const ArtColor ink = ThemeColor(0x7A2E8E);
    SetThemeParts(design, {146, 72, 440, 330, 0}, art::FrameStyle::Bevel, ThemeColor(0xF26D9B), art::ButtonStyle::Round,
                  ThemeColor(0xE94B5B), {DeviceFont::ComicSans, 24, ink}, IntroStyle::Fade, {DeviceFont::ComicSans, 48, ink},
                  CreditsStyle::ScrollLeftUp, {DeviceFont::ComicSans, 22, ink});
    design.script.transitions = {75, 91, 1};
    entry.music = TemplateSong(31, 126, 4, 62, Instrument::Pluck, Instrument::Piano, ChordPlaying::Arpeggio,
                               DrumPattern::Pop);
    // TemplateSong has no parameter for sparkle, so it is set on the finished style.
    entry.music.sparkle = true;
    return entry;
}

TemplateEntry WeddingHearts() {
    TemplateEntry entry = NewTemplate("Events", "Wedding_Hearts", 0xF9D5DD);
    TemplateDesign& design = entry.design;
    VectorArt overlay;
    overlay.Add(ArtPath::Rectangle(0, 0, kThemeStageWidth, kThemeStageHeight),
                ArtPaint::Linear({0, 0}, {0, kThemeStageHeight}, {{0.0, ArtColor::Hex(0xFFFFFF, 170)}, {1.0, ArtColor::Hex(0xE07A93, 90)}}));
    overlay.Add(art::Rose(), ArtTransform::Rotate(-30).Then(ArtTransform::Translate(60, 470)));
    // Scaling x by -1 mirrors the rose, and the opposite angle makes the two lean as a mirrored
    // pair. The move comes last, so that the flip and the turn happen about the rose's own origin.
    overlay.Add(art::Rose(), ArtTransform::Scale(-1, 1).Then(ArtTransform::Rotate(30)).Then(ArtTransform::Translate(672, 470)));
    // For pieces that rise, the faster step is the smaller number, so -0.9 stands in minStep and
    // -0.4 in maxStep.
    std::vector<DriftingPiece> hearts = Scatter(
        41, 14,
        [](SeededRandom& random) {
            const uint32_t pinks[] = {0xE8365D, 0xF47C9B, 0xFFB3C6};
            return art::Heart(ArtColor::Hex(pinks[random.Below(3)]), random.Between(16, 34));
        },
        {-0.2, -0.9}, {0.2, -0.4}, 1.2, 0.4);
    design.parts.background = SceneBackground(ThemeColor(0xF7C1CE), overlay, std::move(hearts));
    const ArtColor rose = ThemeColor(0x9C2A4A);
    SetThemeParts(design, {146, 52, 440, 330, 0}, art::FrameStyle::Classic, ThemeColor(0xF4F0E8), art::ButtonStyle::Round,
                  ThemeColor(0xE8365D), {DeviceFont::Verdana, 22, rose}, IntroStyle::Fade, {DeviceFont::Verdana, 44, rose},
                  CreditsStyle::FadeOut, {DeviceFont::Verdana, 22, rose});
    design.script.transitions = {6, 159};
    entry.music = TemplateSong(41, 70, 4, 65, Instrument::Piano, Instrument::Strings, ChordPlaying::Arpeggio,
                               DrumPattern::None);
    return entry;
}

TemplateEntry SummerHoliday() {
    TemplateEntry entry = NewTemplate("Travel", "Summer_Holiday", 0x7EC8F0);
    TemplateDesign& design = entry.design;
    VectorArt overlay;
    overlay.Add(ArtPath::Rectangle(0, 0, kThemeStageWidth, kThemeStageHeight),
                ArtPaint::Linear({0, 0}, {0, kThemeStageHeight}, std::vector<ArtColor>{ArtColor::Hex(0x2E86DE, 160), ArtColor::Hex(0xFFFFFF, 60)}));
    overlay.Add(art::Sun(30), ArtTransform::Translate(66, 66));
    overlay.Add(art::Sea());
    overlay.Add(art::PalmTree(), ArtTransform::Translate(660, 549));
    std::vector<DriftingPiece> clouds = Scatter(
        53, 4, [](SeededRandom& random) { return art::Cloud(random.Between(90, 150)); }, {0.15, 0}, {0.4, 0}, 0, 0);
    // Scatter spreads the start points over the full stage height; this squeezes them into a band
    // from y = 40 down, where a start of 0 becomes 40 and one of 400 becomes 140. With a y step of
    // 0 the clouds stay in the upper sky.
    for (DriftingPiece& cloud : clouds) {
        cloud.start.y = 40 + cloud.start.y * 0.25;
    }
    design.parts.background = SceneBackground(ThemeColor(0x8FD3F7), overlay, std::move(clouds));
    const ArtColor navy = ThemeColor(0x0E3B6B);
    SetThemeParts(design, {166, 40, 400, 300, -3}, art::FrameStyle::SimpleLine, ThemeColor(0xFFFFFF), art::ButtonStyle::Square,
                  ThemeColor(0xFF8C42), {DeviceFont::Arial, 24, navy}, IntroStyle::ZoomIn, {DeviceFont::Arial, 48, ThemeColor(0xFFFFFF)},
                  CreditsStyle::ScrollLeftUp, {DeviceFont::Arial, 22, ThemeColor(0xFFFFFF)});
    design.script.transitions = {29, 1, 75};
    entry.music = TemplateSong(53, 112, 4, 60, Instrument::Flute, Instrument::Pluck, ChordPlaying::Arpeggio,
                               DrumPattern::Soft);
    return entry;
}

}  // namespace

std::vector<TemplateEntry> ThemeTemplates() {
    return {FlipAlbum(), StarsHighlight(), Birthday(), WeddingHearts(), SummerHoliday()};
}

// Uses a plain gradient background without overlay or drifting pieces; the other parts go through
// SetThemeParts as in the themes.
TemplateEntry DefaultTemplate() {
    TemplateEntry entry = NewTemplate("Default", "Default", 0xCFE3F5);
    TemplateDesign& design = entry.design;
    design.parts.background = BackgroundComponent(BackgroundStyle::RadialGradient, ThemeColor(0x8DB8E0));
    const ArtColor ink = ThemeColor(0x1F3A5A);
    SetThemeParts(design, {126, 44, 480, 360, 0}, art::FrameStyle::Bevel, ThemeColor(0xFFFFFF), art::ButtonStyle::Round,
                  ThemeColor(0x2E86DE), {DeviceFont::Arial, 22, ink}, IntroStyle::Fade, {DeviceFont::Arial, 44, ink},
                  CreditsStyle::Roll, {DeviceFont::Arial, 22, ink});
    design.script.transitions = {6};
    entry.music = TemplateSong(61, 96, 4, 60, Instrument::Piano, Instrument::Pad, ChordPlaying::Arpeggio,
                               DrumPattern::Soft);
    return entry;
}

// Does without SetThemeParts: the parts, the photo rectangle and the colours come from one
// DefaultComponents value, so that the script agrees with the parts it drives. Replacing one of
// them alone would break that match. The transitions keep the script's default.
TemplateEntry CustomBaseTemplate() {
    TemplateEntry entry = NewTemplate("Custom", "Custom", 0xFFFFFF);
    TemplateDesign& design = entry.design;
    design.marksComponents = true;
    // The parts are the default components of a new custom show, so that the raw template
    // plays as such a show does.
    const DefaultComponents defaults = DefaultCustomComponents();
    design.parts = defaults.parts;
    design.script.showChoosesLook = true;
    design.script.photoRect = defaults.photoRect;
    design.script.colors = defaults.colors;
    entry.music = TemplateSong(71, 100, 4, 62, Instrument::Piano, Instrument::Pad, ChordPlaying::Arpeggio,
                               DrumPattern::Soft);
    return entry;
}

}  // namespace tarveny
