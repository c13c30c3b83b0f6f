/*
 * Draws cartoon animals as vector shapes placed around the origin, with y growing downwards. Later
 * shapes cover earlier ones, so the order of the calls decides what is hidden: ears and tails come
 * first, then heads, then eyes and other details. Loops over a side of -1 and 1 mirror a shape by
 * multiplying its x by the side. The three faces share the eye and muzzle helpers, while the bird
 * and the butterfly are put together from bodies and wings that can also be drawn separately.
 */
#include "content/art/animal_art.h"

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

constexpr ArtColor kAnimalInk = ArtColor::Hex(0x2B2B2B);
constexpr ArtColor kAnimalWhite = ArtColor::Hex(0xFFFFFF);

// Each eye is a white, a pupil and a glint, in that order, scaled by size. The pupil's shift is
// not multiplied by side, so both eyes look the same way. For the cat's size of 11 the pupil has a
// radius of 6.05 and sits 1.1 to the right and 2.2 below the centre.
void AddCartoonEyes(VectorArt& art, double spacing, double y, double size) {
    for (const double side : {-1.0, 1.0}) {
        art.Add(ArtPath::Ellipse({side * spacing, y}, size * 0.8, size), ArtPaint::Solid(kAnimalWhite),
                ArtStroke{1.2, kAnimalInk});
        art.Add(ArtPath::Circle({side * spacing + size * 0.1, y + size * 0.2}, size * 0.55),
                ArtPaint::Solid(kAnimalInk));
        art.Add(ArtPath::Circle({side * spacing - size * 0.05, y}, size * 0.2), ArtPaint::Solid(kAnimalWhite));
    }
}

// Everything is a fraction of width, measured from a centre at y. For the cat, with y 20 and width
// 18, the nose runs from 11.9 down to 19.1, and the mouth dips to 26.3 on both sides of a middle
// point at 21.8.
void AddMuzzle(VectorArt& art, ArtColor fur, double y, double width) {
    AddGlossy(art, ArtPath::Ellipse({0, y}, width, width * 0.7), fur.Lighter(0.6), 1.2);
    AddGlossy(art, ArtPath::SmoothClosed({{-width * 0.35, y - width * 0.45}, {width * 0.35, y - width * 0.45}, {0, y - width * 0.05}}),
              ArtColor::Hex(0x3B2A2A), 1);
    art.Add(ArtPath::Band({{-width * 0.5, y + width * 0.15}, {-width * 0.2, y + width * 0.35}, {0, y + width * 0.1},
                           {width * 0.2, y + width * 0.35}, {width * 0.5, y + width * 0.15}},
                          2.2),
            ArtPaint::Solid(kAnimalInk));
}

}  // namespace

VectorArt CatFace() {
    VectorArt art;
    const ArtColor fur = ArtColor::Hex(0xF29A3A);
    for (const double side : {-1.0, 1.0}) {
        // The two base corners lie inside the head's ellipse drawn later, which covers them, so
        // the ear seems to grow from behind the head.
        const ArtPath ear = ArtPath::Polygon({{side * 22, -38}, {side * 50, -62}, {side * 52, -18}});
        AddGlossy(art, ear, fur, 2);
        art.Add(ArtPath::Polygon({{side * 30, -36}, {side * 47, -52}, {side * 47, -26}}),
                ArtPaint::Solid(ArtColor::Hex(0xF7B6C2)));
    }
    AddGlossy(art, ArtPath::Ellipse({0, 0}, 58, 48), fur, 2.5);
    for (const double y : {-34.0, -26.0}) {
        // A negative amount makes Lighter darken, which gives stripes in a deeper shade of the
        // fur.
        art.Add(ArtPath::Band({{-8, y}, {0, y + 6}, {8, y}}, 3), ArtPaint::Solid(fur.Lighter(-0.3)));
    }
    AddCartoonEyes(art, 20, -6, 11);
    AddMuzzle(art, fur, 20, 18);
    for (const double side : {-1.0, 1.0}) {
        for (const double dy : {-4.0, 4.0}) {
            // Multiplying dy by 2.5 at the outer end fans the whiskers out: they start at y 16 and
            // 24 and end at 6 and 26.
            art.Add(ArtPath::Band({{side * 24, 20 + dy}, {side * 56, 16 + dy * 2.5}}, 1.4), ArtPaint::Solid(kAnimalInk));
        }
    }
    return art;
}

VectorArt DogFace() {
    VectorArt art;
    const ArtColor fur = ArtColor::Hex(0xC98B55);
    const ArtColor ears = ArtColor::Hex(0x7A4A2A);
    for (const double side : {-1.0, 1.0}) {
        AddGlossy(art, ArtPath::SmoothClosed({{side * 36, -40}, {side * 70, -30}, {side * 66, 30}, {side * 48, 34}, {side * 44, -10}}),
                  ears, 2);
    }
    AddGlossy(art, ArtPath::Ellipse({0, 0}, 52, 52), fur, 2.5);
    // A patch on one side only, drawn before the eyes so that the eye at x 19 lies on top of it.
    // The alpha of 160 lets some fur show through.
    art.Add(ArtPath::Ellipse({20, -12}, 14, 16), ArtPaint::Solid(ears.WithAlpha(160)));
    AddCartoonEyes(art, 19, -10, 10);
    AddMuzzle(art, fur, 22, 22);
    // The muzzle ends at 22 + 22 * 0.7 = 37.4, so the tongue starts just below it and hangs past
    // the chin at 52.
    art.Add(ArtPath::SmoothClosed({{-8, 38}, {8, 38}, {8, 50}, {0, 54}, {-8, 50}}), ArtPaint::Solid(ArtColor::Hex(0xE85D75)));
    return art;
}

VectorArt BunnyFace() {
    VectorArt art;
    const ArtColor fur = ArtColor::Hex(0xF1EEF0);
    for (const double side : {-1.0, 1.0}) {
        // Ear and lining take the same turn, so the lining stays inside the ear; the sign of side
        // mirrors it. The ear reaches down to about -28 before the turn, well below the head's top
        // at -44, so no gap opens.
        const ArtPath ear = ArtPath::Ellipse({side * 20, -68}, 14, 40).Transformed(ArtTransform::Rotate(side * 8));
        AddGlossy(art, ear, fur, 2);
        art.Add(ArtPath::Ellipse({side * 20, -66}, 7, 30).Transformed(ArtTransform::Rotate(side * 8)),
                ArtPaint::Solid(ArtColor::Hex(0xF7B6C2)));
    }
    AddGlossy(art, ArtPath::Ellipse({0, 0}, 50, 44), fur, 2.5);
    AddCartoonEyes(art, 18, -6, 10);
    AddMuzzle(art, ArtColor::Hex(0xF7B6C2), 18, 14);
    // The teeth span y 30 to 42, between the muzzle's lower edge at 27.8 and the chin at 44.
    art.Add(ArtPath::Rectangle(-7, 30, 14, 12), ArtPaint::Solid(kAnimalWhite), ArtStroke{1.2, kAnimalInk});
    return art;
}

// The bird faces right, with its tail at negative x and its beak at positive x. It has no wing;
// Bird adds one.
VectorArt BirdBody(ArtColor color) {
    VectorArt art;
    AddGlossy(art, ArtPath::Polygon({{-30, 4}, {-52, -8}, {-50, 14}}), color.Lighter(-0.2), 1.5);
    AddGlossy(art, ArtPath::Ellipse({0, 4}, 34, 24), color, 2);
    AddGlossy(art, ArtPath::Circle({24, -16}, 17), color, 2);
    art.Add(ArtPath::Ellipse({-2, 12}, 20, 12), ArtPaint::Solid(color.Lighter(0.55)));
    AddGlossy(art, ArtPath::Polygon({{38, -20}, {54, -14}, {38, -9}}), ArtColor::Hex(0xF5A623), 1.2);
    art.Add(ArtPath::Circle({28, -20}, 4.5), ArtPaint::Solid(kAnimalInk));
    art.Add(ArtPath::Circle({27, -21.5}, 1.5), ArtPaint::Solid(kAnimalWhite));
    return art;
}

VectorArt BirdWing(ArtColor color) {
    VectorArt art;
    // The wing's root is at the origin, so a rotation or scaling about the origin leaves the root
    // in place.
    AddGlossy(art, ArtPath::SmoothClosed({{0, 0}, {-8, -26}, {-30, -42}, {-26, -18}, {-20, -4}}), color.Lighter(-0.1), 1.5);
    return art;
}

VectorArt ButterflyBody() {
    VectorArt art;
    AddGlossy(art, ArtPath::Ellipse({0, 0}, 5, 26), ArtColor::Hex(0x3A2A3F), 1);
    AddGlossy(art, ArtPath::Circle({0, -28}, 7), ArtColor::Hex(0x3A2A3F), 1);
    for (const double side : {-1.0, 1.0}) {
        art.Add(ArtPath::Band({{side * 2, -34}, {side * 8, -46}, {side * 14, -52}}, 1.6), ArtPaint::Solid(kAnimalInk));
        art.Add(ArtPath::Circle({side * 14, -52}, 2.5), ArtPaint::Solid(kAnimalInk));
    }
    return art;
}

// This is the left wing: its points have x from -56 to 0 and meet the body's axis at x 0.
// Mirroring about that axis therefore gives a right wing that joins it without a shift.
VectorArt ButterflyWing(ArtColor color) {
    VectorArt art;
    const ArtPath upper = ArtPath::SmoothClosed({{0, -4}, {-20, -44}, {-54, -46}, {-56, -16}, {-30, 2}});
    const ArtPath lower = ArtPath::SmoothClosed({{0, 2}, {-34, 6}, {-44, 34}, {-24, 44}, {-4, 22}});
    AddGlossy(art, upper, color, 2);
    AddGlossy(art, lower, color.Lighter(-0.1), 2);
    art.Add(ArtPath::Circle({-36, -24}, 8), ArtPaint::Solid(kAnimalWhite.WithAlpha(200)));
    art.Add(ArtPath::Circle({-26, 24}, 6), ArtPaint::Solid(color.Lighter(0.6)));
    return art;
}

VectorArt Bird(ArtColor color) {
    VectorArt art = BirdBody(color);
    art.Add(BirdWing(color), ArtTransform::Translate(0, 0));
    return art;
}

VectorArt Butterfly(ArtColor color) {
    VectorArt art = ButterflyWing(color);
    art.Add(ButterflyWing(color), ArtTransform::Scale(-1, 1));
    // The body goes on last to cover the seam where the two wings meet.
    art.Add(ButterflyBody());
    return art;
}

}  // namespace tarveny::art
