#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/art/vector_art.h"
#include "content/movies/component_movie.h"
#include "content/movies/photo_rect.h"
#include "content/movies/template_movie.h"
#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {

// One component of the Accessories folder: where its bundle goes, what the automatic
// packing would write into it, and what its thumbnail shows.
struct ComponentEntry {
    std::string folder;  // below Accessories, '/'-separated: "Backgrounds/Stylish"
    std::string name;    // the bundle's file title: "Clouds"
    std::string group;   // the bundle's group: the category folder, or empty
    ComponentKind kind = ComponentKind::None;
    ComponentWriter writer;
    std::optional<ArtColor> color;  // the first colour it offers
    VectorArt picture;
};

// Intros (None, Fade, Classic\Curtain, Classic\Zoom_In), credits (None, Scroll_Left_Up,
// Classic\Roll, Classic\Fade_Out), frames (Bevel, Classic, Simple_Line), layouts
// (Photo_Top, Photo_Center, Photo_Tilted), buttons (Round, Square), fonts (Arial,
// Verdana, Comic_Sans) and backgrounds (Stylish\Clouds, Stylish\Bubbles, Pattern\Circle,
// Pattern\Diamond, Gradient\Linear, Gradient\Radial).
std::vector<ComponentEntry> AccessoryComponents();

// What the custom base template holds in its component sprites: the default components of
// a new custom show (background aside: a new show starts with the single colour, which
// the template's own background is).
struct DefaultComponents {
    TemplateParts parts;
    StagePhotoRect photoRect;
    // Background, caption, frame, buttons, intro text, credits text: 0xRRGGBB.
    std::array<uint32_t, 6> colors;
};
DefaultComponents DefaultCustomComponents();

// A colour as the bundles and the document store it: red in the low byte.
uint32_t ColorRefOf(ArtColor color);

}  // namespace tarveny
