#pragma once

#include <QProxyStyle>

#include <cstdint>
#include <optional>

#include "ui/controls/scroll_bar_geometry.h"

class QAbstractScrollArea;
class QScrollBar;

namespace tarveny {

class CDialog;

// The style of the program's scroll bars: Qt's own QScrollBar, painted from the skin's
// scroll bar strip (two arrows, a track and a thumb of three parts, each with a pressed
// look) at the screen's device pixels, 18 pixels thick. Everything else comes from the
// application's style. A bar may keep a gap before it (left of a vertical bar, above a
// horizontal one) where nothing is drawn, so that a view's bar stands apart from its cells
// as the dialog layouts place it, and may be given less room across than the skin's
// thickness, which then shows only the part of the skin that fits.
class SkinScrollStyle final : public QProxyStyle {
public:
    // The one style the bars share, made on first use and owned by the application.
    static SkinScrollStyle* Shared();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    SkinScrollStyle();
};

// Gives the bar the skin's look, `thickness` pixels across with `gap` pixels left free
// before it.
void UseSkinScrollBar(QScrollBar& bar, int32_t gap = 0, int32_t thickness = kScrollBarThickness);

// The room the view's bar along the orientation takes beside its cells, with its gap.
int32_t SkinScrollBarExtent(const QAbstractScrollArea& view, Qt::Orientation orientation);

// Where a dialog's template puts a scroll bar beside a list or a tree (the control
// `barId`), the view's own bar along the orientation stands there instead: the view grows
// over the bar's place, keeping its cells where they were, its bar takes the skin's look
// (as thick as the template's bar) and always shows, and the template's control goes. The gap before the bar is the
// template's, or `gap` pixels when the page lays the bar out so. Nothing when the view or
// the control is missing.
void PlaceSkinScrollBar(CDialog& dialog, int32_t barId, QAbstractScrollArea* view, Qt::Orientation orientation,
                        std::optional<int32_t> gap = std::nullopt);

}  // namespace tarveny
