/*
 * Walks the display tree from the root clip and appends flat commands to one list. AddClip handles
 * depth order, visibility and masks, and AddObject emits a drawing or goes back into AddClip for
 * nested clips. Transforms and colours are combined on the way down, and a purpose tells whether
 * the objects are being drawn or are forming a mask. Every mask begun is ended and popped before
 * its clip is finished, which PainterBackend relies on.
 */
#include "flash/render/render_list_builder.h"

#include <vector>

#include "flash/player/display_geometry.h"

namespace tarveny {

RenderList RenderListBuilder::Build(const SwfPlayer& player, int32_t width, int32_t height) {
    RenderList list;
    list.view = player.View(width, height);
    list.backgroundColor = player.BackgroundColor();
    // Without a root the frame is just its background.
    if (player.Root() == nullptr) {
        return list;
    }
    const StageView& view = list.view;
    const RenderTransform stageToView{view.scaleX, 0, 0, view.scaleY, view.offsetX, view.offsetY};
    RenderListBuilder(player, list, stageToView)
        .AddClip(*player.Root(), stageToView, ColorTransform{}, Purpose::Draw);
    return list;
}

void RenderListBuilder::AddClip(const MovieClip& clip, const RenderTransform& transform,
                                const ColorTransform& color, Purpose purpose) {
    std::vector<uint16_t> maskedUpTo;  // the clip depths of the masks in force
    // A mask covers depths up to and including its clip depth. With masks up to 10 and then up to
    // 5 in force, depth 6 pops the second and keeps the first. Only the latest is tested, as pops
    // must mirror the order of the masks.
    const auto popMasksBelow = [&](uint16_t depth) {
        while (!maskedUpTo.empty() && depth > maskedUpTo.back()) {
            list_.commands.emplace_back(PopMaskCommand{});
            maskedUpTo.pop_back();
        }
    };
    for (const auto& [depth, object] : clip.Objects()) {
        popMasksBelow(depth);
        const DisplayProperties& properties = object->Properties();
        const RenderTransform objectTransform =
            transform.After(RenderTransform::From(properties.matrix));
        const ColorTransform objectColor = color.After(ColorTransform::From(properties.colorTransform));
        // This comes before the visibility test, so a hidden object still works as a mask here.
        if (properties.clipDepth > 0) {
            // A mask inside what makes a mask has no say.
            if (purpose == Purpose::Draw) {
                list_.commands.emplace_back(BeginMaskCommand{});
                AddObject(*object, objectTransform, objectColor, Purpose::Mask);
                list_.commands.emplace_back(EndMaskCommand{});
                maskedUpTo.push_back(properties.clipDepth);
            }
            continue;
        }
        // A clip used as a script's mask is not drawn in its own place; it counts only through
        // AddScriptMasked.
        if (!object->Visible() || object->IsScriptMask()) {
            continue;
        }
        const DisplayObject* scriptMask = player_.FindObject(object->MaskInstance());
        if (scriptMask != nullptr && purpose == Purpose::Draw) {
            AddScriptMasked(*object, *scriptMask, objectTransform, objectColor);
        } else {
            AddObject(*object, objectTransform, objectColor, purpose);
        }
    }
    // Masks end with their clip.
    while (!maskedUpTo.empty()) {
        list_.commands.emplace_back(PopMaskCommand{});
        maskedUpTo.pop_back();
    }
}

// The mask may sit anywhere in the tree, so its transform is worked out from its own place on the
// stage, not from the masked object's parents. Its colour is irrelevant, as only outlines are
// collected.
void RenderListBuilder::AddScriptMasked(const DisplayObject& object, const DisplayObject& mask,
                                        const RenderTransform& transform,
                                        const ColorTransform& color) {
    const RenderTransform maskTransform = stageToView_.After(StageTransformOf(mask));
    list_.commands.emplace_back(BeginMaskCommand{});
    AddObject(mask, maskTransform, ColorTransform{}, Purpose::Mask);
    list_.commands.emplace_back(EndMaskCommand{});
    AddObject(object, transform, color, Purpose::Draw);
    list_.commands.emplace_back(PopMaskCommand{});
}

// The character must exist in the model under the object's kind: static text is dereferenced here,
// and the backend dereferences the others.
void RenderListBuilder::AddObject(const DisplayObject& object, const RenderTransform& transform,
                                  const ColorTransform& color, Purpose purpose) {
    const MovieModel& model = *player_.Model();
    const uint16_t id = object.CharacterId();
    switch (object.Kind()) {
        case DisplayKind::Shape:
            list_.commands.emplace_back(DrawShapeCommand{model.Find<ShapeCharacter>(id), transform, color});
            return;
        case DisplayKind::MorphShape:
            list_.commands.emplace_back(DrawMorphShapeCommand{model.Find<MorphShapeCharacter>(id),
                                                              object.Properties().ratio, transform, color});
            return;
        case DisplayKind::StaticText: {
            const TextCharacter* text = model.Find<TextCharacter>(id);
            list_.commands.emplace_back(DrawStaticTextCommand{
                text, transform.After(RenderTransform::From(text->matrix)), color});
            return;
        }
        case DisplayKind::EditText:
            list_.commands.emplace_back(DrawEditTextCommand{model.Find<EditTextCharacter>(id),
                                                            player_.TextOf(object), transform, color});
            return;
        case DisplayKind::Sprite:
        case DisplayKind::Button:
            // Passing the purpose on keeps a whole subtree inside a mask from starting masks of
            // its own.
            AddClip(*object.Clip(), transform, color, purpose);
            return;
    }
}

}  // namespace tarveny
