/*
 * Paints small seamless pictures in code and returns them as JPEGs. Each recipe makes its own five
 * octaves of wrapping noise, hands RenderTexture a function from a position in 0..1 to a colour,
 * and gets the encoded bytes back. Fixed seeds start the noise, so a recipe draws from the same
 * sequence on each call. The edges meet only while everything a shade function uses repeats after
 * 1 in x and in y, so a new pattern needs whole numbers of turns across the texture.
 */
#include "content/library/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "content/sound/seeded_random.h"
#include "core/picture/picture.h"

namespace tarveny {
namespace {

constexpr int kTextureQuality = 88;

// Value noise that wraps around: a lattice of `cells` × `cells` random values over the
// texture, eased between, so that the last column meets the first.
class TilingNoise {
public:
    TilingNoise(int cells, uint32_t seed) : cells_(cells), values_(static_cast<std::size_t>(cells * cells)) {
        SeededRandom random(seed);
        for (double& value : values_) {
            value = random.Unit();
        }
    }

    // x and y in 0..1 of the texture.
    double At(double x, double y) const {
        const double gx = x * cells_;
        const double gy = y * cells_;
        const int x0 = static_cast<int>(std::floor(gx));
        const int y0 = static_cast<int>(std::floor(gy));
        const double fx = Ease(gx - x0);
        const double fy = Ease(gy - y0);
        const double top = Lattice(x0, y0) * (1 - fx) + Lattice(x0 + 1, y0) * fx;
        const double bottom = Lattice(x0, y0 + 1) * (1 - fx) + Lattice(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

private:
    // The curve is flat at 0 and at 1, so neighbouring cells join without a visible crease; 0.25
    // becomes about 0.16.
    static double Ease(double t) { return t * t * (3 - 2 * t); }
    double Lattice(int x, int y) const {
        // The second modulo covers negative coordinates, as % keeps the sign in C++: with 4 cells,
        // -1 gives -1, then 3.
        const int wrappedX = ((x % cells_) + cells_) % cells_;
        const int wrappedY = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<std::size_t>(wrappedY * cells_ + wrappedX)];
    }

    int cells_;
    std::vector<double> values_;
};

// Octaves of tiling noise, 0..1.
double Turbulence(const std::vector<TilingNoise>& octaves, double x, double y) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (const TilingNoise& octave : octaves) {
        sum += octave.At(x, y) * weight;
        total += weight;
        weight *= 0.5;
    }
    // The five weights from 0.5 down to 0.03125 add up to 0.96875, so dividing by their sum keeps
    // the result within the range of the lattice values. An empty list would divide zero by zero.
    return sum / total;
}

std::vector<TilingNoise> Octaves(uint32_t seed) {
    return {TilingNoise(4, seed), TilingNoise(8, seed + 1), TilingNoise(16, seed + 2), TilingNoise(32, seed + 3),
            TilingNoise(64, seed + 4)};
}

struct Rgb {
    double red;
    double green;
    double blue;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

std::vector<uint8_t> RenderTexture(const std::function<Rgb(double x, double y)>& shade) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kTextureSize * kTextureSize * 3));
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // The position stops at 255/256 and does not reach 1, because 1 is the same place as 0
            // and would show the edge column twice.
            const Rgb color = shade(static_cast<double>(x) / kTextureSize, static_cast<double>(y) / kTextureSize);
            const auto at = static_cast<std::size_t>((y * kTextureSize + x) * 3);
            // Clamping comes before the cast, since converting a double outside the byte range is
            // undefined.
            pixels[at] = static_cast<uint8_t>(std::clamp(color.red, 0.0, 255.0));
            pixels[at + 1] = static_cast<uint8_t>(std::clamp(color.green, 0.0, 255.0));
            pixels[at + 2] = static_cast<uint8_t>(std::clamp(color.blue, 0.0, 255.0));
        }
    }
    Picture picture;
    picture.SetPixels(std::move(pixels), kTextureSize, kTextureSize);
    return picture.EncodeJpeg(kTextureQuality);
}

std::vector<uint8_t> Paper() {
    const std::vector<TilingNoise> noise = Octaves(11);
    return RenderTexture([&noise](double x, double y) {
        const double n = Turbulence(noise, x, y);
        return Mix({238, 232, 218}, {250, 247, 238}, n);
    });
}

std::vector<uint8_t> Canvas() {
    const std::vector<TilingNoise> noise = Octaves(23);
    return RenderTexture([&noise](double x, double y) {
        // A weave: threads every 4 pixels both ways (64 over the texture, so it tiles).
        const double warp = 0.5 + 0.5 * std::sin(x * 64 * 2 * std::numbers::pi);
        const double weft = 0.5 + 0.5 * std::sin(y * 64 * 2 * std::numbers::pi);
        const double n = Turbulence(noise, x, y);
        // The three weights add up to 1, so the blend stays between the two colours.
        return Mix({196, 184, 160}, {236, 228, 208}, 0.35 * warp + 0.35 * weft + 0.3 * n);
    });
}

std::vector<uint8_t> Linen() {
    const std::vector<TilingNoise> noise = Octaves(37);
    return RenderTexture([&noise](double x, double y) {
        // Fine, uneven threads: 128 across each way, their strength wandering with the noise.
        const double n = Turbulence(noise, x, y);
        const double warp = 0.5 + 0.5 * std::sin(x * 128 * 2 * std::numbers::pi);
        const double weft = 0.5 + 0.5 * std::sin(y * 128 * 2 * std::numbers::pi);
        return Mix({214, 210, 198}, {246, 244, 238}, 0.5 * n + 0.25 * warp * n + 0.25 * weft);
    });
}

std::vector<uint8_t> Marble() {
    const std::vector<TilingNoise> noise = Octaves(53);
    return RenderTexture([&noise](double x, double y) {
        // Veins: the sine of a diagonal (two turns across, so it tiles) bent by turbulence.
        const double bend = Turbulence(noise, x, y) * 6;
        // Dark veins lie where the sine crosses zero. The low power lifts all but the smallest
        // values, 0.1 to about 0.45, which keeps the veins thin.
        const double vein = std::abs(std::sin((x + y) * 2 * std::numbers::pi * 2 + bend));
        return Mix({112, 116, 128}, {240, 240, 244}, std::pow(vein, 0.35));
    });
}

std::vector<uint8_t> Wood() {
    const std::vector<TilingNoise> noise = Octaves(67);
    return RenderTexture([&noise](double x, double y) {
        // Grain along y: rings from the turbulence, eight across so that they tile.
        const double rings = std::sin((x * 8 + Turbulence(noise, x, y) * 2.5) * 2 * std::numbers::pi);
        return Mix({140, 92, 52}, {196, 142, 88}, 0.5 + 0.5 * rings);
    });
}

}  // namespace

std::vector<Texture> LibraryTextures() {
    return {{"Default", Paper()}, {"Canvas", Canvas()}, {"Linen", Linen()}, {"Marble", Marble()}, {"Wood", Wood()}};
}

}  // namespace tarveny
