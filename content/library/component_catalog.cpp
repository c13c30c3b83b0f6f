/*
 * Builds the table of accessory components that the library writer turns into bundles, and the set
 * of parts a custom show starts from. One small helper per kind fills an entry, deriving the movie
 * writer, the thumbnail and any offered colour from the same arguments so that they agree. The
 * writers are only stored here; the library writer builds the movies from them later.
 */
#include "content/library/component_catalog.h"

#include "content/art/frame_art.h"
#include "content/movies/background_component.h"
#include "content/movies/buttons_component.h"
#include "content/movies/caption_component.h"
#include "content/movies/credits_component.h"
#include "content/movies/frame_component.h"
#include "content/movies/intro_component.h"
#include "content/movies/layout_component.h"

namespace tarveny {
namespace {

ArtColor ComponentColor(uint32_t rgb) { return ArtColor::Hex(rgb); }

// Left, top, width, height and a last value that is non-zero only for the tilted layout. All three
// are 4:3 and centred on the same x: 146 + 440 / 2, 126 + 480 / 2 and 156 + 420 / 2 each give 366.
constexpr StagePhotoRect kPhotoTop{146, 30, 440, 330, 0};
constexpr StagePhotoRect kPhotoCenter{126, 74, 480, 360, 0};
constexpr StagePhotoRect kPhotoTilted{156, 52, 420, 315, -4};
constexpr uint32_t kDefaultTextColor = 0x1F3A5A;

// A sample of the text components' look on the thumbnails: a photo-shaped card with bars
// for lines of text in the font's weight.
VectorArt FontPicture(double weight) {
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, 160, 120), ArtPaint::Solid(ComponentColor(0xF4F7FB)));
    picture.Add(ArtPath::RoundedRectangle(28, 22, 104, 52, 4), ArtPaint::Solid(ComponentColor(0x8EC5F0)));
    // Half the thickness as radius gives the bar round ends: Arial's 12 makes a bar 12 high with
    // corners of 6.
    picture.Add(ArtPath::RoundedRectangle(36, 86, 88, weight, weight / 2), ArtPaint::Solid(ComponentColor(kDefaultTextColor)));
    return picture;
}

// The category serves as both subfolder and group: "Stylish" gives the folder
// "Backgrounds/Stylish" and the group "Stylish".
ComponentEntry Background(const char* category, const char* name, BackgroundStyle style, uint32_t rgb) {
    return {std::string("Backgrounds/") + category, name, category, ComponentKind::Background,
            BackgroundComponent(style, ComponentColor(rgb)), ComponentColor(rgb), BackgroundPicture(style, ComponentColor(rgb))};
}

ComponentEntry Frame(const char* name, art::FrameStyle style, uint32_t rgb) {
    const StagePhotoRect sample{40, 40, 240, 180, 0};
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, 320, 260), ArtPaint::Solid(ComponentColor(0xE8EEF4)));
    // The same rectangle as `sample`, which places the frame; change both together, and the
    // gradient's end with them, which is 40 + 180 = 220.
    picture.Add(ArtPath::Rectangle(40, 40, 240, 180),
                ArtPaint::Linear({0, 40}, {0, 220}, std::vector<ArtColor>{ComponentColor(0x8EC5F0), ComponentColor(0x4F8FC9)}));
    picture.Add(FramePicture(style, ComponentColor(rgb), sample));
    return {"Frames", name, "", ComponentKind::PhotoFrame, FrameComponent(style, ComponentColor(rgb)), ComponentColor(rgb), picture};
}

// With no colour offered, the settings text comes out empty and no settings file is written for a
// layout.
ComponentEntry Layout(const char* name, const StagePhotoRect& rect) {
    return {"Layouts", name, "", ComponentKind::Layout, LayoutComponent(rect), std::nullopt, LayoutPicture(rect)};
}

ComponentEntry Buttons(const char* name, art::ButtonStyle style, uint32_t rgb) {
    return {"Buttons", name, "", ComponentKind::Buttons, ButtonsComponent(style, ComponentColor(rgb)), ComponentColor(rgb),
            ButtonsPicture(style, ComponentColor(rgb))};
}

// The weight reaches only the thumbnail; the caption gets the font, size 24 and the default text
// colour.
ComponentEntry Font(const char* name, DeviceFont font, double weight) {
    return {"Fonts", name, "", ComponentKind::Font, CaptionComponent({font, 24, ComponentColor(kDefaultTextColor)}), std::nullopt,
            FontPicture(weight)};
}

// Folder and group are passed separately because entries directly in "Intros" have an empty group,
// while those in "Intros/Classic" have "Classic".
ComponentEntry Intro(const char* folder, const char* group, const char* name, IntroStyle style) {
    return {folder, name, group, ComponentKind::Intro,
            IntroComponent(style, {DeviceFont::Verdana, 44, ComponentColor(kDefaultTextColor)}), std::nullopt,
            IntroPicture(style, ComponentColor(0xF6E7C8))};
}

ComponentEntry Credits(const char* folder, const char* group, const char* name, CreditsStyle style) {
    return {folder, name, group, ComponentKind::Credits,
            CreditsComponent(style, {DeviceFont::Verdana, 22, ComponentColor(kDefaultTextColor)}), std::nullopt,
            CreditsPicture(style, ComponentColor(0xF6E7C8))};
}

}  // namespace

// Red and blue change places against 0xRRGGBB: 0xBFDDF5 becomes 0x00F5DDBF.
uint32_t ColorRefOf(ArtColor color) {
    return static_cast<uint32_t>(color.red) | (static_cast<uint32_t>(color.green) << 8) |
           (static_cast<uint32_t>(color.blue) << 16);
}

std::vector<ComponentEntry> AccessoryComponents() {
    // Folder and name together must stay unique: the library writer makes the source path from
    // them, so a second entry with the same pair would overwrite the first.
    return {
        Intro("Intros", "", "None", IntroStyle::None),
        Intro("Intros", "", "Fade", IntroStyle::Fade),
        Intro("Intros/Classic", "Classic", "Curtain", IntroStyle::Curtain),
        Intro("Intros/Classic", "Classic", "Zoom_In", IntroStyle::ZoomIn),
        Credits("Credits", "", "None", CreditsStyle::None),
        Credits("Credits", "", "Scroll_Left_Up", CreditsStyle::ScrollLeftUp),
        Credits("Credits/Classic", "Classic", "Roll", CreditsStyle::Roll),
        Credits("Credits/Classic", "Classic", "Fade_Out", CreditsStyle::FadeOut),
        Frame("Bevel", art::FrameStyle::Bevel, 0xFFFFFF),
        Frame("Classic", art::FrameStyle::Classic, 0xC9A13B),
        Frame("Simple_Line", art::FrameStyle::SimpleLine, 0x37474F),
        Layout("Photo_Top", kPhotoTop),
        Layout("Photo_Center", kPhotoCenter),
        Layout("Photo_Tilted", kPhotoTilted),
        Buttons("Round", art::ButtonStyle::Round, 0x2E86DE),
        Buttons("Square", art::ButtonStyle::Square, 0xFF8C42),
        Font("Arial", DeviceFont::Arial, 12),
        Font("Verdana", DeviceFont::Verdana, 14),
        Font("Comic_Sans", DeviceFont::ComicSans, 13),
        Background("Stylish", "Clouds", BackgroundStyle::Clouds, 0x6FB7E9),
        Background("Stylish", "Bubbles", BackgroundStyle::Bubbles, 0x4DB6AC),
        Background("Pattern", "Circle", BackgroundStyle::Circles, 0xF48FB1),
        Background("Pattern", "Diamond", BackgroundStyle::Diamonds, 0x9575CD),
        Background("Gradient", "Linear", BackgroundStyle::LinearGradient, 0x42A5F5),
        Background("Gradient", "Radial", BackgroundStyle::RadialGradient, 0xFFB74D),
    };
}

DefaultComponents DefaultCustomComponents() {
    const ArtColor ink = ComponentColor(kDefaultTextColor);
    // The parts run background, layout, frame, caption, buttons, intro, credits, but the colours
    // put the caption before the frame and have none for the layout. They stay 0xRRGGBB, not
    // passed through ColorRefOf, and have to repeat the colours given to the parts, just as the
    // rectangle repeats the one given to the layout.
    return {{BackgroundComponent(BackgroundStyle::LinearGradient, ComponentColor(0xBFDDF5)),
             LayoutComponent(kPhotoTop),
             FrameComponent(art::FrameStyle::Bevel, ComponentColor(0xFFFFFF)),
             CaptionComponent({DeviceFont::Arial, 24, ink}),
             ButtonsComponent(art::ButtonStyle::Round, ComponentColor(0x2E86DE)),
             IntroComponent(IntroStyle::Fade, {DeviceFont::Verdana, 44, ink}),
             CreditsComponent(CreditsStyle::ScrollLeftUp, {DeviceFont::Verdana, 22, ink})},
            kPhotoTop,
            {0xBFDDF5, kDefaultTextColor, 0xFFFFFF, 0x2E86DE, kDefaultTextColor, kDefaultTextColor}};
}

}  // namespace tarveny
