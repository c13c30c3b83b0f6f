/*
 * Computes the scale and offset that place the shown part of the stage in the view, and converts
 * points both ways with them.
 */
#include "flash/player/stage_view.h"

#include <algorithm>

namespace tarveny {

ViewPoint StageView::FromStage(double twipsX, double twipsY) const {
    return ViewPoint{twipsX * scaleX + offsetX, twipsY * scaleY + offsetY};
}

ViewPoint StageView::ToStage(double viewX, double viewY) const {
    // Undoes FromStage in reverse order, offset first; both scales must differ from 0.
    return ViewPoint{(viewX - offsetX) / scaleX, (viewY - offsetY) / scaleY};
}

StageView MakeStageView(const SwfRect& stage, int32_t width, int32_t height, ScaleMode mode,
                        double zoom) {
    // The part of the stage shown, in twips, about the stage's centre.
    const double stageWidth = std::max(1, stage.xMax.value - stage.xMin.value);
    // Sides of at least 1 twip keep the fit divisions below from dividing by zero, given a
    // positive zoom.
    const double stageHeight = std::max(1, stage.yMax.value - stage.yMin.value);
    const double shownWidth = stageWidth * zoom;
    const double shownHeight = stageHeight * zoom;
    const double shownLeft = stage.xMin.value + (stageWidth - shownWidth) / 2;
    const double shownTop = stage.yMin.value + (stageHeight - shownHeight) / 2;

    const double fitX = width / shownWidth;
    const double fitY = height / shownHeight;
    StageView view;
    switch (mode) {
        case ScaleMode::ShowAll:
            // For 8000 × 6000 twips in 800 × 300 pixels the fits are 0.1 and 0.05: the smaller
            // shows everything, the larger fills the view and cuts the height.
            view.scaleX = view.scaleY = std::min(fitX, fitY);
            break;
        case ScaleMode::NoBorder:
            view.scaleX = view.scaleY = std::max(fitX, fitY);
            break;
        case ScaleMode::ExactFit:
            view.scaleX = fitX;
            view.scaleY = fitY;
            break;
        case ScaleMode::NoScale:
            view.scaleX = view.scaleY = 1.0 / Twips::kPerPixel / zoom;
            break;
    }
    const double viewWidth = shownWidth * view.scaleX;
    const double viewHeight = shownHeight * view.scaleY;
    // Moves the shown part's left edge to the centring margin, which is negative when that part is
    // wider than the view.
    view.offsetX = (width - viewWidth) / 2 - shownLeft * view.scaleX;
    view.offsetY = (height - viewHeight) / 2 - shownTop * view.scaleY;
    const double left = std::max(0.0, (width - viewWidth) / 2);
    const double top = std::max(0.0, (height - viewHeight) / 2);
    // Where the stage overflows, the rectangle is held to the view's own edge and size.
    view.visible = ViewRectangle{left, top, std::min<double>(width, viewWidth),
                                 std::min<double>(height, viewHeight)};
    return view;
}

}  // namespace tarveny
