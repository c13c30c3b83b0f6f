#pragma once

#include "core/color/color_ref.h"
#include "core/picture/picture.h"

namespace tarveny {

// Fills and whole-picture blends. None of them reports progress. Each returns true when the
// picture was changed as asked and false, the picture unchanged, for a refused input: a
// picture without pixels, or a second picture of another size.

// Every pixel becomes the fill colour. FrameCopy::AllFrames fills every frame of an
// animation too; otherwise the frame is stored back. Marks the picture changed.
bool FillWithFillColor(Picture& picture, FrameCopy frames);
// Every pixel that differs from the key colour becomes the fill colour; the frame is
// stored back. Marks the picture changed.
bool FillAllButColor(Picture& picture, ColorRef key);
// Each byte minus the other picture's byte, modulo 256; the frame is stored back.
bool SubtractPixels(Picture& picture, const Picture& other);
// Each byte a with the other's byte b: 255 − (255 − a)(255 − b) / 255 (integer division).
bool ScreenBlend(Picture& picture, const Picture& other);
// Each byte a with the other's byte b: a · b / 255 (integer division).
bool MultiplyBlend(Picture& picture, const Picture& other);

// One layer of a stack: its opacity is the first (red) byte of each alpha pixel / 255.
struct PictureLayer {
    const Picture& alpha;
    const Picture& color;
};

// Stacks layer 2 over layer 1 (and 3 over both): opacity A = 1 − Π(1 − a), colour
// C = ((a1 (1 − a2) c1 + a2 c2)(1 − a3) + a3 c3) / A, 0 where A is 0. Writes each colour
// pixel of outColor and the first byte of each outAlpha pixel (A · 255). Every picture must
// have outAlpha's size; false otherwise, nothing written.
bool ComposeTwoLayers(Picture& outAlpha, Picture& outColor, const PictureLayer& layer1,
                      const PictureLayer& layer2);
bool ComposeThreeLayers(Picture& outAlpha, Picture& outColor, const PictureLayer& layer1,
                        const PictureLayer& layer2, const PictureLayer& layer3);

// Mixes every pixel with a grey checkerboard of 25-pixel squares ((128, 128, 128) where
// x / 25 + y / 25 is odd, (150, 150, 150) where even): (1 − alpha) board + alpha pixel.
// False for an alpha that is not finite.
bool BlendOverCheckerboard(Picture& picture, float alpha);

}  // namespace tarveny
