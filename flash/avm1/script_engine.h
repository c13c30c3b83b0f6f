#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "flash/avm1/script_heap.h"
#include "flash/avm1/script_host.h"
#include "flash/player/movie_clip.h"
#include "flash/player/player_context.h"
#include "platform/msvc_random.h"

namespace tarveny {

struct ExecutionContext;

// The limits an untrusted movie's scripts run under; counted, never fatal. The call depth
// counts every level of native nesting: function calls, With blocks and call() of a
// frame. The work of an event and the bytes of the heap have budgets (see EventWork and
// kMovieByteBudget), which stop the movie.
inline constexpr int kMaxCallDepth = 256;
inline constexpr std::size_t kMaxStackValues = 100'000;
inline constexpr std::size_t kMaxStringBytes = 16u << 20;
inline constexpr std::size_t kMaxArrayElements = 1'000'000;
inline constexpr int kMaxScriptClips = 10'000;

// What a clip reference names now: a clip (the root has no object) or another display
// object (a text field, a shape).
struct DisplayTarget {
    MovieClip* clip = nullptr;
    DisplayObject* object = nullptr;
};

// The prototypes of the built-in classes.
struct BuiltinPrototypes {
    ScriptValue object, function, array, string, number, boolean, movieClip, color, sound;
};

// What the scripts of a movie counted.
struct ScriptDiagnostics {
    int64_t abandonedScripts = 0;  // stopped at the budget of work or memory
    int64_t limitRefusals = 0;     // call depth, stack, string, array, object and clip limits
    int64_t malformedActions = 0;  // truncated records, bad payloads, unknown codes
};

// The ActionScript engine of one loaded movie (SWF 4 to 6 byte code). It runs the
// scripts the display changes queue, events from the host and intervals. What they do is
// counted as work of the context's event (EventWork): past its budget MovieBudgetExceeded
// unwinds every script of the event, and the engine is to be discarded with its movie.
//
// Between events, when no script runs, the heap is collected once enough was allocated;
// the roots are `_global`, the prototypes, every live clip's variables and the intervals.
// CheckMemory, also between events, holds the heap to its share of the movie's byte
// budget.
class ScriptEngine {
public:
    using TraceHandler = std::function<void(std::string_view)>;

    // `heapBudget` is the bytes the scripts' values may hold: what is left of
    // kMovieByteBudget when the movie is parsed.
    ScriptEngine(ScriptHost& host, MovieClip& root, PlayerContext& context, uint8_t version,
                 int64_t heapBudget);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // Host events --------------------------------------------------------------------
    // Runs what the display changes queued, in order, with what those scripts queue.
    void RunQueuedScripts();
    // Calls the intervals whose time has come (once each per call).
    void RunIntervals();
    // Runs one action block in a clip, as a frame's DoAction would.
    void RunActions(MovieClip& clip, std::span<const uint8_t> actions);
    // Calls a handler of a clip by name ("onPress") and runs its clip event actions.
    void RunClipEvent(MovieClip& clip, uint32_t clipEvent, std::string_view handler);
    // Runs button condition actions on behalf of the button's parent clip (a clip value:
    // an earlier script may have removed it).
    void RunButtonActions(const ScriptValue& parent, std::span<const uint8_t> actions);
    void CollectGarbageIfDue();
    void CollectGarbage();
    // Between events: when the work done since the heap was last measured could have
    // grown it past its budget, collects and measures it, and throws MovieBudgetExceeded
    // when what stays is still over.
    void CheckMemory();
    // The bytes the scripts held when last measured, and the most measured.
    int64_t MeasuredHeapBytes() const { return measuredHeapBytes_; }
    int64_t MostMeasuredHeapBytes() const { return mostMeasuredHeapBytes_; }
    int64_t HeapBudget() const { return heapBudget_; }
    // Measures the bytes the scripts hold now: objects, members, elements, texts (a text
    // shared by several values once), clip variables, texts and names of display objects.
    int64_t MeasureHeap() const;

    void SetTraceHandler(TraceHandler handler) { traceHandler_ = std::move(handler); }
    void SeedRandom(uint32_t seed) { random_.Seed(seed); }
    ScriptDiagnostics Diagnostics() const { return diagnostics_; }
    ScriptHeap& Heap() { return heap_; }

    // Services of the interpreter and the built-ins ------------------------------------
    uint8_t Version() const { return version_; }
    ScriptHost& Host() { return host_; }
    PlayerContext& Context() { return context_; }
    MovieClip& Root() { return root_; }
    MsvcRandom& Random() { return random_; }
    const BuiltinPrototypes& Prototypes() const { return prototypes_; }
    ScriptValue Global() const { return global_; }
    void Trace(std::string_view text);
    void CountLimitRefusal() { ++diagnostics_.limitRefusals; }
    void CountMalformedAction() { ++diagnostics_.malformedActions; }
    // Work of the event (see EventWork): one action, and units for bytes built, copied
    // or scanned and values visited. Past the budget they throw MovieBudgetExceeded.
    void CountAction() { context_.Work().Spend(kActionWork); }
    void CountWork(int64_t units) { context_.Work().Spend(units); }
    // A value visited or made: its size, and the bytes of its text.
    void CountValue(const ScriptValue& value);
    void CountValues(std::span<const ScriptValue> values);
    // Native nesting, with the limit: false, counted, when it may not go deeper.
    bool EnterCall();
    void LeaveCall() { --callDepth_; }

    // Values.
    double ToNumber(const ScriptValue& value);
    std::string ToString(const ScriptValue& value);
    bool ToBoolean(const ScriptValue& value) const;
    // The primitive of an object for + and comparisons: valueOf, else toString.
    ScriptValue ToPrimitive(const ScriptValue& value);
    // A clip stays a clip; anything else becomes its primitive.
    ScriptValue ToPrimitiveOrClip(const ScriptValue& value) {
        return value.IsClip() ? value : ToPrimitive(value);
    }
    std::string TypeOf(const ScriptValue& value);
    // Equals2: abstract equality.
    bool LooselyEquals(const ScriptValue& left, const ScriptValue& right);
    // A text within the string limit (longer ones are cut, counted); its bytes are
    // counted as work. Every text a script makes of texts goes through here.
    ScriptValue MakeString(std::string text);

    // Objects; undefined when the heap refuses a new one.
    ScriptValue NewObject();
    ScriptValue NewArray(std::vector<ScriptValue> elements);
    ScriptValue NewNativeFunction(NativeFunction function);
    ScriptValue NewBoxed(ScriptValue prototype, ScriptValue primitive);
    ScriptValue NewFunction(std::unique_ptr<ScriptFunction> function);
    // Defines native methods on an object, not enumerable.
    void DefineMethods(const ScriptValue& object,
                       std::initializer_list<std::pair<const char*, NativeFunction>> methods);

    // Members of any value: objects through their prototype chain, clips through their
    // properties, variables, children and the MovieClip methods, texts' length.
    ScriptValue GetMember(const ScriptValue& object, std::string_view name);
    void SetMember(const ScriptValue& object, std::string_view name, ScriptValue value);
    bool HasMember(const ScriptValue& object, std::string_view name);
    bool DeleteMember(const ScriptValue& object, std::string_view name);
    // Enumerable names, as for-in gives them.
    std::vector<std::string> MemberNames(const ScriptValue& object);
    // Calls a function value; undefined for anything not callable.
    ScriptValue Call(const ScriptValue& function, const ScriptValue& thisValue,
                     std::span<const ScriptValue> arguments);
    ScriptValue CallMethod(const ScriptValue& object, std::string_view name,
                           std::span<const ScriptValue> arguments);
    // new: an object whose prototype is the constructor's `prototype`, given to it as this.
    ScriptValue Construct(const ScriptValue& constructor, std::span<const ScriptValue> arguments);
    // True when `prototype` is on the object's chain.
    bool InheritsFrom(const ScriptValue& object, const ScriptValue& prototype);

    // Clips.
    ScriptValue ClipValue(const MovieClip& clip);
    ScriptValue ObjectValue(const DisplayObject& object);
    DisplayTarget Resolve(const ClipReference& reference);
    // The topmost child of a clip with an instance name; the children looked at count.
    DisplayObject* ChildNamed(MovieClip& clip, std::string_view name);
    // The clip a target path names from a clip (see ResolveTargetClip), counted.
    MovieClip* ResolvePath(MovieClip& start, std::string_view target);
    MovieClip* ResolveClip(const ScriptValue& value);
    // The clip a target (a clip value or a path, from the clip `base`, else the root)
    // names; nullptr for none. The base is resolved after the target became text, which
    // may run a script.
    MovieClip* TargetClip(const ScriptValue& target, const ScriptValue& base);
    // _droptarget of a clip, set by stopDrag.
    std::map<uint32_t, std::string>& DropTargets() { return dropTargets_; }
    int& ScriptClipCount() { return scriptClips_; }

    // Intervals.
    int32_t AddInterval(ScriptValue object, ScriptValue function, std::string method,
                        double milliseconds, std::vector<ScriptValue> arguments);
    void ClearInterval(int32_t id);

private:
    struct Interval {
        ScriptValue object;
        ScriptValue function;
        std::string method;
        int64_t period = 0;
        int64_t due = 0;
        std::vector<ScriptValue> arguments;
    };

    void InstallBuiltins();
    // Runs a host event; a budget passed names the script that passed it.
    template <typename Work>
    void RunEvent(Work&& work);
    std::optional<ScriptObjectHandle> AllocateObject(ObjectKind kind, ScriptValue prototype);
    void RunQueued(const QueuedScript& script);
    void RunClipActions(const ScriptValue& target, std::span<const uint8_t> clipActions,
                        uint32_t events);
    ScriptValue LookupInChain(const ScriptValue& object, std::string_view name, int depth);
    ScriptValue GetClipMember(const DisplayTarget& target, std::string_view name);
    void CountBoundsWalk(const DisplayTarget& target, std::string_view name);
    void SetClipMember(const DisplayTarget& target, std::string_view name, ScriptValue value);
    std::vector<ScriptValue> Roots() const;

    ScriptHost& host_;
    MovieClip& root_;
    PlayerContext& context_;
    uint8_t version_;
    int64_t heapBudget_;
    int64_t measuredHeapBytes_ = 0;
    int64_t mostMeasuredHeapBytes_ = 0;
    int64_t workSinceMeasure_ = 0;
    ScriptHeap heap_;
    ScriptValue global_;
    BuiltinPrototypes prototypes_;
    MsvcRandom random_;
    TraceHandler traceHandler_;
    ScriptDiagnostics diagnostics_;
    int callDepth_ = 0;
    bool inEvent_ = false;
    std::map<int32_t, Interval> intervals_;
    int32_t nextIntervalId_ = 1;
    std::map<uint32_t, std::string> dropTargets_;
    int scriptClips_ = 0;
    std::string runningClip_;  // for the budget's message
    std::size_t runningFrame_ = 0;
};

// One level of native nesting while it lives (see ScriptEngine::EnterCall).
class NestingLevel {
public:
    explicit NestingLevel(ScriptEngine& engine) : engine_(engine), entered_(engine.EnterCall()) {}
    ~NestingLevel() {
        if (entered_) {
            engine_.LeaveCall();
        }
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    // False when the limit refused the level: the nested work is not to be done.
    bool Entered() const { return entered_; }

private:
    ScriptEngine& engine_;
    bool entered_;
};

}  // namespace tarveny
