/*
 * Emits small script functions that clean up placeholder texts and read them as numbers, colours
 * or a photo rectangle, plus C++ helpers that emit calls to them. The functions build on each
 * other by name at run time: kvNumber and kvColor call kvText, and kvText calls kvTrim. A timeline
 * that uses one therefore has to define the ones beneath it as well.
 */
#include "content/movies/script_functions.h"

#include "content/movies/component_protocol.h"

namespace tarveny::script {

using as::Var;

ActionExpr PlaceholderMarker() { return ActionExpr("*") + "*kvtext("; }

void DefineTrim(ActionBuilder& code) {
    code.Function("kvTrim", {"s"}, [](ActionBuilder& body) {
        // Walks n back from the end over blanks, so "ab  " goes from 4 to 2 and gives "ab";
        // leading blanks stay, and a text of blanks alone gives "".
        body.Local("n", Var("s").Get("length"));
        body.While(as::And(Var("n") > 0, as::Equals(Var("s").Call("charAt", {Var("n") - 1}), " ")),
                   [](ActionBuilder& loop) { loop.Set("n", Var("n") - 1); });
        body.Return(Var("s").Call("substr", {0, Var("n")}));
    });
}

void DefineText(ActionBuilder& code) {
    code.Function("kvText", {"s", "fallback"}, [](ActionBuilder& body) {
        body.If(as::Equals(Var("s"), as::Undefined()),
                [](ActionBuilder& then) { then.Return(Var("fallback")); });
        // Joining with "" makes a string of a number, so that substr works on it. The undefined
        // test comes first, because the joined value would no longer equal undefined.
        body.Set("s", Var("s") + "");
        // The marker is nine characters long, hence substr(0, 9). A replaced but blank text passes
        // this test and returns "", not the fallback.
        body.If(as::Equals(Var("s").Call("substr", {0, 9}), PlaceholderMarker()),
                [](ActionBuilder& then) { then.Return(Var("fallback")); });
        body.Return(Trim(Var("s")));
    });
}

void DefineNumber(ActionBuilder& code) {
    code.Function("kvNumber", {"s", "fallback"}, [](ActionBuilder& body) {
        // An unreplaced placeholder becomes "", which parseFloat reads as NaN, so it ends at the
        // fallback like other unreadable text; "5s" still gives 5.
        body.Local("v", as::Call("parseFloat", {Text(Var("s"), "")}));
        body.If(as::Call("isNaN", {Var("v")}), [](ActionBuilder& then) { then.Return(Var("fallback")); });
        body.Return(Var("v"));
    });
}

void DefineColor(ActionBuilder& code) {
    code.Function("kvColor", {"s", "fallback"}, [](ActionBuilder& body) {
        body.Local("t", Text(Var("s"), ""));
        // This expression is evaluated at both uses below. "0xFF8800" loses its prefix here and
        // "#FF8800" loses its sign in the next step, so both reach parseInt as "FF8800".
        const ActionExpr prefix = Var("t").Call("substr", {0, 2});
        body.If(as::Or(as::Equals(prefix, "0x"), as::Equals(prefix, "0X")),
                [](ActionBuilder& then) { then.Set("t", Var("t").Call("substr", {2})); });
        body.If(as::Equals(Var("t").Call("charAt", {0}), "#"),
                [](ActionBuilder& then) { then.Set("t", Var("t").Call("substr", {1})); });
        body.If(as::Equals(Var("t").Get("length"), 0), [](ActionBuilder& then) { then.Return(Var("fallback")); });
        body.Local("v", as::Call("parseInt", {Var("t"), 16}));
        body.If(as::Call("isNaN", {Var("v")}), [](ActionBuilder& then) { then.Return(Var("fallback")); });
        body.Return(Var("v"));
    });
}

void DefineReadPhotoRect(ActionBuilder& code) {
    code.Function("kvReadRect", {}, [](ActionBuilder& body) {
        body.Local("text", as::Path("_root").Get(protocol::kPhotoRect));
        body.If(as::Equals(Var("text"), as::Undefined()), [](ActionBuilder& then) { then.Return(as::Null()); });
        body.Local("a", as::Call("String", {Var("text")}).Call("split", {","}));
        // Five parts are needed: "126,60,480,360,0" gives an object with cx 366 and cy 240, while
        // a shorter list gives null, which callers have to test for.
        body.If(Var("a").Get("length") < 5, [](ActionBuilder& then) { then.Return(as::Null()); });
        const auto part = [](int index) { return as::Call("Number", {Var("a").At(index)}); };
        body.Local("rect", as::Object({{"x", part(0)}, {"y", part(1)}, {"w", part(2)}, {"h", part(3)}, {"r", part(4)}}));
        body.If(as::Or(as::Call("isNaN", {Var("rect").Get("w")}), as::Call("isNaN", {Var("rect").Get("h")})),
                [](ActionBuilder& then) { then.Return(as::Null()); });
        body.SetMember(Var("rect"), "cx", Var("rect").Get("x") + Var("rect").Get("w") / 2);
        body.SetMember(Var("rect"), "cy", Var("rect").Get("y") + Var("rect").Get("h") / 2);
        body.Return(Var("rect"));
    });
}

ActionExpr Trim(ActionExpr text) { return as::Call("kvTrim", {std::move(text)}); }

ActionExpr Text(ActionExpr text, ActionExpr fallback) {
    return as::Call("kvText", {std::move(text), std::move(fallback)});
}

ActionExpr Number(ActionExpr text, ActionExpr fallback) {
    return as::Call("kvNumber", {std::move(text), std::move(fallback)});
}

ActionExpr Color(ActionExpr text, ActionExpr fallback) {
    return as::Call("kvColor", {std::move(text), std::move(fallback)});
}

void SetRgb(ActionBuilder& code, ActionExpr clip, ActionExpr rgb) {
    code.Do(as::New("Color", {std::move(clip)}).Call("setRGB", {std::move(rgb)}));
}

ActionExpr MathCall(const std::string& name, std::vector<ActionExpr> arguments) {
    return Var("Math").Call(name, std::move(arguments));
}

}  // namespace tarveny::script
