/*
 * Adds the frame handler that turns changes of a clip's kvOn into calls of its movie's functions;
 * add it last, because its code calls kvReset as soon as it runs.
 */
#include "content/movies/decoration_runtime.h"

#include "content/movies/component_protocol.h"

namespace tarveny {

using as::Var;

void AddDecorationRuntime(ActionBuilder& code) {
    code.Stop();
    code.Set("kvSeen", protocol::kOff);
    code.SetMember(as::This(), "onEnterFrame", as::Function({}, [](ActionBuilder& tick) {
        tick.Local("on", as::This().Get(protocol::kOn));
        tick.If(as::Equals(Var("on"), as::Undefined()), [](ActionBuilder& then) { then.Set("on", protocol::kOff); });
        tick.If(as::NotEquals(Var("on"), Var("kvSeen")), [](ActionBuilder& changed) {
            changed.Set("kvSeen", Var("on"));
            changed.If(
                as::Equals(Var("on"), protocol::kOff), [](ActionBuilder& off) { off.Do(as::Call("kvReset")); },
                [](ActionBuilder& on) {
                    on.Do(as::Call("kvBegin", {as::Equals(Var("on"), protocol::kStill)}));
                });
        });
        // Follows kvBegin within the same frame, so a run's frame 0 pose is stepped on at once.
        tick.Do(as::Call("kvStep"));
    }));
    // kvSeen already equals kOff, so the handler would make no first reset for a clip that starts
    // switched off.
    code.Do(as::Call("kvReset"));
}

}  // namespace tarveny
