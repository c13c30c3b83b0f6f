/*
 * Builds the global Stage, Mouse and Key objects for scripts. Stage gets plain values copied from
 * the movie's rectangle and the host's scale mode at the time of installation, so the model and
 * the host must be ready by then. The Mouse and Key methods give fixed answers without asking the
 * host.
 */
#include "flash/avm1/builtin_classes.h"
#include "flash/avm1/script_engine.h"

namespace tarveny {
namespace {

constexpr double kStageTwipsPerPixel = 20;

ScriptValue IgnoreMouseCall(NativeCall&) {
    return {};
}

// No key is ever down: text fields and keys take no input here.
ScriptValue IsDown(NativeCall&) {
    return ScriptValue::Boolean(false);
}

const char* ScaleModeName(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::NoScale:
            return "noScale";
        case ScaleMode::ExactFit:
            return "exactFit";
        case ScaleMode::NoBorder:
            return "noBorder";
        // ShowAll and any value without a case of its own share this name.
        default:
            return "showAll";
    }
}

}  // namespace

void InstallStageMouseKey(ScriptEngine& engine) {
    const ScriptValue stage = DefineGlobalObject(engine, "Stage");
    const SwfRect& rect = engine.Context().Model().Stage();
    // The rectangle need not begin at 0, so the size is the difference of its edges: from 0 to
    // 11000 twips gives 550 pixels. Dividing by a double keeps fractions, as 11010 gives 550.5.
    engine.SetMember(
        stage, "width",
        ScriptValue::Number((rect.xMax.value - rect.xMin.value) / kStageTwipsPerPixel));
    engine.SetMember(
        stage, "height",
        ScriptValue::Number((rect.yMax.value - rect.yMin.value) / kStageTwipsPerPixel));
    engine.SetMember(stage, "scaleMode",
                     ScriptValue::String(ScaleModeName(engine.Host().GetScaleMode())));
    engine.DefineMethods(DefineGlobalObject(engine, "Mouse"),
                         {{"show", IgnoreMouseCall}, {"hide", IgnoreMouseCall}});
    engine.DefineMethods(DefineGlobalObject(engine, "Key"), {{"isDown", IsDown}});
}

}  // namespace tarveny
