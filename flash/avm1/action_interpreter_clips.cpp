// The interpreter's actions on timelines, clips and the host.
#include <cmath>

#include "core/swf/swf_bit_reader.h"
#include "core/text/text_checks.h"
#include "flash/avm1/action_interpreter.h"
#include "flash/avm1/clip_properties.h"
#include "flash/avm1/movie_clip_class.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/clip_paths.h"

namespace tarveny {
namespace {

// Matched without regard to case and cut off before the command goes to the host.
constexpr std::string_view kFsCommandPrefix = "fscommand:";

// Bits of the first payload byte of GotoFrame2. kSceneBias also decides the layout: a 16-bit bias
// follows the byte when it is set and is absent otherwise.
enum GotoFrame2Flag : uint8_t {
    kPlay = 0x01,
    kSceneBias = 0x02,
};

}  // namespace

// Carries out the actions that move or stop a playhead and passes the rest to helpers. The clip is
// looked up once, before the switch, and a null clip turns the playhead cases into no-ops. The
// cases with stack operands pop them whether or not there is a clip, so the stack stays balanced
// for the next action.
void ActionInterpreter::TimelineAction(const ActionRecord& record) {
    using Code = SwfActionCode;
    MovieClip* clip = TargetClip();
    switch (record.code) {
        case Code::Play:
        case Code::Stop:
            if (clip != nullptr) {
                clip->SetPlaying(record.code == Code::Play);
            }
            break;
        case Code::NextFrame:
        case Code::PreviousFrame:
            // Frames count from 0. In a clip of 5 frames NextFrame moves from 3 to 4, but at 4 the
            // test 5 < 5 fails and the playhead stays; PreviousFrame stays at 0 in the same way.
            if (clip != nullptr && clip->CurrentFrame()) {
                const std::size_t frame = *clip->CurrentFrame();
                if (record.code == Code::NextFrame && frame + 1 < clip->FrameCount()) {
                    clip->GoTo(frame + 1, engine_.Context());
                } else if (record.code == Code::PreviousFrame && frame > 0) {
                    clip->GoTo(frame - 1, engine_.Context());
                }
                // Playback stops even when the playhead was already at the end and could not move.
                clip->SetPlaying(false);
            }
            break;
        case Code::GotoFrame:
            if (clip != nullptr && record.payload.size() >= 2) {
                // The frame is stored low byte first: bytes 0x2C 0x01 give 44 + 256 = 300.
                clip->GoTo(record.payload[0] | record.payload[1] << 8, engine_.Context());
            }
            break;
        case Code::GotoLabel: {
            SwfBitReader reader(record.payload);
            const std::string label = ReadText(reader);
            if (clip != nullptr && clip->GetTimeline() != nullptr) {
                // A label the timeline does not have leaves the playhead where it is.
                if (const auto frame = clip->GetTimeline()->FindLabel(label)) {
                    clip->GoTo(*frame, engine_.Context());
                }
            }
            break;
        }
        case Code::GotoFrame2:
            GotoFrame2(record.payload);
            break;
        case Code::SetTarget: {
            SwfBitReader reader(record.payload);
            SetTarget(ScriptValue::String(ReadText(reader)));
            break;
        }
        case Code::SetTarget2:
            SetTarget(Pop());
            break;
        case Code::GetUrl: {
            SwfBitReader reader(record.payload);
            // The payload holds the address first and the target second, so the two reads must
            // stay in this order.
            const std::string url = ReadText(reader);
            const std::string target = ReadText(reader);
            GetUrl(url, target);
            break;
        }
        case Code::GetUrl2: {
            // On the stack the target lies on top of the address, the reverse of the payload order
            // in GetUrl.
            const std::string target = PopString();
            const std::string url = PopString();
            GetUrl(url, target);
            break;
        }
        case Code::EndDrag:
            StopDragging(engine_);
            break;
        case Code::Call:
            CallFrame(Pop());
            break;
        default:
            // Unknown, or of version 7: skipped by its length.
            engine_.CountMalformedAction();
            break;
    }
}

// Takes the frame from the stack and the flags from the payload. The frame is popped and made
// primitive before the clip is looked up, because a conversion may run a script that removes
// clips.
void ActionInterpreter::GotoFrame2(std::span<const uint8_t> payload) {
    SwfBitReader reader(payload);
    const uint8_t flags = reader.ReadU8();
    const uint16_t bias = (flags & kSceneBias) ? reader.ReadU16() : 0;
    ScriptValue frame = engine_.ToPrimitive(Pop());
    // The bias applies to numbers alone: 3 with a bias of 10 becomes 13. A string stays as it is,
    // since it may be a label or a path.
    if (!frame.IsString()) {
        frame = ScriptValue::Number(engine_.ToNumber(frame) + bias);
    }
    MovieClip* clip = TargetClip();
    // "path:frame" names another clip's frame.
    if (frame.IsString() && frame.AsString().find(':') != std::string::npos && clip != nullptr) {
        const std::string text = frame.AsString();
        // The last colon divides the text: "/menu:intro" gives the path "/menu" and the frame
        // "intro". What follows the colon remains a string even if it is all digits. A path that
        // leads to no clip makes clip null, and the jump is dropped below.
        const std::size_t colon = text.rfind(':');
        clip = engine_.ResolvePath(*clip, text.substr(0, colon));
        frame = ScriptValue::String(text.substr(colon + 1));
    }
    if (clip != nullptr) {
        GotoFrameValue(engine_, *clip, frame, (flags & kPlay) != 0);
    }
}

// Changes two things together: context_.target, which the timeline actions use, and the object of
// the innermost Target scope entry, through which plain variable names are found. If one changed
// without the other, a script would move one clip and set variables on another.
void ActionInterpreter::SetTarget(const ScriptValue& target) {
    ScopeEntry* timeline = nullptr;
    // The scope is stored outermost first, so the reverse walk meets the innermost Target entry
    // first.
    for (auto entry = context_.scope.rbegin(); entry != context_.scope.rend(); ++entry) {
        if (entry->kind == ScopeKind::Target) {
            timeline = &*entry;
            break;
        }
    }
    // An empty string ends the redirection and brings back the clip the code started with.
    if (target.IsString() && target.AsString().empty()) {
        context_.target = context_.originalTarget;
        if (timeline != nullptr) {
            timeline->object = context_.originalTarget;
        }
        return;
    }
    // The search starts from the original target, not the current one, so targets do not build on
    // each other: "a" followed by "b" looks for "b" beside "a", not inside it.
    MovieClip* clip = engine_.TargetClip(target, context_.originalTarget);
    // The Target scope entry is left alone here, so variable names still reach the clip it held
    // while the playhead actions do nothing.
    if (clip == nullptr) {
        // Actions aimed at a missing clip go nowhere.
        context_.target = ScriptValue();
        return;
    }
    context_.target = engine_.ClipValue(*clip);
    if (timeline != nullptr) {
        timeline->object = context_.target;
    }
}

// Only FSCommands go out, to the host, which holds them until the scripts are done: the
// engine never leaves the movie.
void ActionInterpreter::GetUrl(const std::string& url, const std::string& target) {
    if (url.size() >= kFsCommandPrefix.size() &&
        EqualsNoCase(std::string_view(url).substr(0, kFsCommandPrefix.size()), kFsCommandPrefix)) {
        // "FSCommand:fullscreen" with the target "true" sends "fullscreen" and "true".
        engine_.Host().SendFsCommand(url.substr(kFsCommandPrefix.size()), target);
    }
}

// Every operand is taken and converted before a clip is looked up: a conversion may run a
// script that removes clips.
void ActionInterpreter::PropertyAction(SwfActionCode code) {
    using Code = SwfActionCode;
    switch (code) {
        case Code::GetProperty: {
            const double index = PopNumber();
            const ScriptValue target = engine_.ToPrimitiveOrClip(Pop());
            MovieClip* clip = engine_.TargetClip(target, TargetOrBase());
            const auto name = DisplayPropertyName(index);
            // Exactly one value is pushed in any case: undefined stands in when the clip or the
            // property index is unknown, because the code that follows expects a result.
            Push(clip && name ? engine_.GetMember(engine_.ClipValue(*clip), *name) : ScriptValue());
            break;
        }
        case Code::SetProperty: {
            // The operands come off as value, index, target, the reverse of the order in which
            // they were pushed.
            ScriptValue value = engine_.ToPrimitive(Pop());
            const double index = PopNumber();
            const ScriptValue target = engine_.ToPrimitiveOrClip(Pop());
            MovieClip* clip = engine_.TargetClip(target, TargetOrBase());
            if (const auto name = DisplayPropertyName(index); clip && name) {
                engine_.SetMember(engine_.ClipValue(*clip), *name, std::move(value));
            }
            break;
        }
        case Code::CloneSprite: {
            const double depth = PopNumber();
            const std::string name = PopString();
            const ScriptValue source = engine_.ToPrimitiveOrClip(Pop());
            if (MovieClip* clip = engine_.TargetClip(source, TargetOrBase())) {
                // The depth operand is on another scale than the one DuplicateClip takes, so the
                // offset is subtracted first.
                DuplicateClip(engine_, *clip, name, depth - kScriptDepthOffset);
            }
            break;
        }
        // Whatever code is not named above is treated as a removal, so a new property action needs
        // its own case before this one.
        default: {
            const ScriptValue target = engine_.ToPrimitiveOrClip(Pop());
            if (MovieClip* clip = engine_.TargetClip(target, TargetOrBase())) {
                RemoveClip(engine_, *clip);
            }
            break;
        }
    }
}

// Pops the target, the lock flag and the constraint flag, and four more numbers if that last flag
// is true. This happens before the clip lookup, so a missing clip still leaves the stack balanced.
void ActionInterpreter::StartDrag() {
    const ScriptValue target = engine_.ToPrimitiveOrClip(Pop());
    const bool lockCenter = engine_.ToBoolean(Pop());
    std::optional<std::array<double, 4>> constraint;
    if (engine_.ToBoolean(Pop())) {
        // The rectangle was pushed as left, top, right, bottom and comes off backwards. Pushing 0,
        // 10, 200, 100 gives bottom 100, right 200, top 10, left 0, and the array restores the
        // pushed order.
        const double bottom = PopNumber();
        const double right = PopNumber();
        const double top = PopNumber();
        const double left = PopNumber();
        constraint = std::array<double, 4>{left, top, right, bottom};
    }
    if (MovieClip* clip = engine_.TargetClip(target, TargetOrBase())) {
        StartDragging(engine_, *clip, lockCenter, constraint);
    }
}

// A frame's actions run nested in the caller: a frame that calls itself recurses, so
// each call counts as a level of nesting.
void ActionInterpreter::CallFrame(const ScriptValue& given) {
    // Converted before the clip is looked up, since the conversion may run a script that removes
    // it.
    const ScriptValue frame = engine_.ToPrimitive(given);
    MovieClip* clip = TargetClip();
    if (clip == nullptr || clip->GetTimeline() == nullptr) {
        return;
    }
    // Has to live until the method returns, so that the level spans the frame's actions. When it
    // is not entered, the frame is not run.
    const NestingLevel level(engine_);
    if (!level.Entered()) {
        return;
    }
    const auto index = FrameOfValue(engine_, *clip, frame);
    // Guards the index into Frames() below: with 10 frames the valid indices are 0 to 9.
    if (!index || *index >= clip->FrameCount()) {
        return;
    }
    // Kept as a value rather than a pointer, so that the loop can look the clip up afresh before
    // each block of actions.
    const ScriptValue self = engine_.ClipValue(*clip);
    for (const auto& actions : clip->GetTimeline()->Frames()[*index].actions) {
        // Each may remove the clip.
        if (MovieClip* still = engine_.ResolveClip(self)) {
            engine_.RunActions(*still, actions);
        }
    }
}

}  // namespace tarveny
