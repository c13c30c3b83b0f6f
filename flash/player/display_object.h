#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/swf/swf_records.h"

namespace tarveny {

class MovieClip;
class PlayerContext;

enum class DisplayKind : uint8_t {
    Shape = 1,
    StaticText,
    EditText,
    Sprite,
    Button,
    MorphShape,
};

// What a place tag sets on a display object.
struct DisplayProperties {
    SwfMatrix matrix;
    SwfColorTransform colorTransform;
    uint16_t ratio = 0;
    std::string name;        // the instance name, UTF-8
    uint16_t clipDepth = 0;  // masks the depths above it up to this one; 0: no mask
};

// Scale and rotation as a script last set them, kept apart from the matrix they were
// composed into, so that a scale of 0 keeps the rotation. They stand for the object while
// its matrix keeps that linear part (a place tag that changes it makes them stale).
struct ScriptScaleRotation {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // radians, clockwise on screen
    double skew = 0;      // radians the y axis turns beyond the x axis
    SwfMatrix composed;   // its translation is not compared
};

// One object of a display list: a placed character with its properties. Sprites and
// buttons hold a clip of their own children. The parent clip owns the object.
class DisplayObject {
public:
    // The instance number comes from the context's ClaimObject; the object gives its
    // claim back when it dies.
    DisplayObject(PlayerContext& context, uint32_t instanceNumber, uint16_t characterId,
                  DisplayKind kind, uint16_t depth, MovieClip* parent);
    ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Never reused within a player, so a reference to an object that was removed and
    // replaced can tell.
    uint32_t InstanceNumber() const { return instanceNumber_; }
    uint16_t CharacterId() const { return characterId_; }
    DisplayKind Kind() const { return kind_; }
    uint16_t Depth() const { return depth_; }
    void SetDepth(uint16_t depth) { depth_ = depth; }
    MovieClip* Parent() const { return parent_; }

    DisplayProperties& Properties() { return properties_; }
    const DisplayProperties& Properties() const { return properties_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The children of a sprite or button; nullptr for other kinds.
    MovieClip* Clip() const { return clip_.get(); }
    void SetClip(std::unique_ptr<MovieClip> clip);

    // The text of an edit text that is not bound to a variable.
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Objects that scripts made or moved in depth; the timeline no longer removes them.
    bool ScriptPlaced() const { return scriptPlaced_; }
    void SetScriptPlaced() { scriptPlaced_ = true; }

    // Set once a script changed where or how the object is drawn (position, scale,
    // rotation, alpha, colour, a drag): from then on the timeline's place tags no longer
    // change its matrix or colour transform, also when the timeline loops or goes back.
    bool TransformedByScript() const { return transformedByScript_; }
    void SetTransformedByScript() { transformedByScript_ = true; }
    // The scale and rotation a script set; nothing before one did.
    const std::optional<ScriptScaleRotation>& ScaleRotation() const { return scaleRotation_; }
    void SetScaleRotation(const ScriptScaleRotation& parts) { scaleRotation_ = parts; }

    // setMask: the instance number of the clip that masks this one (0: none), and whether
    // this one masks another, which keeps it from being drawn.
    uint32_t MaskInstance() const { return maskInstance_; }
    void SetMaskInstance(uint32_t instance) { maskInstance_ = instance; }
    bool IsScriptMask() const { return scriptMask_; }
    void SetScriptMask(bool mask) { scriptMask_ = mask; }

    // The clip actions of the place tag, as stored, for the script engine.
    std::span<const uint8_t> ClipActions() const { return clipActions_; }
    void SetClipActions(std::span<const uint8_t> actions) { clipActions_ = actions; }

private:
    PlayerContext& context_;
    uint32_t instanceNumber_;
    uint16_t characterId_;
    DisplayKind kind_;
    uint16_t depth_;
    MovieClip* parent_;
    DisplayProperties properties_;
    bool visible_ = true;
    bool scriptPlaced_ = false;
    bool transformedByScript_ = false;
    std::optional<ScriptScaleRotation> scaleRotation_;
    uint32_t maskInstance_ = 0;
    bool scriptMask_ = false;
    std::unique_ptr<MovieClip> clip_;
    std::string text_;
    std::span<const uint8_t> clipActions_;
};

}  // namespace tarveny
