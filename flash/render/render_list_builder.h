#pragma once

#include <cstdint>

#include "flash/player/swf_player.h"
#include "flash/render/render_list.h"

namespace tarveny {

// Flattens a player's display tree into the commands of one frame: each clip's list in
// depth order, transforms and colour transforms combined down the tree, masks around the
// depths they clip, invisible objects left out. Reads the player and draws nothing.
class RenderListBuilder {
public:
    static RenderList Build(const SwfPlayer& player, int32_t width, int32_t height);

private:
    enum class Purpose : uint8_t { Draw = 1, Mask };

    RenderListBuilder(const SwfPlayer& player, RenderList& list, const RenderTransform& stageToView)
        : player_(player), list_(list), stageToView_(stageToView) {}

    void AddClip(const MovieClip& clip, const RenderTransform& transform,
                 const ColorTransform& color, Purpose purpose);
    void AddObject(const DisplayObject& object, const RenderTransform& transform,
                   const ColorTransform& color, Purpose purpose);
    // An object that a script masked (setMask): drawn inside its mask clip's fills.
    void AddScriptMasked(const DisplayObject& object, const DisplayObject& mask,
                         const RenderTransform& transform, const ColorTransform& color);

    const SwfPlayer& player_;
    RenderList& list_;
    RenderTransform stageToView_;
};

}  // namespace tarveny
