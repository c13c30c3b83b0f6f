/*
 * Implements the script methods of movie clips and the goto, duplicate, remove and drag operations
 * behind them. Methods take numbers and text from their arguments before they look up the clip,
 * because conversions may run scripts that remove it; a clip that does not resolve makes the call
 * do nothing. Script depths are shifted into display list depths by ListDepth, and pixels become
 * twips before any geometry. Walks over display objects and the making of clips are charged to the
 * engine's work count beforehand, and clip creation also passes through the limit in MayMakeClip.
 */
#include "flash/avm1/movie_clip_class.h"

#include <algorithm>
#include <cmath>

#include "flash/avm1/script_conversions.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"
#include "flash/player/display_geometry.h"
#include "flash/player/hit_testing.h"

namespace tarveny {
namespace {

// Script coordinates are multiplied by this on the way in and divided by it on the way out.
constexpr double kClipTwipsPerPixel = 20;
// Together with the offset, these limits span exactly the range of uint16_t: -16384 maps to 0, and
// 49151 maps to 65535.
constexpr double kLowestScriptDepth = -16384;
constexpr double kHighestScriptDepth = 65535 - kScriptDepthOffset;

// Null means that the receiver does not resolve to a clip. The pointer must be fetched again after
// anything that may remove the clip, as DuplicateMovieClip does.
MovieClip* ThisClip(NativeCall& call) {
    return call.engine.ResolveClip(call.thisValue);
}

// The range is checked on the double, so the casts cannot overflow and NaN never reaches them.
// Fractions are floored: 2.7 gives 2 + 16384 = 16386, and -0.5 gives 16383.
std::optional<uint16_t> ListDepth(double scriptDepth) {
    if (!std::isfinite(scriptDepth) || scriptDepth < kLowestScriptDepth ||
        scriptDepth > kHighestScriptDepth) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(static_cast<int32_t>(std::floor(scriptDepth)) + kScriptDepthOffset);
}

// A true result has already used up one clip of the allowance. Callers therefore test this last in
// their conditions, so that a bad depth or an unknown symbol costs nothing.
bool MayMakeClip(ScriptEngine& engine, std::string_view name) {
    if (engine.ScriptClipCount() >= kMaxScriptClips) {
        engine.CountLimitRefusal();
        return false;
    }
    engine.CountWork(static_cast<int64_t>(sizeof(DisplayObject) + sizeof(MovieClip) + name.size()));
    ++engine.ScriptClipCount();
    return true;
}

// What a hit test or a bounds walk of a clip looks at: its display objects, and the
// segments of their shapes.
int64_t WalkWork(const MovieClip& clip, const MovieModel& model) {
    // Nested clips are added recursively, and objects that are neither clips nor shapes cost just
    // the visit. A clip holding one nested clip with a single 12-segment shape costs two visits
    // plus 12.
    int64_t work = 0;
    for (const auto& [depth, object] : clip.Objects()) {
        work += kObjectVisitWork;
        if (object->Clip() != nullptr) {
            work += WalkWork(*object->Clip(), model);
        } else if (const auto* shape = model.Find<ShapeCharacter>(object->CharacterId())) {
            for (const ShapeGroup& group : shape->groups) {
                for (const ShapeFill& fill : group.fills) {
                    for (const ShapeContour& contour : fill.contours) {
                        work += static_cast<int64_t>(contour.segments.size());
                    }
                }
            }
        }
    }
    return work;
}

// Copies the members of an init object onto a new clip.
void ApplyInitObject(ScriptEngine& engine, const DisplayObject* object, const ScriptValue& init) {
    if (object == nullptr || object->Clip() == nullptr || !init.IsObject()) {
        return;
    }
    // Getters and setters in the loop may run scripts, so the clip is addressed through a script
    // value and not through the object pointer.
    const ScriptValue clip = engine.ClipValue(*object->Clip());
    for (const std::string& name : engine.MemberNames(init)) {
        engine.SetMember(clip, name, engine.GetMember(init, name));
    }
}

ScriptValue Play(NativeCall& call) {
    if (MovieClip* clip = ThisClip(call)) {
        clip->SetPlaying(true);
    }
    return {};
}

ScriptValue Stop(NativeCall& call) {
    if (MovieClip* clip = ThisClip(call)) {
        clip->SetPlaying(false);
    }
    return {};
}

// An object given as the frame is reduced to a primitive first, so GotoFrameValue has no script
// left to run while it holds a reference to the clip.
ScriptValue GotoAndPlay(NativeCall& call) {
    const ScriptValue frame = call.engine.ToPrimitive(call.Argument(0));
    if (MovieClip* clip = ThisClip(call)) {
        GotoFrameValue(call.engine, *clip, frame, true);
    }
    return {};
}

ScriptValue GotoAndStop(NativeCall& call) {
    const ScriptValue frame = call.engine.ToPrimitive(call.Argument(0));
    if (MovieClip* clip = ThisClip(call)) {
        GotoFrameValue(call.engine, *clip, frame, false);
    }
    return {};
}

// Without a current frame nothing happens, not even the stop at the end.
void StepFrame(NativeCall& call, int step) {
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr || !clip->CurrentFrame()) {
        return;
    }
    // The sum is signed so that stepping back from frame 0 gives -1, which the range test rejects,
    // instead of wrapping to a huge index.
    const auto frame = static_cast<int64_t>(*clip->CurrentFrame()) + step;
    if (frame >= 0 && frame < static_cast<int64_t>(clip->FrameCount())) {
        clip->GoTo(static_cast<std::size_t>(frame), call.engine.Context());
    }
    // The clip stops even when the step was out of range: nextFrame on the last frame stays there
    // and stops.
    clip->SetPlaying(false);
}

ScriptValue NextFrame(NativeCall& call) {
    StepFrame(call, 1);
    return {};
}

ScriptValue PrevFrame(NativeCall& call) {
    StepFrame(call, -1);
    return {};
}

ScriptValue AttachMovie(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const auto id = engine.Context().Model().ExportedId(engine.ToString(call.Argument(0)));
    std::string name = engine.ToString(call.Argument(1));
    const auto depth = ListDepth(engine.ToNumber(call.Argument(2)));
    MovieClip* clip = ThisClip(call);
    // The symbol must be exported under the given name and the depth must be valid, or nothing is
    // placed and an empty value is returned.
    if (clip == nullptr || !id || !depth || !MayMakeClip(engine, name)) {
        return {};
    }
    DisplayObject* object = clip->PlaceScriptObject(*id, *depth, std::move(name), engine.Context());
    ApplyInitObject(engine, object, call.Argument(3));
    // An exported symbol that is not a clip is still placed, but the script gets an empty value
    // for it.
    return object && object->Clip() ? engine.ClipValue(*object->Clip()) : ScriptValue();
}

ScriptValue CreateEmptyMovieClip(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    std::string name = engine.ToString(call.Argument(0));
    const auto depth = ListDepth(engine.ToNumber(call.Argument(1)));
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr || !depth || !MayMakeClip(engine, name)) {
        return {};
    }
    // Character 0 stands for a clip without a library symbol. The return below relies on such an
    // object having a Clip, since it tests only the object.
    DisplayObject* object = clip->PlaceScriptObject(0, *depth, std::move(name), engine.Context());
    return object ? engine.ClipValue(*object->Clip()) : ScriptValue();
}

ScriptValue DuplicateMovieClip(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const std::string name = engine.ToString(call.Argument(0));
    const double depth = engine.ToNumber(call.Argument(1));
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    DuplicateClip(engine, *clip, name, depth);
    clip = ThisClip(call);  // gone when the copy took its depth
    if (clip == nullptr) {
        return {};
    }
    // DuplicateClip returns nothing, so the copy is looked up by name among the parent's children,
    // and that search is charged per child. The init object is applied after the copied
    // properties, so its members win.
    MovieClip* parent = clip->ParentClip();
    if (parent != nullptr) {
        engine.CountWork(static_cast<int64_t>(parent->Objects().size()) * kObjectVisitWork);
    }
    MovieClip* copy = parent ? parent->ChildClipNamed(name) : nullptr;
    if (copy != nullptr) {
        ApplyInitObject(engine, copy->Owner(), call.Argument(2));
    }
    return copy ? engine.ClipValue(*copy) : ScriptValue();
}

ScriptValue RemoveMovieClip(NativeCall& call) {
    if (MovieClip* clip = ThisClip(call)) {
        RemoveClip(call.engine, *clip);
    }
    return {};
}

ScriptValue SwapDepths(NativeCall& call) {
    // A clip must stay a clip here, because a clip and a number take different paths below.
    const ScriptValue given = call.engine.ToPrimitiveOrClip(call.Argument(0));
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr || clip->Owner() == nullptr) {
        return {};
    }
    MovieClip* parent = clip->ParentClip();
    std::optional<uint16_t> other;
    if (MovieClip* target = call.engine.ResolveClip(given)) {
        // Only a sibling can trade places. A clip with another parent leaves the depth empty, and
        // nothing is swapped.
        if (target->ParentClip() == parent && target->Owner() != nullptr) {
            other = target->Owner()->Depth();
        }
    } else {
        other = ListDepth(call.engine.ToNumber(given));
    }
    if (other) {
        // Both depths are display list depths: swapDepths(10) on a clip at script depth 3 swaps
        // 16387 with 16394.
        parent->SwapDepths(clip->Owner()->Depth(), *other);
    }
    return {};
}

ScriptValue GetDepth(NativeCall& call) {
    MovieClip* clip = ThisClip(call);
    // A clip without an owner has no place in a display list and reports the lowest script depth,
    // -16384.
    if (clip == nullptr || clip->Owner() == nullptr) {
        return clip ? ScriptValue::Number(-kScriptDepthOffset) : ScriptValue();
    }
    return ScriptValue::Number(static_cast<double>(clip->Owner()->Depth()) - kScriptDepthOffset);
}

ScriptValue GetNextHighestDepth(NativeCall& call) {
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    // The object map is ordered by depth, so its last key is the highest. A top list depth of
    // 16389 gives 6; an empty clip, or one holding only timeline depths below 16384, gives 0.
    const int32_t highest = clip->Objects().empty() ? -1 : clip->Objects().rbegin()->first;
    return ScriptValue::Number(std::max(highest + 1 - kScriptDepthOffset, 0));
}

// A point argument {x, y} mapped between a clip's space and the stage's.
ScriptValue MapPoint(NativeCall& call, bool toGlobal) {
    const ScriptValue point = call.Argument(0);
    if (!point.IsObject()) {
        return {};
    }
    ScriptEngine& engine = call.engine;
    // Both members are read before the clip is looked up, since a getter may run a script.
    double x = engine.ToNumber(engine.GetMember(point, "x")) * kClipTwipsPerPixel;
    double y = engine.ToNumber(engine.GetMember(point, "y")) * kClipTwipsPerPixel;
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    const Affine toStage = StageTransformOf(*clip);
    // With a transform that has no inverse, such as a scale of zero, globalToLocal leaves the
    // coordinates as they were.
    if (toGlobal) {
        toStage.Apply(x, y);
    } else if (const auto inverse = toStage.Inverse()) {
        inverse->Apply(x, y);
    }
    // The result goes back into the caller's own object, not into the return value. In an unscaled
    // clip moved 100 pixels right, localToGlobal turns x = 10 into 200 + 2000 twips, which is 110.
    engine.SetMember(point, "x", ScriptValue::Number(x / kClipTwipsPerPixel));
    engine.SetMember(point, "y", ScriptValue::Number(y / kClipTwipsPerPixel));
    return {};
}

ScriptValue LocalToGlobal(NativeCall& call) {
    return MapPoint(call, true);
}

ScriptValue GlobalToLocal(NativeCall& call) {
    return MapPoint(call, false);
}

// Stage space is the common ground that lets boxes of clips with different parents be compared.
// The walk is charged before the bounds are computed.
TwipsBounds StageBounds(ScriptEngine& engine, const MovieClip& clip) {
    engine.CountWork(WalkWork(clip, engine.Context().Model()));
    TwipsBounds bounds;
    bounds.AddMapped(LocalBoundsOf(clip, engine.Context().Model()), StageTransformOf(clip));
    return bounds;
}

ScriptValue HitTest(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    const ScriptValue first = call.Argument(0);
    // The first argument is either a clip or an x coordinate. It is converted to a number in both
    // cases, and the number goes unused when the argument resolves to a clip below.
    const double x = engine.ToNumber(engine.ToPrimitiveOrClip(first)) * kClipTwipsPerPixel;
    const double y = engine.ToNumber(call.Argument(1)) * kClipTwipsPerPixel;
    const bool shape = engine.ToBoolean(call.Argument(2));
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    if (MovieClip* other = engine.ResolveClip(first)) {
        const TwipsBounds mine = StageBounds(engine, *clip);
        const TwipsBounds theirs = StageBounds(engine, *other);
        // Two clips are compared by their boxes alone, and touching edges count: 0 to 100 meets
        // 100 to 150. An empty box hits nothing.
        return ScriptValue::Boolean(!mine.empty && !theirs.empty && mine.left <= theirs.right &&
                                    theirs.left <= mine.right && mine.top <= theirs.bottom &&
                                    theirs.top <= mine.bottom);
    }
    // With the flag set, the point is tested against the shapes themselves; otherwise being inside
    // the bounding box is enough. The point is in stage coordinates either way.
    if (shape) {
        engine.CountWork(WalkWork(*clip, engine.Context().Model()));
        return ScriptValue::Boolean(ClipShapeContains(*clip, engine.Context().Model(), x, y));
    }
    return ScriptValue::Boolean(StageBounds(engine, *clip).Contains(x, y));
}

ScriptValue GetBounds(NativeCall& call) {
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    ScriptEngine& engine = call.engine;
    // Without a resolvable clip argument, or when that clip's transform has no inverse, the bounds
    // stay in stage space.
    Affine toSpace = StageTransformOf(*clip);
    if (MovieClip* space = engine.ResolveClip(call.Argument(0))) {
        if (const auto inverse = StageTransformOf(*space).Inverse()) {
            // The clip's own transform applies first and the inverse of the other one second. With
            // the clip at x = 100 and the other at x = 40, both unscaled, local 0 becomes 2000 and
            // then 1200 twips, or 60 pixels.
            toSpace = inverse->After(toSpace);
        }
    }
    engine.CountWork(WalkWork(*clip, engine.Context().Model()));
    TwipsBounds bounds;
    bounds.AddMapped(LocalBoundsOf(*clip, engine.Context().Model()), toSpace);
    const ScriptValue result = engine.NewObject();
    // A clip with no bounds reports this same number for all four edges, so its width and height
    // come out as 0.
    const double empty = bounds.empty ? 6710886.4 : 0;
    engine.SetMember(result, "xMin",
                     ScriptValue::Number(bounds.empty ? empty : bounds.left / kClipTwipsPerPixel));
    engine.SetMember(result, "xMax",
                     ScriptValue::Number(bounds.empty ? empty : bounds.right / kClipTwipsPerPixel));
    engine.SetMember(result, "yMin",
                     ScriptValue::Number(bounds.empty ? empty : bounds.top / kClipTwipsPerPixel));
    engine.SetMember(
        result, "yMax",
        ScriptValue::Number(bounds.empty ? empty : bounds.bottom / kClipTwipsPerPixel));
    return result;
}

ScriptValue StartDrag(NativeCall& call) {
    ScriptEngine& engine = call.engine;
    std::optional<std::array<double, 4>> constraint;
    // The rectangle counts only when all four edges follow the first argument; with fewer
    // arguments the drag is unconstrained. Elements in braces are evaluated left to right, so the
    // edges are converted in order.
    if (call.arguments.size() >= 5) {
        constraint = std::array<double, 4>{
            engine.ToNumber(call.Argument(1)), engine.ToNumber(call.Argument(2)),
            engine.ToNumber(call.Argument(3)), engine.ToNumber(call.Argument(4))};
    }
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr) {
        return {};
    }
    StartDragging(engine, *clip, engine.ToBoolean(call.Argument(0)), constraint);
    return {};
}

ScriptValue StopDrag(NativeCall& call) {
    StopDragging(call.engine);
    return {};
}

ScriptValue SetMask(NativeCall& call) {
    MovieClip* clip = ThisClip(call);
    if (clip == nullptr || clip->Owner() == nullptr) {
        return {};
    }
    MovieClip* mask = call.engine.ResolveClip(call.Argument(0));
    DisplayObject* maskObject = mask ? mask->Owner() : nullptr;
    if (maskObject != nullptr) {
        maskObject->SetScriptMask(true);
    }
    // The mask is remembered by instance number, and 0 means none, so an argument that does not
    // resolve to a clip takes the mask off.
    clip->Owner()->SetMaskInstance(maskObject ? maskObject->InstanceNumber() : 0);
    return {};
}

// Serves getBytesLoaded as well as getBytesTotal, so a script that compares the two finds loading
// complete. The size is that of the whole movie, whichever clip is asked.
ScriptValue BytesTotal(NativeCall& call) {
    return ThisClip(call) ? ScriptValue::Number(static_cast<double>(call.engine.Context().Model().ByteCount()))
                          : ScriptValue();
}

ScriptValue IgnoreClipCall(NativeCall&) {
    return {};
}

}  // namespace

void InstallMovieClipClass(ScriptEngine& engine) {
    engine.DefineMethods(engine.Prototypes().movieClip,
                         {{"play", Play},
                          {"stop", Stop},
                          {"gotoAndPlay", GotoAndPlay},
                          {"gotoAndStop", GotoAndStop},
                          {"nextFrame", NextFrame},
                          {"prevFrame", PrevFrame},
                          {"attachMovie", AttachMovie},
                          {"createEmptyMovieClip", CreateEmptyMovieClip},
                          {"duplicateMovieClip", DuplicateMovieClip},
                          {"removeMovieClip", RemoveMovieClip},
                          {"swapDepths", SwapDepths},
                          {"getDepth", GetDepth},
                          {"getNextHighestDepth", GetNextHighestDepth},
                          {"localToGlobal", LocalToGlobal},
                          {"globalToLocal", GlobalToLocal},
                          {"hitTest", HitTest},
                          {"getBounds", GetBounds},
                          {"startDrag", StartDrag},
                          {"stopDrag", StopDrag},
                          {"setMask", SetMask},
                          {"getBytesLoaded", BytesTotal},
                          {"getBytesTotal", BytesTotal},
                          // Not built: loading and drawing.
                          {"loadMovie", IgnoreClipCall},
                          {"loadVariables", IgnoreClipCall},
                          {"unloadMovie", IgnoreClipCall}});
}

std::optional<std::size_t> FrameOfValue(ScriptEngine& engine, MovieClip& clip,
                                        const ScriptValue& frame) {
    // A clip without a timeline has no frames to name.
    if (clip.GetTimeline() == nullptr) {
        return std::nullopt;
    }
    double number = 0;
    if (frame.IsString()) {
        engine.CountWork(static_cast<int64_t>(frame.AsString().size()));
        // Labels come before numbers, so a label spelled "5" wins over the fifth frame.
        if (const auto label = clip.GetTimeline()->FindLabel(frame.AsString())) {
            return label;
        }
        number = TextToNumber(frame.AsString());
    } else {
        number = engine.ToNumber(frame);
    }
    // Frames count from 1 for scripts, so 0, negative numbers and text that is not a number name
    // nothing.
    if (!std::isfinite(number) || number < 1) {
        return std::nullopt;
    }
    // The cap at 1e9 keeps the cast in range, and the cast drops fractions: 3 gives index 2, and
    // 2.9 gives index 1. The index is not compared with the clip's frame count here.
    return static_cast<std::size_t>(std::min<double>(number, 1e9)) - 1;
}

void GotoFrameValue(ScriptEngine& engine, MovieClip& clip, const ScriptValue& frame,
                    std::optional<bool> play) {
    if (const auto index = FrameOfValue(engine, clip, frame)) {
        clip.GoTo(*index, engine.Context());
    }
    // The play state changes even when no frame was found, so gotoAndStop with an unknown label
    // still stops the clip. An empty value leaves the state to GoTo.
    if (play) {
        clip.SetPlaying(*play);
    }
}

void DuplicateClip(ScriptEngine& engine, MovieClip& source, const std::string& name,
                   double scriptDepth) {
    DisplayObject* original = source.Owner();
    MovieClip* parent = source.ParentClip();
    const auto depth = ListDepth(scriptDepth);
    // A clip without an owner or a parent cannot be copied, since there is no list to place the
    // copy in.
    if (original == nullptr || parent == nullptr || !depth || !MayMakeClip(engine, name)) {
        return;
    }
    // What the copy takes, before placing it: it may replace the original at its depth.
    DisplayProperties properties = original->Properties();
    // The name has to be replaced in the saved properties too, because they overwrite those of the
    // copy below and would bring the old name back.
    properties.name = name;
    // With a clip depth left in place, the copy would mask the layers above it.
    properties.clipDepth = 0;
    // The span only refers to the action bytes, so these must outlive the original object.
    const std::span<const uint8_t> clipActions = original->ClipActions();
    const bool visible = original->Visible();
    // The original may be gone once this returns, so only the saved values are used afterwards.
    DisplayObject* copy =
        parent->PlaceScriptObject(original->CharacterId(), *depth, name, engine.Context());
    if (copy != nullptr) {
        copy->Properties() = properties;
        copy->SetClipActions(clipActions);
        copy->SetVisible(visible);
    }
}

// Objects that are not marked as placed by a script stay. After a removal the caller must treat
// its clip reference as dead.
void RemoveClip(ScriptEngine& engine, MovieClip& clip) {
    DisplayObject* object = clip.Owner();
    if (object == nullptr || !object->ScriptPlaced()) {
        return;
    }
    object->Parent()->RemoveObjectAt(object->Depth(), engine.Context());
}

void StartDragging(ScriptEngine& engine, MovieClip& clip, bool lockCenter,
                   std::optional<std::array<double, 4>> constraint) {
    if (clip.Owner() == nullptr) {
        return;
    }
    DragRequest request;
    // The request carries a clip value and not a pointer, so the clip can be removed during the
    // drag; StopDragging resolves the value again.
    request.clip = engine.ClipValue(clip).AsClip();
    request.lockCenter = lockCenter;
    if (constraint) {
        // The constraint was passed by value, so scaling it in place does not touch the caller's
        // copy. An edge of 50 pixels becomes 1000 twips.
        for (double& edge : *constraint) {
            edge *= kClipTwipsPerPixel;
        }
        request.constraint = constraint;
    }
    engine.Host().StartDrag(std::move(request));
}

void StopDragging(ScriptEngine& engine) {
    // The host ends the drag first, so it is over even when the dragged clip no longer resolves
    // and no drop target is recorded.
    const auto dragged = engine.Host().StopDrag();
    if (!dragged) {
        return;
    }
    MovieClip* clip = engine.ResolveClip(ScriptValue::Clip(*dragged));
    if (clip == nullptr) {
        return;
    }
    const ViewPoint mouse = engine.Host().MousePosition();
    // The search below starts at the root, so the charge covers the display objects of the whole
    // movie.
    engine.CountWork(WalkWork(engine.Root(), engine.Context().Model()));
    const MovieClip* below = TopmostClipAt(engine.Root(), engine.Context().Model(), mouse.x, mouse.y, clip);
    // The entry is keyed by the dragged clip's instance number and replaces that of its previous
    // drop. An empty path records that no clip was found.
    engine.DropTargets()[clip->InstanceNumber()] = below ? SlashPathOf(*below) : "";
}

}  // namespace tarveny
