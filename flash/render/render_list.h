#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/swf/swf_records.h"
#include "flash/movie/morph_shape_character.h"
#include "flash/movie/shape_character.h"
#include "flash/movie/text_characters.h"
#include "flash/player/display_geometry.h"
#include "flash/player/stage_view.h"
#include "flash/render/color_transform.h"

namespace tarveny {

// An affine map from an object's twips to view pixels.
using RenderTransform = Affine;

struct DrawShapeCommand {
    const ShapeCharacter* shape = nullptr;
    RenderTransform transform;
    ColorTransform color;
};

// A morph shape as it stands at the ratio of its place tag.
struct DrawMorphShapeCommand {
    const MorphShapeCharacter* morph = nullptr;
    uint16_t ratio = 0;
    RenderTransform transform;
    ColorTransform color;
};

struct DrawStaticTextCommand {
    const TextCharacter* text = nullptr;
    RenderTransform transform;  // the text's own matrix included
    ColorTransform color;
};

struct DrawEditTextCommand {
    const EditTextCharacter* field = nullptr;
    std::string text;  // what the field shows now
    RenderTransform transform;
    ColorTransform color;
};

// The drawings between BeginMask and EndMask are not drawn: their fills make a mask that
// clips everything up to the matching PopMask. Masks nest, and nested masks intersect.
struct BeginMaskCommand {};
struct EndMaskCommand {};
struct PopMaskCommand {};

using RenderCommand = std::variant<DrawShapeCommand, DrawStaticTextCommand, DrawEditTextCommand,
                                   BeginMaskCommand, EndMaskCommand, PopMaskCommand, DrawMorphShapeCommand>;

// A frame to draw: the view, the background and the commands in drawing order.
struct RenderList {
    StageView view;
    uint32_t backgroundColor = 0xFFFFFF;  // 0xRRGGBB
    std::vector<RenderCommand> commands;
};

}  // namespace tarveny
