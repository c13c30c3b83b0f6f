/*
 * Finds what lies under a stage point by walking display lists from the top depth down and testing
 * the characters at the leaves. The queries over a clip share VisitTopDown, which applies
 * visibility and masks, and differ only in the visitor they pass. The point stays in stage twips
 * through the whole recursion; only CharacterContains maps it into a character's own space.
 * ObjectContains and ClipContainsAt call each other, one step down the tree at a time.
 */
#include "flash/player/hit_testing.h"

#include <vector>

#include "core/swf/swf_button_flags.h"
#include "flash/player/display_geometry.h"

namespace tarveny {
namespace {

// Quadratic curves count as this many straight pieces.
constexpr int kCurvePieces = 8;

// The winding number of a contour around a point, crossing by crossing.
int Winding(const ShapeContour& contour, double x, double y) {
    // Counts the edges that a ray from the point towards larger x crosses, +1 where y grows along
    // the edge and -1 where it falls. For the square (0,0) (10,0) (10,10) (0,10) and the point
    // (5,5), only the edge at x = 10 counts: 0·5 - (5 - 10)·10 = 50 > 0, so the result is 1.
    int winding = 0;
    double fromX = contour.start.x;
    double fromY = contour.start.y;
    const auto addEdge = [&](double toX, double toY) {
        // One end is tested with <= and the other with >, so a vertex exactly at the point's
        // height counts for one of two edges that go on in the same direction, not for both. A
        // horizontal edge never counts.
        if (fromY <= y) {
            if (toY > y && (toX - fromX) * (y - fromY) - (x - fromX) * (toY - fromY) > 0) {
                ++winding;
            }
        } else if (toY <= y && (toX - fromX) * (y - fromY) - (x - fromX) * (toY - fromY) < 0) {
            --winding;
        }
        fromX = toX;
        fromY = toY;
    };
    for (const ShapeSegment& segment : contour.segments) {
        if (!segment.curved) {
            addEdge(segment.anchor.x, segment.anchor.y);
            continue;
        }
        // The curve's start is copied because addEdge moves fromX and fromY with every piece. The
        // last piece has t = 1 and ends exactly on the anchor, so the next segment joins without a
        // gap.
        const double startX = fromX;
        const double startY = fromY;
        for (int piece = 1; piece <= kCurvePieces; ++piece) {
            const double t = static_cast<double>(piece) / kCurvePieces;
            const double u = 1 - t;
            addEdge(u * u * startX + 2 * u * t * segment.control.x + t * t * segment.anchor.x,
                    u * u * startY + 2 * u * t * segment.control.y + t * t * segment.anchor.y);
        }
    }
    // Closes a contour that stops short of its start. If it is closed already, this edge has no
    // length and adds nothing.
    addEdge(contour.start.x, contour.start.y);
    return winding;
}

bool ShapeContains(const ShapeCharacter& shape, double x, double y) {
    for (const ShapeGroup& group : shape.groups) {
        for (const ShapeFill& fill : group.fills) {
            // The contours of one fill are summed before the test, so a hole drawn the opposite
            // way cancels its outline: 1 + -1 = 0 is outside. Separate fills are not summed, and
            // one hit is enough.
            int winding = 0;
            for (const ShapeContour& contour : fill.contours) {
                winding += Winding(contour, x, y);
            }
            if (winding != 0) {
                return true;
            }
        }
    }
    return false;
}

bool ClipContainsAt(const MovieClip& clip, const MovieModel& model, double x, double y);

// A character drawn through a map from its space to the stage; a morph shape as it stands
// at the ratio.
bool CharacterContains(uint16_t id, uint16_t ratio, const MovieModel& model, const Affine& toStage,
                       double x, double y) {
    // The point is brought into the character's space rather than the outline to the stage. A map
    // without an inverse, such as one with a scale of 0, covers no area and is never hit.
    const auto inverse = toStage.Inverse();
    if (!inverse) {
        return false;
    }
    double localX = x;
    double localY = y;
    inverse->Apply(localX, localY);
    if (const auto* shape = model.Find<ShapeCharacter>(id)) {
        return ShapeContains(*shape, localX, localY);
    }
    if (const auto* morph = model.Find<MorphShapeCharacter>(id)) {
        const SwfRect bounds = morph->BoundsAt(ratio);
        // The bounds are compared first, so ShapeAt builds the shape for this ratio only for
        // points inside them.
        return localX >= bounds.xMin.value && localX <= bounds.xMax.value && localY >= bounds.yMin.value &&
               localY <= bounds.yMax.value && ShapeContains(morph->ShapeAt(ratio), localX, localY);
    }
    const SwfRect* bounds = nullptr;
    if (const auto* text = model.Find<TextCharacter>(id)) {
        bounds = &text->bounds;
    } else if (const auto* edit = model.Find<EditTextCharacter>(id)) {
        bounds = &edit->bounds;
    }
    return bounds && localX >= bounds->xMin.value && localX <= bounds->xMax.value &&
           localY >= bounds->yMin.value && localY <= bounds->yMax.value;
}

bool ButtonHitContains(const DisplayObject& button, const MovieModel& model, double x, double y) {
    const auto* character = model.Find<ButtonCharacter>(button.CharacterId());
    if (character == nullptr) {
        return false;
    }
    const Affine toStage = StageTransformOf(button);
    for (const ButtonRecordEntry& record : character->records) {
        // The record's matrix applies first, then the button's own map to the stage. The records
        // are read from the model, not from the button's clip, so the hit area stays the same
        // whichever state is on display.
        if ((record.states & static_cast<uint8_t>(SwfButtonState::HitTest)) &&
            CharacterContains(record.characterId, 0, model, toStage.After(Affine::From(record.matrix)), x, y)) {
            return true;
        }
    }
    return false;
}

// Walks a clip's list from the top down, calling `visit` with each visible object whose
// masks let the point through, until it returns true.
template <typename Visit>
bool VisitTopDown(const MovieClip& clip, const MovieModel& model, double x, double y, Visit&& visit) {
    // The masks in force: (first masked depth, last masked depth, mask object).
    std::vector<const DisplayObject*> masks;
    // Masks are gathered before the walk because a mask lies below the depths it masks, so a walk
    // from the top would meet it too late.
    for (const auto& [depth, object] : clip.Objects()) {
        if (object->Properties().clipDepth > 0) {
            masks.push_back(object.get());
        }
    }
    const auto maskedOut = [&](uint16_t depth) {
        for (const DisplayObject* mask : masks) {
            // A mask at depth 3 with clipDepth 7 governs depths 4 to 7. Where several masks
            // overlap, the point must lie in each of them.
            if (depth > mask->Depth() && depth <= mask->Properties().clipDepth &&
                !ObjectContains(*mask, model, x, y)) {
                return true;
            }
        }
        return false;
    };
    for (auto entry = clip.Objects().rbegin(); entry != clip.Objects().rend(); ++entry) {
        DisplayObject& object = *entry->second;
        // Masks themselves are never visited. The mask test comes last because it may walk whole
        // clips.
        if (object.Properties().clipDepth > 0 || !object.Visible() || maskedOut(entry->first)) {
            continue;
        }
        if (visit(object)) {
            return true;
        }
    }
    return false;
}

bool ClipContainsAt(const MovieClip& clip, const MovieModel& model, double x, double y) {
    return VisitTopDown(clip, model, x, y,
                        [&](const DisplayObject& object) { return ObjectContains(object, model, x, y); });
}

const MovieClip* TopmostClipIn(const MovieClip& clip, const MovieModel& model, double x, double y,
                               const MovieClip* excluded) {
    const MovieClip* found = nullptr;
    VisitTopDown(clip, model, x, y, [&](const DisplayObject& object) {
        // Returning false moves on to the next object below, so an excluded clip is passed over
        // together with everything inside it.
        if (object.Kind() != DisplayKind::Sprite || object.Clip() == excluded) {
            return false;
        }
        // The innermost clip wins: a clip is returned for its own drawing only when no clip inside
        // it was hit.
        if (const MovieClip* inner = TopmostClipIn(*object.Clip(), model, x, y, excluded)) {
            found = inner;
            return true;
        }
        if (ClipContainsAt(*object.Clip(), model, x, y)) {
            found = object.Clip();
            return true;
        }
        return false;
    });
    return found;
}

DisplayObject* MouseTargetIn(const MovieClip& clip, const MovieModel& model, double x, double y,
                             const std::function<bool(const DisplayObject&)>& takesMouse) {
    DisplayObject* found = nullptr;
    VisitTopDown(clip, model, x, y, [&](DisplayObject& object) {
        // Shapes and texts return false further down, so they do not keep the mouse from a button
        // or sprite beneath them.
        if (object.Kind() == DisplayKind::Button) {
            if (ButtonHitContains(object, model, x, y)) {
                found = &object;
            }
            return found != nullptr;
        }
        if (object.Kind() != DisplayKind::Sprite) {
            return false;
        }
        // A sprite that takes the mouse is tested as a whole, and the buttons inside it are not
        // looked at. Any other sprite is only a container whose children are searched; if none is
        // hit, the walk goes on below it.
        if (takesMouse(object)) {
            if (ClipContainsAt(*object.Clip(), model, x, y)) {
                found = &object;
            }
        } else {
            found = MouseTargetIn(*object.Clip(), model, x, y, takesMouse);
        }
        return found != nullptr;
    });
    return found;
}

}  // namespace

bool ObjectContains(const DisplayObject& object, const MovieModel& model, double x, double y) {
    if (object.Kind() == DisplayKind::Sprite) {
        // A sprite needs no transform here, since each leaf works out its own full map to the
        // stage. Clip() must be set for every sprite.
        return ClipContainsAt(*object.Clip(), model, x, y);
    }
    if (object.Kind() == DisplayKind::Button) {
        return ButtonHitContains(object, model, x, y);
    }
    return CharacterContains(object.CharacterId(), object.Properties().ratio, model, StageTransformOf(object), x,
                             y);
}

bool ClipShapeContains(const MovieClip& clip, const MovieModel& model, double x, double y) {
    return ClipContainsAt(clip, model, x, y);
}

const MovieClip* TopmostClipAt(const MovieClip& root, const MovieModel& model, double x, double y,
                               const MovieClip* excluded) {
    return TopmostClipIn(root, model, x, y, excluded);
}

DisplayObject* TopmostMouseTarget(const MovieClip& root, const MovieModel& model, double x, double y,
                                  const std::function<bool(const DisplayObject&)>& takesMouse) {
    return MouseTargetIn(root, model, x, y, takesMouse);
}

}  // namespace tarveny
