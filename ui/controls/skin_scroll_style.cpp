/*
 * Gives Qt's own QScrollBar the skin's look through a proxy style. UseSkinScrollBar stores a bar's
 * gap and thickness as properties on the bar and sets the shared style; when Qt later asks for
 * sizes, part rectangles or painting, the style reads those properties back. SkinBarOf turns Qt's
 * option into one layout used by both subControlRect and drawComplexControl, so clicks and
 * painting follow the same geometry. The style object itself keeps no values of a single bar.
 * PlaceSkinScrollBar builds on this to replace a dialog's separate scroll bar control with the
 * view's own bar.
 */
#include "ui/controls/skin_scroll_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <array>

#include "core/picture/picture.h"
#include "platform/drawing/painter_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/scroll_bar_geometry.h"
#include "ui/controls/strip_image.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

constexpr int32_t kScrollStripId = 293;
// Lengths of the thumb's two ends along the bar; DrawThumb stretches the middle piece between
// them.
constexpr int32_t kThumbStartLength = 12;
constexpr int32_t kThumbEndLength = 13;
// The bar's properties holding the free pixels before it and its thickness.
constexpr const char* kScrollGapProperty = "skinScrollGap";
constexpr const char* kScrollThicknessProperty = "skinScrollThickness";

// The images of one look (a column of the strip).
struct ScrollLook {
    StripImage firstArrow, thumbStart, thumbMiddle, thumbEnd, secondArrow;
};

struct ScrollImages {
    std::array<ScrollLook, 2> looks;  // normal, pressed
    StripImage track;
};

// Cuts both looks and the track from the strip, whose columns hold a vertical bar. For a
// horizontal bar the pieces are turned one by one, so the same cutting coordinates serve both
// orientations.
ScrollImages CutScrollImages(bool horizontal) {
    namespace bar = art::scroll_bar;
    Picture strip;
    strip.LoadBitmapResource(kScrollStripId);
    auto cut = [&](int32_t left, int32_t top, int32_t bottom) {
        StripImage image = CutStripImage(strip, {left, top, left + bar::kColumnWidth, bottom});
        return horizontal ? TurnedLeft(image) : image;
    };
    ScrollImages images;
    for (size_t look = 0; look < images.looks.size(); ++look) {
        const int32_t left = bar::kColumnLefts[look];
        images.looks[look] = {cut(left, bar::kFirstArrowTop, bar::kFirstArrowBottom),
                              cut(left, bar::kThumbStartTop, bar::kThumbStartBottom),
                              cut(left, bar::kThumbMiddleTop, bar::kThumbMiddleBottom),
                              cut(left, bar::kThumbEndTop, bar::kThumbEndBottom),
                              cut(left, bar::kSecondArrowTop, bar::kSecondArrowBottom)};
    }
    // The track has no pressed look, so the first column's piece serves in both states.
    images.track = cut(bar::kColumnLefts[0], bar::kTrackTop, bar::kTrackBottom);
    return images;
}

// The first call cuts the images of both orientations; afterwards references to the same two sets
// are handed out, valid until the program ends.
const ScrollImages& ScrollImagesOf(bool horizontal) {
    static const ScrollImages vertical = CutScrollImages(false);
    static const ScrollImages turned = CutScrollImages(true);
    return horizontal ? turned : vertical;
}

// A bar without the property gives an invalid QVariant, whose toInt() is 0, so it has no gap.
int32_t ScrollGapOf(const QWidget* widget) {
    return widget != nullptr ? std::max(0, widget->property(kScrollGapProperty).toInt()) : 0;
}

int32_t ScrollThicknessOf(const QWidget* widget) {
    const QVariant thickness = widget != nullptr ? widget->property(kScrollThicknessProperty) : QVariant();
    // Validity is tested rather than the number, so that a thickness set to 0 is kept and only an
    // unset one falls back to the skin's thickness.
    return thickness.isValid() ? std::max(0, thickness.toInt()) : kScrollBarThickness;
}

QRect ToQRect(const PixelRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

// The bar's rectangle without its gap, and the skin's layout of it.
struct SkinBar {
    bool horizontal = false;
    PixelRect client;
    ScrollBarLayout layout;
};

// Translates Qt's values into the skin's. A bar with minimum 0, maximum 70 and page step 30 has
// the range 100; at slider position 70 the page ends exactly at the range, which is the end of the
// bar. sliderPosition is used because it follows the thumb during a drag even when value tracking
// is off.
SkinBar SkinBarOf(const QStyleOptionSlider& slider, const QWidget* widget) {
    SkinBar bar;
    bar.horizontal = slider.orientation == Qt::Horizontal;
    const QRect rect = slider.rect;
    const int32_t gap = ScrollGapOf(widget);
    // The gap comes off the near side, the top of a horizontal bar or the left of a vertical one,
    // and the far edge stays. A vertical bar 22 wide with gap 4 keeps x from 4 to 22 for the skin.
    bar.client = PixelRect::FromSize(rect.x(), rect.y(), rect.width(), rect.height());
    (bar.horizontal ? bar.client.top : bar.client.left) += gap;
    // The skin speaks of the content's length (range), the page shown and where it starts.
    const int32_t page = slider.pageStep;
    const int32_t range = slider.maximum - slider.minimum + page;
    bar.layout = LayoutScrollBar(bar.client, bar.horizontal, range, page, slider.sliderPosition - slider.minimum);
    return bar;
}

// The part of the track from `from` to `to` along the bar.
QRect TrackPart(const SkinBar& bar, int32_t from, int32_t to) {
    // The length is held at 0 or more, so a thumb lying against or past the track's end gives an
    // empty part, not a negative one.
    const PixelRect& track = bar.layout.track;
    return bar.horizontal ? QRect(from, track.top, std::max(0, to - from), track.Height())
                          : QRect(track.left, from, track.Width(), std::max(0, to - from));
}

// The pieces stop one pixel short of the thumb's far edge. For a vertical thumb from 30 to 80 the
// start covers 30..42, the end 66..79 and the middle 42..66.
void DrawThumb(CDC& dc, const ScrollLook& look, const PixelRect& thumb, bool horizontal) {
    if (horizontal) {
        look.thumbStart.Draw(dc, {thumb.left, thumb.top, thumb.left + kThumbStartLength, thumb.bottom});
        look.thumbEnd.Draw(dc, {thumb.right - 1 - kThumbEndLength, thumb.top, thumb.right - 1, thumb.bottom});
        look.thumbMiddle.Draw(
            dc, {thumb.left + kThumbStartLength, thumb.top, thumb.right - 1 - kThumbEndLength, thumb.bottom});
    } else {
        look.thumbStart.Draw(dc, {thumb.left, thumb.top, thumb.right, thumb.top + kThumbStartLength});
        look.thumbEnd.Draw(dc, {thumb.left, thumb.bottom - 1 - kThumbEndLength, thumb.right, thumb.bottom - 1});
        look.thumbMiddle.Draw(
            dc, {thumb.left, thumb.top + kThumbStartLength, thumb.right, thumb.bottom - 1 - kThumbEndLength});
    }
}

}  // namespace

// Loads and cuts the images when the style is made, ahead of the first paint.
SkinScrollStyle::SkinScrollStyle() {
    ScrollImagesOf(false);
    ScrollImagesOf(true);
}

SkinScrollStyle* SkinScrollStyle::Shared() {
    // QWidget::setStyle does not take ownership, so the application is made the parent and deletes
    // the style. The QPointer turns null when that happens, and a later call makes a new style
    // instead of returning a dangling pointer.
    static QPointer<SkinScrollStyle> shared;
    if (shared.isNull()) {
        shared = new SkinScrollStyle;
        shared->setParent(QCoreApplication::instance());
    }
    return shared.data();
}

int SkinScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            // The room across the bar includes its gap: thickness 18 and gap 4 give 22. QScrollBar
            // builds its size hint from this, and SkinScrollBarExtent reads it there.
            return ScrollThicknessOf(widget) + ScrollGapOf(widget);
        case PM_ScrollBarSliderMin:
            return kScrollBarThickness;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect SkinScrollStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                      const QWidget* widget) const {
    // The cast gives null for a missing option or one of another type; such calls, and those for
    // other controls, go to the base style.
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || slider == nullptr) {
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    const SkinBar bar = SkinBarOf(*slider, widget);
    const ScrollBarLayout& layout = bar.layout;
    const PixelRect& thumb = layout.thumb;
    const PixelRect& track = layout.track;
    switch (sub) {
        case SC_ScrollBarSubLine:
            return ToQRect(layout.firstArrow);
        case SC_ScrollBarAddLine:
            // Cut to the bar's own rectangle, so that no part of the arrow is reported outside it.
            return ToQRect(layout.secondArrow).intersected(slider->rect);
        case SC_ScrollBarGroove:
            return ToQRect(track);
        case SC_ScrollBarSlider:
            return ToQRect(thumb);
        case SC_ScrollBarSubPage:
            // The pages are the stretches of track before and after the thumb; Qt scrolls by a
            // page when they are pressed.
            return bar.horizontal ? TrackPart(bar, track.left, thumb.left) : TrackPart(bar, track.top, thumb.top);
        case SC_ScrollBarAddPage:
            return bar.horizontal ? TrackPart(bar, thumb.right, track.right) : TrackPart(bar, thumb.bottom, track.bottom);
        default:
            // Parts the skin does not have, such as the first and last line buttons, get an empty
            // rectangle.
            return {};
    }
}

void SkinScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || slider == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const SkinBar bar = SkinBarOf(*slider, widget);
    const ScrollImages& images = ScrollImagesOf(bar.horizontal);
    const PixelRect& client = bar.client;
    // The context stretches without smoothing: at scale 2 a skin pixel fills whole device pixels.
    PainterDC dc(painter);
    // Drawn first, since the arrows and the thumb lie on top. The thickness is the skin's own even
    // if the bar is narrower, so the art is cropped rather than squeezed.
    images.track.Draw(dc, bar.horizontal ? PixelRect{client.left, client.top, client.right,
                                                     client.top + kScrollBarThickness}
                                         : PixelRect{client.left, client.top, client.left + kScrollBarThickness,
                                                     client.bottom});
    const auto lookOf = [&](SubControl sub) -> const ScrollLook& {
        // Both tests are needed: Qt also names the part under a hovering pointer in
        // activeSubControls, and State_Sunken is what tells a press from a hover.
        const bool pressed = (slider->state & State_Sunken) != 0 && (slider->activeSubControls & sub) != 0;
        return images.looks[pressed ? 1 : 0];
    };
    lookOf(SC_ScrollBarSubLine).firstArrow.Draw(dc, bar.layout.firstArrow);
    lookOf(SC_ScrollBarAddLine).secondArrow.Draw(dc, bar.layout.secondArrow);
    // Painted in paintedThumb, while subControlRect gives Qt the layout's thumb for the mouse.
    DrawThumb(dc, lookOf(SC_ScrollBarSlider), bar.layout.paintedThumb, bar.horizontal);
}

void UseSkinScrollBar(QScrollBar& bar, int32_t gap, int32_t thickness) {
    // The properties come before the style, which reads them for the bar's size and painting.
    // updateGeometry is needed as well, because changing a property does not by itself make a
    // layout ask for the size again.
    bar.setProperty(kScrollGapProperty, std::max(0, gap));
    bar.setProperty(kScrollThicknessProperty, std::max(0, thickness));
    bar.setStyle(SkinScrollStyle::Shared());
    bar.updateGeometry();
    bar.update();
}

int32_t SkinScrollBarExtent(const QAbstractScrollArea& view, Qt::Orientation orientation) {
    const QScrollBar* bar = orientation == Qt::Horizontal ? view.horizontalScrollBar() : view.verticalScrollBar();
    // Taken from the size hint and not from the present size, so it is right before the bar has
    // been shown or laid out.
    return orientation == Qt::Horizontal ? bar->sizeHint().height() : bar->sizeHint().width();
}

void PlaceSkinScrollBar(CDialog& dialog, int32_t barId, QAbstractScrollArea* view, Qt::Orientation orientation,
                        std::optional<int32_t> gap) {
    QWidget* place = dialog.GetDlgItem(barId);
    if (view == nullptr || place == nullptr) {
        return;
    }
    // Both rectangles are read before the control is deleted. Comparing them requires that the
    // view and the control share a parent, since geometry() is relative to it.
    const QRect cells = view->geometry();
    const QRect barPlace = place->geometry();
    // Drawing the scroll bar strip was the template's control's job; the view's bar does it now.
    delete place;
    if (orientation == Qt::Horizontal) {
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: cells with top
        // 10 and height 100 end at 109, and a bar at 114 leaves a gap of 4. An overlap gives a
        // negative number, which UseSkinScrollBar turns into 0.
        UseSkinScrollBar(*view->horizontalScrollBar(), gap.value_or(barPlace.top() - cells.bottom() - 1),
                         barPlace.height());
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Must follow UseSkinScrollBar, because the extent depends on the gap and thickness set
        // there. Cells 200 high with gap 4 and thickness 18 make the view 222 high.
        view->resize(cells.width(), cells.height() + SkinScrollBarExtent(*view, orientation));
    } else {
        // The same across the other axis; right() is likewise the last column inside.
        UseSkinScrollBar(*view->verticalScrollBar(), gap.value_or(barPlace.left() - cells.right() - 1),
                         barPlace.width());
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->resize(cells.width() + SkinScrollBarExtent(*view, orientation), cells.height());
    }
}

}  // namespace tarveny
