/*
 * Translates between the underscore properties scripts use and the display objects' matrix, colour
 * transform and name. Reads go through GetDisplayProperty, which tries the timeline names first,
 * then the mouse, then the object itself, with fixed answers for a root that has no display
 * object. Writes go through SetDisplayProperty, which takes the matrix apart into scales and
 * angles, changes one of them and lets Compose write it back. The parts are kept on the object
 * beside the matrix they produced, and they count only as long as that matrix's linear part is
 * unchanged.
 */
#include "flash/avm1/clip_properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/text/text_checks.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"
#include "flash/player/display_geometry.h"

namespace tarveny {
namespace {

// The position is the property's number, so the order must not change: 0 is _x and 10 is
// _rotation. Entries must be lower case, because lookups lower the given name before comparing.
constexpr std::array<std::string_view, 22> kPropertyNames = {
    "_x",        "_y",           "_xscale",    "_yscale",     "_currentframe", "_totalframes",
    "_alpha",    "_visible",     "_width",     "_height",     "_rotation",     "_target",
    "_framesloaded", "_name",    "_droptarget", "_url",       "_highquality",  "_focusrect",
    "_soundbuftime", "_quality", "_xmouse",    "_ymouse",
};

// SWF coordinates are in twips, 20 to a pixel.
constexpr double kPropertyTwipsPerPixel = 20;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// The scale, rotation and skew of a matrix's linear part: the x axis' length and turn,
// the y axis' length and how far it turns beyond the x axis.
ScriptScaleRotation Decompose(const SwfMatrix& matrix) {
    const Affine affine = Affine::From(matrix);
    ScriptScaleRotation parts;
    parts.scaleX = std::hypot(affine.a, affine.b);
    parts.scaleY = std::hypot(affine.c, affine.d);
    parts.rotation = std::atan2(affine.b, affine.a);
    parts.skew = std::atan2(-affine.c, affine.d) - parts.rotation;
    parts.composed = matrix;
    return parts;
}

// Leaves the translation out, so moving an object doesn't discard its kept parts. Exact comparison
// works because `composed` is a copy of the stored fixed point entries.
bool HasLinearPart(const SwfMatrix& matrix, const SwfMatrix& other) {
    return matrix.scaleX == other.scaleX && matrix.rotateSkew0 == other.rotateSkew0 &&
           matrix.rotateSkew1 == other.rotateSkew1 && matrix.scaleY == other.scaleY;
}

// What a script set last while it still stands, else what the matrix says.
ScriptScaleRotation ScaleRotationOf(const DisplayObject& object) {
    const auto& kept = object.ScaleRotation();
    const SwfMatrix& matrix = object.Properties().matrix;
    return kept && HasLinearPart(kept->composed, matrix) ? *kept : Decompose(matrix);
}

// A matrix entry within what 16.16 fixed point holds.
Fixed16 MatrixEntry(double value) {
    constexpr double kLargest = 32767;
    return Fixed16::FromDouble(std::clamp(value, -kLargest, kLargest));
}

// Rewrites the four linear entries from the parts and leaves the translation alone. A quarter turn
// with both scales 1 and no skew gives scaleX 0, rotateSkew0 1, rotateSkew1 -1 and scaleY 0.
void Compose(DisplayObject& object, ScriptScaleRotation parts) {
    SwfMatrix& matrix = object.Properties().matrix;
    // The skew is relative to the x axis, so a new rotation turns both axes together and keeps the
    // slant.
    const double turnY = parts.rotation + parts.skew;
    matrix.scaleX = MatrixEntry(parts.scaleX * std::cos(parts.rotation));
    matrix.rotateSkew0 = MatrixEntry(parts.scaleX * std::sin(parts.rotation));
    matrix.rotateSkew1 = MatrixEntry(-parts.scaleY * std::sin(turnY));
    matrix.scaleY = MatrixEntry(parts.scaleY * std::cos(turnY));
    // Must follow the four assignments: ScaleRotationOf compares this copy with the object's
    // matrix, and an older one would make it drop the parts just set.
    parts.composed = matrix;
    object.SetScaleRotation(parts);
}

// Degrees into (-180, 180], as _rotation reads.
double NormalizedDegrees(double degrees) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 becomes
    // -90, 540 becomes 180 and -180 becomes 180.
    double turned = std::fmod(degrees, 360.0);
    if (turned > 180) {
        turned -= 360;
    } else if (turned <= -180) {
        turned += 360;
    }
    return turned;
}

ScriptValue Number(double value) {
    return ScriptValue::Number(value);
}

// The mouse in an object's own coordinates, in pixels.
std::pair<double, double> LocalMouse(ScriptEngine& engine, const DisplayTarget& target) {
    const ViewPoint mouse = engine.Host().MousePosition();
    double x = mouse.x;
    double y = mouse.y;
    // One of the two pointers must be set; the object is used only when there is no clip.
    const Affine toStage = target.clip ? StageTransformOf(*target.clip) : StageTransformOf(*target.object);
    // A transform flattened by a scale of 0 has no inverse. The stage position is then returned,
    // still converted to pixels.
    if (const auto inverse = toStage.Inverse()) {
        inverse->Apply(x, y);
    }
    return {x / kPropertyTwipsPerPixel, y / kPropertyTwipsPerPixel};
}

// Measures the object as its parent sees it, after its own scale and rotation: 40 by 10 pixels
// turned a quarter reads as 10 wide and 40 high.
TwipsBounds BoundsInParent(ScriptEngine& engine, const DisplayObject& object) {
    TwipsBounds bounds;
    bounds.AddMapped(LocalBoundsOf(object, engine.Context().Model()),
                     Affine::From(object.Properties().matrix));
    return bounds;
}

// Expects a lower case name. Nothing means the name belongs to another group, whereas an undefined
// value is a real answer, as for _parent of the root.
std::optional<ScriptValue> GetTimelineProperty(ScriptEngine& engine, const DisplayTarget& target,
                                               std::string_view name) {
    MovieClip* clip = target.clip;
    if (name == "_currentframe") {
        // Frames are counted from 0 inside and from 1 in scripts, so an inner 3 reads as 4. An
        // object that is no clip, or a clip without a current frame, reads as 1.
        return Number(clip && clip->CurrentFrame() ? static_cast<double>(*clip->CurrentFrame() + 1) : 1);
    }
    if (name == "_totalframes" || name == "_framesloaded") {
        // Both names give the same count, so a script waiting for _framesloaded to reach
        // _totalframes goes on at once. The minimum of 1 covers clips without frames.
        return Number(clip ? static_cast<double>(std::max<std::size_t>(clip->FrameCount(), 1)) : 1);
    }
    if (name == "_target") {
        return ScriptValue::String(clip ? SlashPathOf(*clip) : "");
    }
    if (name == "_droptarget") {
        const auto found = engine.DropTargets().find(clip ? clip->InstanceNumber() : 0);
        return ScriptValue::String(found == engine.DropTargets().end() ? "" : found->second);
    }
    if (name == "_url") {
        return ScriptValue::String("");
    }
    if (name == "_root" || name == "_level0") {
        return engine.ClipValue(engine.Root());
    }
    if (name == "_parent") {
        MovieClip* parent = target.object ? target.object->Parent() : nullptr;
        return parent ? engine.ClipValue(*parent) : ScriptValue();
    }
    return std::nullopt;
}

}  // namespace

bool IsDisplayPropertyName(std::string_view name) {
    const std::string lower = ToLowerAscii(name);
    // These three names can be used as properties but have no number, so they aren't in the table.
    return std::ranges::find(kPropertyNames, lower) != kPropertyNames.end() || lower == "_root" ||
           lower == "_level0" || lower == "_parent";
}

std::optional<std::string_view> DisplayPropertyName(double index) {
    // Written as a negated range test so that NaN is refused as well. A fraction is cut
    // afterwards: 2.9 gives _xscale.
    if (!(index >= 0 && index < static_cast<double>(kPropertyNames.size()))) {
        return std::nullopt;
    }
    return kPropertyNames[static_cast<std::size_t>(index)];
}

std::optional<ScriptValue> GetDisplayProperty(ScriptEngine& engine, const DisplayTarget& target,
                                              std::string_view givenName) {
    // A cheap way out for ordinary variable names, before any lower case copy is made.
    if (givenName.empty() || givenName.front() != '_') {
        return std::nullopt;
    }
    const std::string name = ToLowerAscii(givenName);
    if (auto value = GetTimelineProperty(engine, target, name)) {
        return value;
    }
    if (name == "_xmouse" || name == "_ymouse") {
        const auto [x, y] = LocalMouse(engine, target);
        return Number(name == "_xmouse" ? x : y);
    }
    const DisplayObject* object = target.object;
    // From here on a null object means the target is the root, and target.clip must be set for its
    // size.
    if (object == nullptr) {
        // The root stands still at the origin.
        if (name == "_x" || name == "_y" || name == "_rotation") {
            return Number(0);
        }
        if (name == "_xscale" || name == "_yscale" || name == "_alpha") {
            return Number(100);
        }
        if (name == "_visible") {
            return ScriptValue::Boolean(true);
        }
        if (name == "_name") {
            return ScriptValue::String("");
        }
        if (name == "_width" || name == "_height") {
            // The root has no matrix of its own here, so its local bounds are used as they are.
            const TwipsBounds bounds = LocalBoundsOf(*target.clip, engine.Context().Model());
            return Number(bounds.empty ? 0
                                       : (name == "_width" ? bounds.right - bounds.left
                                                           : bounds.bottom - bounds.top) /
                                             kPropertyTwipsPerPixel);
        }
        return std::nullopt;
    }
    const DisplayProperties& properties = object->Properties();
    // Taken from the kept parts where they still hold, so a script reads back the scale it set,
    // sign included, instead of a value recovered from rounded matrix entries.
    const ScriptScaleRotation parts = ScaleRotationOf(*object);
    if (name == "_x") {
        return Number(properties.matrix.translateX.value / kPropertyTwipsPerPixel);
    }
    if (name == "_y") {
        return Number(properties.matrix.translateY.value / kPropertyTwipsPerPixel);
    }
    if (name == "_xscale") {
        return Number(parts.scaleX * 100);
    }
    if (name == "_yscale") {
        return Number(parts.scaleY * 100);
    }
    if (name == "_rotation") {
        return Number(parts.rotation * kDegreesPerRadian);
    }
    if (name == "_alpha") {
        return Number(properties.colorTransform.alphaMultiplier.ToDouble() * 100);
    }
    if (name == "_visible") {
        return ScriptValue::Boolean(object->Visible());
    }
    if (name == "_name") {
        return ScriptValue::String(properties.name);
    }
    if (name == "_width" || name == "_height") {
        const TwipsBounds bounds = BoundsInParent(engine, *object);
        return Number(bounds.empty ? 0
                                   : (name == "_width" ? bounds.right - bounds.left
                                                       : bounds.bottom - bounds.top) /
                                         kPropertyTwipsPerPixel);
    }
    return std::nullopt;
}

bool SetDisplayProperty(ScriptEngine& engine, const DisplayTarget& target,
                        std::string_view givenName, const ScriptValue& value) {
    if (givenName.empty() || givenName.front() != '_') {
        return false;
    }
    const std::string name = ToLowerAscii(givenName);
    static constexpr std::array<std::string_view, 11> kReadOnly = {
        "_currentframe", "_totalframes", "_framesloaded", "_target", "_droptarget", "_url",
        "_xmouse",       "_ymouse",      "_root",         "_level0", "_parent"};
    // Reported as handled, so the caller doesn't take the name for an unknown one; the value is
    // neither converted nor stored.
    if (std::ranges::find(kReadOnly, name) != kReadOnly.end()) {
        return true;
    }
    DisplayObject* object = target.object;
    const double number = engine.ToNumber(value);
    // The root accepts these names but nothing about it changes, in line with the fixed values it
    // reads as.
    if (object == nullptr) {
        return name == "_x" || name == "_y" || name == "_xscale" || name == "_yscale" ||
               name == "_rotation" || name == "_alpha" || name == "_visible" || name == "_name" ||
               name == "_width" || name == "_height";
    }
    DisplayProperties& properties = object->Properties();
    SwfMatrix& matrix = properties.matrix;
    // All parts are read before one is replaced, so setting _rotation keeps both scales and the
    // skew.
    ScriptScaleRotation parts = ScaleRotationOf(*object);
    // NaN and infinities leave numeric properties as they were, yet the call still counts as
    // handled. They would otherwise reach casts and fixed point conversions that can't hold them.
    const bool finite = std::isfinite(number);
    bool transforms = true;
    if (name == "_x" || name == "_y") {
        if (finite) {
            // Stored in whole twips cut toward zero, as movies were made to expect: a clip
            // moved by less than a twip a frame stays where it is rather than creeping.
            // Positions stay within what 32-bit twips hold.
            constexpr double kFarthestPixels = 107374182;
            // 1.99 pixels are 39.8 twips and are stored as 39. The limit times 20 is 2147483640,
            // just below the int32_t maximum of 2147483647, so the cast can't overflow.
            const auto twips = static_cast<int32_t>(
                std::clamp(number, -kFarthestPixels, kFarthestPixels) * kPropertyTwipsPerPixel);
            (name == "_x" ? matrix.translateX : matrix.translateY).value = twips;
        }
    } else if (name == "_xscale" || name == "_yscale" || name == "_rotation") {
        if (finite) {
            if (name == "_xscale") {
                parts.scaleX = number / 100;
            } else if (name == "_yscale") {
                parts.scaleY = number / 100;
            } else {
                // Brought into range before it is kept, so 270 reads back as -90.
                parts.rotation = NormalizedDegrees(number) / kDegreesPerRadian;
            }
            Compose(*object, parts);
        }
    } else if (name == "_alpha") {
        if (finite) {
            constexpr double kLargestPercent = 12700;  // what 8.8 fixed point holds
            // Steps of 1/256 make the value read back slightly different: 33 percent is stored as
            // 84/256 and reads as 32.8125.
            properties.colorTransform.alphaMultiplier =
                Fixed8::FromDouble(std::clamp(number, -kLargestPercent, kLargestPercent) / 100);
        }
    } else if (name == "_visible") {
        // Converted from the value itself, not from `number`, so the finite check doesn't apply to
        // it.
        object->SetVisible(engine.ToBoolean(value));
        transforms = false;
    } else if (name == "_name") {
        properties.name = engine.ToString(value);
        transforms = false;
    } else if (name == "_width" || name == "_height") {
        // Local bounds leave out the object's own scale, so the new scale replaces the old one and
        // doesn't multiply it. For 100 pixels, or 2000 twips, a _width of 50 gives 1000 / 2000, an
        // _xscale of 50.
        const TwipsBounds bounds = LocalBoundsOf(*object, engine.Context().Model());
        const double local = name == "_width" ? bounds.right - bounds.left : bounds.bottom - bounds.top;
        // An object without extent can't be stretched to a size, and the division would have no
        // usable result.
        if (finite && local > 0) {
            (name == "_width" ? parts.scaleX : parts.scaleY) =
                number * kPropertyTwipsPerPixel / local;
            Compose(*object, parts);
        }
    } else {
        return false;
    }
    // Marks the object after position, scale, rotation, size or alpha was given a finite number;
    // _visible and _name have cleared the flag above.
    if (transforms && finite) {
        object->SetTransformedByScript();
    }
    return true;
}

}  // namespace tarveny
