#pragma once

#include <cstdint>

#include "core/swf/swf_records.h"

namespace tarveny {

// How the stage fills the view, as the scale modes of the format's players name them.
enum class ScaleMode : uint8_t {
    ShowAll = 1,  // the whole stage, as large as fits, centred, letterboxed
    NoBorder,     // the view filled, the stage cut at two sides, centred
    ExactFit,     // the stage stretched to the view
    NoScale,      // one stage pixel a view pixel, centred
};

struct ViewPoint {
    double x = 0;
    double y = 0;
};

struct ViewRectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The mapping of stage twips onto view pixels: view = twips * scale + offset, per axis.
// The stage shows only inside `visible`, the view rectangle of the part of the stage
// that is zoomed to; the rest of the view is letterbox.
struct StageView {
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
    ViewRectangle visible;

    ViewPoint FromStage(double twipsX, double twipsY) const;
    // The stage point in twips under a view point (for the mouse).
    ViewPoint ToStage(double viewX, double viewY) const;
};

// The view of a stage in a view of width × height pixels. `zoom` is the part of the
// stage shown, 1 for all of it, down to 1/20; it narrows about the stage's centre.
StageView MakeStageView(const SwfRect& stage, int32_t width, int32_t height, ScaleMode mode,
                        double zoom);

}  // namespace tarveny
