/*
 * Draws cartoon portraits from a fixed table of looks and returns them as JPEG bytes in the
 * table's order. For each sitting a fresh canvas is filled with the backdrop colour, lit with a
 * pale glow, given the portrait and encoded. Nothing is kept between calls.
 */
#include "content/library/face_library.h"

#include "content/art/art_canvas.h"
#include "content/art/face_art.h"

namespace tarveny {
namespace {

constexpr int kFaceQuality = 88;

struct FaceSitting {
    art::PortraitLook look;
    uint32_t backdrop;
};

}  // namespace

std::vector<std::vector<uint8_t>> FaceLibraryJpegs() {
    const auto hex = [](uint32_t rgb) { return ArtColor::Hex(rgb); };
    const FaceSitting sittings[] = {
        {{hex(0xF1C8A5), hex(0x5A3A22), hex(0x3B7DD8), 0, true}, 0xCFE8FF},
        {{hex(0x8D5A3B), hex(0x1E1A18), hex(0xE85D75), 1, true}, 0xFFE0EC},
        {{hex(0xE8B894), hex(0xC9772E), hex(0x4CAF50), 2, true}, 0xE6F5D0},
        {{hex(0xF5D0B5), hex(0x2E2E2E), hex(0x9B59B6), 3, true}, 0xEDE0FF},
        {{hex(0xC68A5B), hex(0x3B2416), hex(0xF39C12), 2, false}, 0xFFF1CC},
        {{hex(0xFAD9C1), hex(0xE3C16F), hex(0x16A085), 1, true}, 0xD6F5F0},
        {{hex(0x6B4226), hex(0x111111), hex(0x2C3E50), 0, true}, 0xDDE6F0},
        {{hex(0xF3C6A0), hex(0x8E4B2B), hex(0xC0392B), 3, false}, 0xFFE3D6},
    };
    std::vector<std::vector<uint8_t>> jpegs;
    for (const FaceSitting& sitting : sittings) {
        ArtCanvas canvas(kFaceSize, kFaceSize, ArtColor::Hex(sitting.backdrop));
        VectorArt backdrop;
        // The glow is centred at (120, 96) with radius 180. It ends in the backdrop's own colour
        // at alpha 0, so it fades into the canvas fill without a visible rim.
        backdrop.Add(ArtPath::Rectangle(0, 0, kFaceSize, kFaceSize),
                     ArtPaint::Radial({kFaceSize / 2.0, kFaceSize * 0.4}, kFaceSize * 0.75,
                                      {ArtColor::Hex(0xFFFFFF, 160), ArtColor::Hex(sitting.backdrop, 0)}));
        canvas.Draw(backdrop);
        // Drawn after the glow, which would otherwise whiten the face.
        canvas.Draw(art::Portrait(sitting.look),
                    ArtTransform::Translate(kFaceSize / 2.0, kFaceSize * 0.45));
        jpegs.push_back(canvas.EncodeJpeg(kFaceQuality));
    }
    return jpegs;
}

}  // namespace tarveny
