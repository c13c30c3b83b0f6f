#pragma once

#include <string>

#include "authoring/swf/action_builder.h"

namespace tarveny::script {

// Script pieces that several movies share, defined as functions of the timeline that runs
// the code.

// The text-placeholder marker, put together at run time: stored whole in a movie, the
// rewriter's scan would take it for a placeholder of its own.
ActionExpr PlaceholderMarker();

// function kvTrim(s): s without the blanks that pad a replaced placeholder.
void DefineTrim(ActionBuilder& code);
// function kvText(s, fallback): a placeholder's text trimmed, or fallback while the
// placeholder was not replaced.
void DefineText(ActionBuilder& code);
// function kvNumber(s, fallback): kvText read as a number, fallback when it is none.
void DefineNumber(ActionBuilder& code);
// function kvColor(s, fallback): kvText read as a colour "rrggbb" (also "0x..." or
// "#..."), fallback when it is none.
void DefineColor(ActionBuilder& code);

// function kvReadRect(): _root.kvPhotoRect as an object {x, y, w, h, r, cx, cy} (cx, cy the
// centre), or null while it holds no rectangle.
void DefineReadPhotoRect(ActionBuilder& code);

// Calls of the functions above.
ActionExpr Trim(ActionExpr text);
ActionExpr Text(ActionExpr text, ActionExpr fallback);
ActionExpr Number(ActionExpr text, ActionExpr fallback);
ActionExpr Color(ActionExpr text, ActionExpr fallback);

// new Color(clip).setRGB(rgb), as a statement.
void SetRgb(ActionBuilder& code, ActionExpr clip, ActionExpr rgb);
// Math.<name>(arguments).
ActionExpr MathCall(const std::string& name, std::vector<ActionExpr> arguments);

}  // namespace tarveny::script
