/*
 * Paints numbered landscape pictures and encodes them as JPEG files. SamplePhotoArt stacks the
 * layers from back to front: sky, sun, cloud, far hills, near hills, trees and badge, with the
 * helpers above it supplying shapes. A generator seeded from the slot varies positions and sizes,
 * while the colours come from a table of moods. SamplePhotoJpegs draws one slot after another,
 * each on a canvas of its own.
 */
#include "content/library/sample_photos.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/art/art_canvas.h"
#include "content/art/art_style.h"
#include "content/art/nature_art.h"
#include "content/sound/seeded_random.h"

namespace tarveny {
namespace {

constexpr double kW = kSamplePhotoWidth;
constexpr double kH = kSamplePhotoHeight;
constexpr int kSampleQuality = 62;

// Seven-segment digits: which of the segments a (top), b, c (right), d (bottom), e, f
// (left) and g (middle) each digit lights.
constexpr const char* kDigitSegments[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

// The digit must be 0 to 9, as it indexes the table. The strokes run along the edges and the
// middle of a width by height box; at width 22 they are 5.28 thick.
VectorArt Digit(int digit, double width, double height) {
    const double w = width;
    const double h = height;
    const auto segment = [&](char name) -> std::vector<ArtPoint> {
        switch (name) {
            case 'a': return {{0, 0}, {w, 0}};
            case 'b': return {{w, 0}, {w, h / 2}};
            case 'c': return {{w, h / 2}, {w, h}};
            case 'd': return {{0, h}, {w, h}};
            case 'e': return {{0, h / 2}, {0, h}};
            case 'f': return {{0, 0}, {0, h / 2}};
            default: return {{0, h / 2}, {w, h / 2}};
        }
    };
    VectorArt art;
    for (const char* name = kDigitSegments[digit]; *name != '\0'; ++name) {
        art.Add(ArtPath::Band(segment(*name), width * 0.24), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF)));
    }
    return art;
}

VectorArt NumberBadge(int number) {
    VectorArt badge;
    const std::string text = std::to_string(number);
    // One digit gives a width of 64 and two give 98: digits stand 34 apart from x = 20, and 22
    // remain after the last.
    const double badgeWidth = 30.0 + 34.0 * static_cast<double>(text.size());
    badge.Add(ArtPath::RoundedRectangle(0, 0, badgeWidth, 78, 22), ArtPaint::Solid(ArtColor::Hex(0x000000, 110)));
    for (std::size_t i = 0; i < text.size(); ++i) {
        badge.Add(Digit(text[i] - '0', 22, 44), ArtTransform::Translate(20.0 + 34.0 * static_cast<double>(i), 17));
    }
    return badge;
}

// A range of hills across the picture, its ridge a gentle wave.
ArtPath Hills(double baseline, double height, double phase, double waves) {
    // The two bottom corners come first, then the ridge from left to right, so the outline closes
    // without crossing itself. The overhang of 10 keeps the sides out of the picture.
    std::vector<ArtPoint> ridge{{kW + 10, kH + 10}, {-10, kH + 10}};
    for (int i = 0; i <= 32; ++i) {
        const double x = -10 + i * (kW + 20) / 32;
        // The ridge stays between baseline - height and baseline; waves counts half periods, so 2
        // gives one full wave across the width.
        ridge.push_back({x, baseline - height * (0.5 + 0.5 * std::sin(phase + x / kW * waves * std::numbers::pi))});
    }
    return ArtPath::Polygon(ridge);
}

// The origin is the top of the trunk; the crown, added later, hides the trunk's upper part.
VectorArt Tree(ArtColor leaves, double size) {
    VectorArt tree;
    tree.Add(ArtPath::Rectangle(-size * 0.08, 0, size * 0.16, size * 0.6), ArtPaint::Solid(ArtColor::Hex(0x6D4C2E)));
    art::AddGlossy(tree, ArtPath::Circle({0, -size * 0.15}, size * 0.42), leaves, 0);
    return tree;
}

}  // namespace

VectorArt SamplePhotoArt(int slot) {
    // The product wraps modulo 2^32, and as the factor is odd, different slots get different
    // seeds.
    SeededRandom random(static_cast<uint32_t>(slot) * 2654435761u);
    // Each slot has its own time of day: sky and land colours from a small set of moods.
    struct Mood {
        uint32_t skyTop, skyBottom, far, near, leaves;
    };
    static const Mood kMoods[] = {
        {0x4FA3E0, 0xCDEBFF, 0x7FB77E, 0x4E9A4F, 0x2E7D32}, {0xF59E5B, 0xFFE0B2, 0xB08968, 0x7F5539, 0xD9822B},
        {0x7E57C2, 0xF8BBD0, 0x9575CD, 0x5E35B1, 0x43A047}, {0x26C6DA, 0xE0F7FA, 0x80CBC4, 0x26A69A, 0x00796B},
        {0x1E3A8A, 0x93C5FD, 0x6B8FBF, 0x3F5F8F, 0x2F6B3F}, {0xFFB300, 0xFFF3C4, 0xC5E1A5, 0x8BC34A, 0x558B2F},
    };
    // Slots count from 1, and the moods repeat after six: slot 7 has the colours of slot 1.
    const Mood& mood = kMoods[(slot - 1) % 6];
    VectorArt art;
    art.Add(ArtPath::Rectangle(0, 0, kW, kH),
            ArtPaint::Linear({0, 0}, {0, kH * 0.7}, std::vector<ArtColor>{ArtColor::Hex(mood.skyTop), ArtColor::Hex(mood.skyBottom)}));
    art.Add(art::Sun(34), ArtTransform::Scale(random.Between(0.7, 1.1)).Then(ArtTransform::Translate(random.Between(90, 550), random.Between(70, 150))));
    art.Add(art::Cloud(random.Between(120, 180)), ArtTransform::Translate(random.Between(80, 560), random.Between(60, 130)));
    const ArtPath far = Hills(kH * 0.62, 90, random.Between(0, 6), random.Between(1.5, 3));
    art.Add(far, art::Shaded(ArtColor::Hex(mood.far), art::BoundsOf(far)));
    // The near ridge rises to 314 at most and the far ridge sinks to 297.6 at most, so the far
    // hills stay visible along the whole width.
    const ArtPath near = Hills(kH * 0.8, 70, random.Between(0, 6), random.Between(1, 2.5));
    art.Add(near, art::Shaded(ArtColor::Hex(mood.near), art::BoundsOf(near)));
    for (int tree = 0; tree < 3; ++tree) {
        art.Add(Tree(ArtColor::Hex(mood.leaves), random.Between(60, 110)),
                ArtTransform::Translate(random.Between(40, 600), random.Between(kH * 0.72, kH * 0.86)));
    }
    art.Add(NumberBadge(slot), ArtTransform::Translate(22, 22));
    return art;
}

std::vector<std::vector<uint8_t>> SamplePhotoJpegs() {
    std::vector<std::vector<uint8_t>> jpegs;
    // Picture n ends up at index n - 1.
    for (int slot = 1; slot <= 50; ++slot) {
        ArtCanvas canvas(kSamplePhotoWidth, kSamplePhotoHeight, ArtColor::Hex(0xFFFFFF));
        canvas.Draw(SamplePhotoArt(slot));
        jpegs.push_back(canvas.EncodeJpeg(kSampleQuality));
    }
    return jpegs;
}

}  // namespace tarveny
