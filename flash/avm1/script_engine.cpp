// The order of one host event: queued scripts run in the order they were queued, each
// one's own queueing (gotos, new clips, removals) added behind it; the heap is collected
// and measured only after the event, when no handle lives on the native stack.
#include "flash/avm1/script_engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/swf/swf_clip_event.h"
#include "core/text/text_checks.h"
#include "flash/avm1/action_interpreter.h"
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/clip_action_list.h"
#include "flash/avm1/clip_properties.h"
#include "flash/avm1/movie_clip_class.h"
#include "flash/movie/movie_budget.h"
#include "flash/player/clip_paths.h"
#include "flash/player/variable_path.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

// What the heap's measure adds for the containers around what it holds.
constexpr int64_t kMeasuredEntryBytes = 64;

// Must stay in step with HandlerOf, since RunClipEvent gets one result of each for the same kind.
// Frame and init actions do not get here: RunQueued handles them first.
uint32_t ClipEventOf(QueuedScriptKind kind) {
    switch (kind) {
        case QueuedScriptKind::Load:
            return static_cast<uint32_t>(SwfClipEvent::Load);
        case QueuedScriptKind::EnterFrame:
            return static_cast<uint32_t>(SwfClipEvent::EnterFrame);
        default:
            return static_cast<uint32_t>(SwfClipEvent::Unload);
    }
}

const char* HandlerOf(QueuedScriptKind kind) {
    switch (kind) {
        case QueuedScriptKind::Load:
            return "onLoad";
        case QueuedScriptKind::EnterFrame:
            return "onEnterFrame";
        default:
            return "onUnload";
    }
}

// Clip variables live outside the script heap, so the objects they hold must be handed to the
// collector as roots. The walk goes down through nested clips; other kinds of value are left out
// because just objects are heap entries to keep alive.
void VisitClipValues(const MovieClip& clip, std::vector<ScriptValue>& roots) {
    clip.Variables().VisitValues([&](const ScriptValue& value) {
        if (value.IsObject()) {
            roots.push_back(value);
        }
    });
    for (const auto& [depth, object] : clip.Objects()) {
        if (object->Clip() != nullptr) {
            VisitClipValues(*object->Clip(), roots);
        }
    }
}

}  // namespace

// The builtins are installed in the body, when the heap and the other members are ready. Trace is
// qualified in the default handler because the plain name would mean the engine's own member,
// which calls this very handler.
ScriptEngine::ScriptEngine(ScriptHost& host, MovieClip& root, PlayerContext& context,
                           uint8_t version, int64_t heapBudget)
    : host_(host),
      root_(root),
      context_(context),
      version_(version),
      heapBudget_(heapBudget),
      heap_(context.CaseSensitive()),
      traceHandler_([](std::string_view text) { tarveny::Trace(text); }) {
    InstallBuiltins();
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::InstallBuiltins() {
    // The order matters: the other prototypes and the global object are made from Object's
    // prototype, and the Install functions need both the prototypes and the global object, since
    // DefineClass defines nothing without a prototype and puts its names in the global one.
    prototypes_.object = NewObject();
    prototypes_.function = NewBoxed(prototypes_.object, {});
    const ScriptValue proto = prototypes_.object;
    global_ = NewBoxed(proto, {});
    // A prototype added here must also be listed in Roots, or the collector may free it.
    for (ScriptValue* prototype : {&prototypes_.array, &prototypes_.string, &prototypes_.number,
                                   &prototypes_.boolean, &prototypes_.movieClip, &prototypes_.color,
                                   &prototypes_.sound}) {
        *prototype = NewBoxed(proto, {});
    }
    if (ScriptObject* array = heap_.Get(prototypes_.array)) {
        array->SetPrimitive({});
    }
    InstallObjectAndFunction(*this);
    InstallArrayClass(*this);
    InstallStringClass(*this);
    InstallNumberAndBoolean(*this);
    InstallMathObject(*this);
    InstallGlobalFunctions(*this);
    InstallMovieClipClass(*this);
    InstallColorAndSound(*this);
    InstallStageMouseKey(*this);
}

template <typename Work>
void ScriptEngine::RunEvent(Work&& work) {
    // An event started inside another, as when a queued script reaches RunActions, simply joins
    // it. Depth, flag and error handling thus belong to the outermost call, and a failure is
    // counted and described once.
    if (inEvent_) {
        work();
        return;
    }
    struct EventScope {
        ScriptEngine& engine;
        // A destructor does this so that it also happens when an exception leaves. With inEvent_
        // left set, CollectGarbage would refuse from then on.
        ~EventScope() {
            engine.inEvent_ = false;
            engine.callDepth_ = 0;
        }
    } scope{*this};
    inEvent_ = true;
    callDepth_ = 0;
    try {
        work();
    } catch (MovieBudgetExceeded& exceeded) {
        ++diagnostics_.abandonedScripts;
        // Drops the scripts still waiting, so that the next event does not begin with the
        // leftovers of the abandoned one.
        context_.TakeQueuedScripts();
        // The frame is kept counting from 0 and shown from 1, so a stored 2 reads "at frame 3".
        // The exception is caught by reference, and the bare throw passes on this same object with
        // its longer reason.
        exceeded.reason = "a script in " + runningClip_ + " at frame " +
                          std::to_string(runningFrame_ + 1) + ": " + exceeded.reason;
        throw;
    }
}

// A refusal leaves the depth unchanged, so only a call that got true may lower it again.
bool ScriptEngine::EnterCall() {
    if (callDepth_ >= kMaxCallDepth) {
        ++diagnostics_.limitRefusals;
        return false;
    }
    ++callDepth_;
    return true;
}

void ScriptEngine::Trace(std::string_view text) {
    if (traceHandler_) {
        traceHandler_(text);
    }
}

void ScriptEngine::RunQueuedScripts() {
    RunEvent([&] {
        // The queue is taken in batches. If A and B are taken and A queues C, then C waits in the
        // new queue until B is done and is taken on the next turn. Each script is charged one
        // action, even if its clip turns out to be gone.
        while (context_.HasQueuedScripts()) {
            for (const QueuedScript& script : context_.TakeQueuedScripts()) {
                CountAction();
                RunQueued(script);
            }
        }
    });
}

void ScriptEngine::RunQueued(const QueuedScript& script) {
    if (script.kind == QueuedScriptKind::Unload) {
        // The clip is gone: its unload actions run in its parent.
        const VariablePath path = SplitVariablePath(script.clipPath);
        // The target part of the clip's path names its parent. If that is gone too, the clip
        // actions are skipped but the handler below is still called.
        MovieClip* parent = ResolvePath(root_, path.target);
        if (parent != nullptr) {
            RunClipActions(ClipValue(*parent), script.clipActions, ClipEventOf(script.kind));
        }
        // The handler travels with the queued script, because the clip's variables can no longer
        // be searched for it. Instance number 0 makes Resolve skip the lookup by number and go by
        // the path.
        Call(script.unloadHandler, ScriptValue::Clip(ClipReference{script.clipPath, 0}), {});
        return;
    }
    MovieClip* clip = &root_;
    // Instance number 0 stands for the root clip. Any other clip is looked up now, not when
    // queued, since a script before this one may have removed it; then nothing runs.
    if (script.instanceNumber != 0) {
        DisplayObject* object = context_.FindObject(script.instanceNumber);
        clip = object ? object->Clip() : nullptr;
    }
    if (clip == nullptr) {
        return;
    }
    if (script.kind == QueuedScriptKind::FrameActions || script.kind == QueuedScriptKind::InitActions) {
        RunActions(*clip, script.actions);
        return;
    }
    RunClipEvent(*clip, ClipEventOf(script.kind), HandlerOf(script.kind));
}

// Runs one block of actions with the clip as `this`, as target and as the sole scope entry. The
// clip is kept as a value of path and instance number, and the reference is not used once the
// interpreter starts, since the script may remove the clip.
void ScriptEngine::RunActions(MovieClip& clip, std::span<const uint8_t> actions) {
    RunEvent([&] {
        runningClip_ = DotPathOf(clip);
        runningFrame_ = clip.CurrentFrame().value_or(0);
        const ScriptValue self = ClipValue(clip);
        ExecutionContext context;
        context.scope.push_back(ScopeEntry{ScopeKind::Target, self});
        context.thisValue = self;
        context.target = self;
        context.originalTarget = self;
        ActionInterpreter(*this, context).Run(actions);
    });
}

// Each script may remove the clip: it is found again before each.
void ScriptEngine::RunClipActions(const ScriptValue& target, std::span<const uint8_t> clipActions,
                                  uint32_t events) {
    for (const ClipActionRecord& record : ReadClipActions(clipActions, version_)) {
        MovieClip* clip = ResolveClip(target);
        // Events are bits, so one record may answer several of them; it runs if it shares a bit
        // with the events asked for.
        if (clip != nullptr && (record.events & events)) {
            RunActions(*clip, record.actions);
        }
    }
}

// Runs both forms of a clip's handler: first the actions placed on the clip, then the function
// stored under the handler's name. The root has no owner and so has just the second.
void ScriptEngine::RunClipEvent(MovieClip& clip, uint32_t clipEvent, std::string_view handler) {
    const ScriptValue self = ClipValue(clip);
    RunEvent([&] {
        if (clip.Owner() != nullptr) {
            RunClipActions(self, clip.Owner()->ClipActions(), clipEvent);
        }
        // The actions above may have removed the clip or replaced its handler, so both are looked
        // up afresh. Only the clip's own variables are searched, not its prototype.
        MovieClip* still = ResolveClip(self);
        const ScriptValue* function = still ? still->Variables().Find(handler) : nullptr;
        if (function != nullptr) {
            runningClip_ = DotPathOf(*still);
            runningFrame_ = still->CurrentFrame().value_or(0);
            // A copy, because the handler may overwrite or delete the variable that holds it while
            // it runs.
            const ScriptValue callee = *function;
            Call(callee, self, {});
        }
    });
}

void ScriptEngine::RunButtonActions(const ScriptValue& parent, std::span<const uint8_t> actions) {
    if (MovieClip* clip = ResolveClip(parent)) {
        RunActions(*clip, actions);
    }
}

void ScriptEngine::RunIntervals() {
    RunEvent([&] {
        const int64_t now = host_.Milliseconds();
        // The due ids are collected first because the calls may add or clear intervals, which
        // would upset a loop over the map. Each id is then looked up again.
        std::vector<int32_t> due;
        for (const auto& [id, interval] : intervals_) {
            if (interval.due <= now) {
                due.push_back(id);
            }
        }
        for (const int32_t id : due) {
            const auto found = intervals_.find(id);
            if (found == intervals_.end()) {
                continue;  // cleared by an interval before it
            }
            Interval& interval = found->second;
            // Set before the call, so that a script clearing its own interval has the last word.
            // Missed turns are not made up: due at 1000 with period 50 and now 1230, the next is
            // max(1050, 1231) = 1231.
            interval.due = std::max(interval.due + interval.period, now + 1);
            CountValues(interval.arguments);
            // The call works on a copy, since clearing the interval from inside destroys the map's
            // entry along with its arguments.
            const Interval call = interval;
            runningClip_ = "an interval";
            // An empty method name marks the form with a plain function, called without an object
            // as `this`; the other form names a method of the object.
            if (call.method.empty()) {
                Call(call.function, ScriptValue(), call.arguments);
            } else {
                CallMethod(call.object, call.method, call.arguments);
            }
        }
    });
}

int32_t ScriptEngine::AddInterval(ScriptValue object, ScriptValue function, std::string method,
                                  double milliseconds, std::vector<ScriptValue> arguments) {
    constexpr double kLongestPeriod = 1e12;  // some 30 years
    // Anything up to 1, negatives and NaN included, becomes 1 millisecond, so an interval cannot
    // be due again at once. The upper limit is applied before the cast, which would be undefined
    // for a double too large for int64_t.
    const int64_t period = milliseconds > 1 ? static_cast<int64_t>(std::min(milliseconds, kLongestPeriod)) : 1;
    // The cost is charged before anything is stored, so if the charge ends the script, no interval
    // is left behind.
    CountAction();
    CountValues(arguments);
    CountWork(static_cast<int64_t>(method.size()));
    const int32_t id = nextIntervalId_++;
    intervals_[id] = Interval{std::move(object), std::move(function), std::move(method), period,
                              host_.Milliseconds() + period, std::move(arguments)};
    return id;
}

void ScriptEngine::ClearInterval(int32_t id) {
    intervals_.erase(id);
}

// Lists the values the engine holds outside the heap: global object, prototypes, intervals and
// clip variables. Any new place that keeps script values between events must be added, or its
// objects are freed while still in use.
std::vector<ScriptValue> ScriptEngine::Roots() const {
    std::vector<ScriptValue> roots = {global_,
                                      prototypes_.object,
                                      prototypes_.function,
                                      prototypes_.array,
                                      prototypes_.string,
                                      prototypes_.number,
                                      prototypes_.boolean,
                                      prototypes_.movieClip,
                                      prototypes_.color,
                                      prototypes_.sound};
    for (const auto& [id, interval] : intervals_) {
        roots.push_back(interval.object);
        roots.push_back(interval.function);
        roots.insert(roots.end(), interval.arguments.begin(), interval.arguments.end());
    }
    VisitClipValues(root_, roots);
    return roots;
}

void ScriptEngine::CollectGarbageIfDue() {
    // Queued scripts can carry values, such as an unload handler, that Roots does not list, so
    // this waits until the queue is empty.
    if (!inEvent_ && !context_.HasQueuedScripts() && heap_.CollectionDue()) {
        CollectGarbage();
    }
}

void ScriptEngine::CollectGarbage() {
    if (!inEvent_) {
        heap_.Collect(Roots());
    }
}

// Measuring walks the whole heap, so it is put off while the last measure plus the work spent
// since stays within the budget. With a budget of 100 MB and 60 measured, 30 MB of work passes
// unmeasured; 20 more makes 110 and brings on a real measure.
void ScriptEngine::CheckMemory() {
    workSinceMeasure_ += context_.Work().Spent();
    if (inEvent_ || measuredHeapBytes_ + workSinceMeasure_ <= heapBudget_) {
        return;
    }
    // Collecting comes first so that garbage is not held against the movie; what is measured is
    // what its scripts can still reach.
    heap_.Collect(Roots());
    measuredHeapBytes_ = MeasureHeap();
    mostMeasuredHeapBytes_ = std::max(mostMeasuredHeapBytes_, measuredHeapBytes_);
    workSinceMeasure_ = 0;
    if (measuredHeapBytes_ > heapBudget_) {
        ++diagnostics_.abandonedScripts;
        throw MovieBudgetExceeded{"its scripts hold more than the " + MegabytesText(heapBudget_) +
                                  " a movie may"};
    }
}

// Adds up heap objects, clips with their variables and display objects, intervals and drop target
// paths. Clips must be included, or texts kept in their variables would escape the limit.
// Capacities are used instead of sizes, as they are what is really allocated.
int64_t ScriptEngine::MeasureHeap() const {
    int64_t bytes = 0;
    // A text shared by several values is known by its address and counted the first time it is
    // met; ten values sharing one text add it once.
    std::unordered_set<const std::string*> sharedTexts;
    const auto countValue = [&](const ScriptValue& value) {
        if (value.IsString()) {
            const std::string* shared = value.AsText().Shared();
            if (shared == nullptr) {
                bytes += static_cast<int64_t>(value.AsString().capacity());
            } else if (sharedTexts.insert(shared).second) {
                bytes += kMeasuredEntryBytes + static_cast<int64_t>(shared->capacity());
            }
        } else if (value.IsClip()) {
            bytes += static_cast<int64_t>(value.AsClip().path.capacity());
        }
    };
    heap_.VisitObjects([&](const ScriptObject& object) {
        bytes += object.OwnBytes();
        object.VisitValues(countValue);
    });
    // A lambda cannot name itself, so it receives itself as a parameter to descend into nested
    // clips; the recursion is also why the return type is written out.
    const auto countClip = [&](const MovieClip& clip, const auto& self) -> void {
        bytes += static_cast<int64_t>(sizeof(MovieClip)) + clip.Variables().OwnBytes();
        clip.Variables().VisitValues(countValue);
        for (const auto& [depth, object] : clip.Objects()) {
            bytes += static_cast<int64_t>(sizeof(DisplayObject) + object->Properties().name.capacity() +
                                          object->Text().capacity()) + kMeasuredEntryBytes;
            if (object->Clip() != nullptr) {
                self(*object->Clip(), self);
            }
        }
    };
    countClip(root_, countClip);
    for (const auto& [id, interval] : intervals_) {
        bytes += kMeasuredEntryBytes + static_cast<int64_t>(sizeof(Interval) + interval.method.capacity() +
                                                            interval.arguments.capacity() * sizeof(ScriptValue));
        for (const ScriptValue& argument : interval.arguments) {
            countValue(argument);
        }
    }
    for (const auto& [instance, path] : dropTargets_) {
        bytes += kMeasuredEntryBytes + static_cast<int64_t>(path.capacity());
    }
    return bytes;
}

// Charges one value along with the text or path it carries.
void ScriptEngine::CountValue(const ScriptValue& value) {
    int64_t units = sizeof(ScriptValue);
    if (value.IsString()) {
        units += static_cast<int64_t>(value.AsString().size());
    } else if (value.IsClip()) {
        units += static_cast<int64_t>(value.AsClip().path.size());
    }
    CountWork(units);
}

// Charges the values' own size alone; texts they carry are not added, unlike in CountValue.
void ScriptEngine::CountValues(std::span<const ScriptValue> values) {
    CountWork(static_cast<int64_t>(values.size() * sizeof(ScriptValue)));
}

// Clips ---------------------------------------------------------------------------------

ScriptValue ScriptEngine::ClipValue(const MovieClip& clip) {
    // The value holds both path and instance number: Resolve tries the number first and falls back
    // on the path.
    std::string path = DotPathOf(clip);
    CountWork(static_cast<int64_t>(path.size()));
    return ScriptValue::Clip(ClipReference{std::move(path), clip.InstanceNumber()});
}

ScriptValue ScriptEngine::ObjectValue(const DisplayObject& object) {
    if (object.Clip() != nullptr) {
        return ClipValue(*object.Clip());
    }
    // An object that is no clip, such as a text field, has no path of its own, so one is built
    // from its parent's path and its name.
    const std::string parent = object.Parent() ? DotPathOf(*object.Parent()) : "_level0";
    CountWork(static_cast<int64_t>(parent.size() + object.Properties().name.size()));
    return ScriptValue::Clip(
        ClipReference{parent + "." + object.Properties().name, object.InstanceNumber()});
}

DisplayObject* ScriptEngine::ChildNamed(MovieClip& clip, std::string_view name) {
    // The search is charged as a visit to each object in the clip plus the length of the name,
    // before it is made.
    CountWork(static_cast<int64_t>(clip.Objects().size()) * kObjectVisitWork +
              static_cast<int64_t>(name.size()));
    return clip.ObjectNamed(name);
}

MovieClip* ScriptEngine::ResolvePath(MovieClip& start, std::string_view target) {
    return ResolveTargetClip(start, target, &context_.Work());
}

// Looks for the instance number first, then walks the path from the root. The path step lets a
// reference find a new object that has taken the place of a removed one. The result may have an
// object but no clip, or, for the root, a clip but no object; a failed walk returns an empty
// target.
DisplayTarget ScriptEngine::Resolve(const ClipReference& reference) {
    if (reference.instanceNumber != 0) {
        if (DisplayObject* object = context_.FindObject(reference.instanceNumber)) {
            return {object->Clip(), object};
        }
    }
    CountWork(static_cast<int64_t>(reference.path.size()));
    DisplayTarget target{&root_, nullptr};
    for (const TargetStep& step : ParseTargetPath(reference.path)) {
        // The step before ended on an object that is no clip. That is a valid end of a path, but
        // nothing can lie below it.
        if (target.clip == nullptr) {
            return {};
        }
        switch (step.kind) {
            case TargetStep::Kind::Root:
                target = {&root_, nullptr};
                break;
            case TargetStep::Kind::Parent:
                target.clip = target.clip->ParentClip();
                target.object = target.clip ? target.clip->Owner() : nullptr;
                // Going above the topmost clip fails the whole path instead of staying there.
                if (target.clip == nullptr) {
                    return {};
                }
                break;
            case TargetStep::Kind::Child:
                target.object = ChildNamed(*target.clip, step.childName);
                if (target.object == nullptr) {
                    return {};
                }
                target.clip = target.object->Clip();
                break;
        }
    }
    return target;
}

// Null has several causes: the value is no clip, the clip is gone, or the reference leads to an
// object that is no clip.
MovieClip* ScriptEngine::ResolveClip(const ScriptValue& value) {
    return value.IsClip() ? Resolve(value.AsClip()).clip : nullptr;
}

// A clip value is resolved directly; anything else is turned into text and read as a path from the
// base. If the base is gone, the path starts at the root, and an empty path means the starting
// clip itself.
MovieClip* ScriptEngine::TargetClip(const ScriptValue& target, const ScriptValue& base) {
    if (target.IsClip()) {
        return ResolveClip(target);
    }
    const std::string path = ToString(target);
    MovieClip* start = ResolveClip(base);
    if (start == nullptr) {
        start = &root_;
    }
    return path.empty() ? start : ResolvePath(*start, path);
}

void ScriptEngine::CountBoundsWalk(const DisplayTarget& target, std::string_view name) {
    // The size of a clip is the bounds of everything it holds.
    if (target.clip == nullptr || !(EqualsNoCase(name, "_width") || EqualsNoCase(name, "_height"))) {
        return;
    }
    const auto objects = [](const MovieClip& clip, const auto& self) -> int64_t {
        int64_t count = 0;
        for (const auto& [depth, object] : clip.Objects()) {
            // Counts objects at all levels: a clip with three objects, one of them a clip holding
            // two more, gives 5, charged as 5 times kObjectVisitWork.
            count += 1 + (object->Clip() != nullptr ? self(*object->Clip(), self) : 0);
        }
        return count;
    };
    CountWork(objects(*target.clip, objects) * kObjectVisitWork);
}

ScriptValue ScriptEngine::GetClipMember(const DisplayTarget& target, std::string_view name) {
    // A target without a clip must have an object, since it is dereferenced here; callers have to
    // turn away the empty target of a failed Resolve first.
    if (target.clip == nullptr) {
        return GetTextFieldMember(*this, *target.object, name);
    }
    CountBoundsWalk(target, name);
    // The order decides which meaning of a name wins: display property, then variable, then child,
    // then the MovieClip prototype. A script's variable thus hides a child or a built-in method of
    // the same name, but cannot hide a display property.
    if (auto property = GetDisplayProperty(*this, target, name)) {
        return *property;
    }
    if (const ScriptValue* value = target.clip->Variables().Find(name)) {
        return *value;
    }
    if (DisplayObject* child = ChildNamed(*target.clip, name)) {
        return ObjectValue(*child);
    }
    return LookupInChain(prototypes_.movieClip, name, 0);
}

void ScriptEngine::SetClipMember(const DisplayTarget& target, std::string_view name,
                                 ScriptValue value) {
    if (target.clip == nullptr) {
        SetTextFieldMember(*this, *target.object, name, value);
        return;
    }
    CountBoundsWalk(target, name);
    // Names that are no display property become variables, even when a child has that name;
    // GetClipMember then finds the variable first. The new entry is charged before it is stored.
    if (!SetDisplayProperty(*this, target, name, value)) {
        CountWork(kMeasuredEntryBytes + static_cast<int64_t>(name.size()));
        target.clip->Variables().Set(name, std::move(value));
    }
}

}  // namespace tarveny
