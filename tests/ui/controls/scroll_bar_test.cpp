// The skinned scroll bar is a view's own QScrollBar painted by SkinScrollStyle: where a
// dialog's template placed a bar beside a view, the view's bar stands there, moves the view
// with every mouse gesture, and is drawn pixel for pixel from the skin's strip.
#include "ui/controls/skin_scroll_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "core/picture/picture.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/scroll_bar_geometry.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

TEST(ScrollBarGeometryTest, ThumbAndArrowsAlongTheBar) {
    // Vertical, 218 high: a track of 183, a page of a quarter.
    const ScrollBarLayout layout = LayoutScrollBar({0, 0, 18, 218}, false, 400, 100, 200);
    // The arrows take 18 pixels each, but the track is the bar's length less 35 and starts at 19,
    // so 218 gives 183. The second arrow's rectangle ends at 219, one past the bar.
    EXPECT_EQ(layout.firstArrow, (PixelRect{0, 0, 18, 18}));
    EXPECT_EQ(layout.secondArrow, (PixelRect{0, 200, 18, 219}));
    EXPECT_EQ(layout.track, (PixelRect{0, 19, 18, 19 + 183}));
    // The range of 400 counts the page in. Start and length scale with the track and are cut: 200
    // * 183 / 400 = 91.5 gives 91, and 100 * 183 / 400 = 45.75 gives 45.
    EXPECT_EQ(layout.thumb, (PixelRect{0, 19 + 91, 18, 19 + 91 + 45}));
    EXPECT_EQ(layout.paintedThumb, layout.thumb);
    const ScrollBarLayout horizontal = LayoutScrollBar({0, 0, 300, 18}, true, 1000, 10, 0);
    EXPECT_EQ(horizontal.secondArrow, (PixelRect{282, 0, 300, 18}));
    // The track is 300 - 35 = 265, so a page of 10 in 1000 would get a thumb of only 2 pixels.
    EXPECT_EQ(horizontal.thumb.Width(), 26) << "a thumb of 25 or less grows to 26";
}

TEST(ScrollBarGeometryTest, AGrownThumbStaysWithinTheTrack) {
    const ScrollBarLayout end = LayoutScrollBar({0, 0, 18, 218}, false, 10000, 100, 9900);
    // Scaling the position over the whole track would start the thumb at 181, and its 26 pixels
    // would end at 207, past the track's 183. The position must be scaled over the free way of 183
    // - 26 = 157 instead.
    EXPECT_EQ(end.thumb.bottom, end.track.bottom) << "at the far end the thumb ends with the track";
    const ScrollBarLayout middle = LayoutScrollBar({0, 0, 18, 218}, false, 10000, 100, 4950);
    // 4950 is half of the last position 9900, so the thumb stands at half the free way: 157 / 2,
    // cut to 78.
    EXPECT_EQ(middle.thumb.top - middle.track.top, (middle.track.Height() - 26) / 2);
}

TEST(ScrollBarGeometryTest, AFullPageOrNoRangeFillsTheTrack) {
    const ScrollBarLayout full = LayoutScrollBar({0, 0, 18, 218}, false, 100, 100, 0);
    // The painted thumb is 184 long, one more than the track of 183.
    EXPECT_EQ(full.paintedThumb, (PixelRect{0, 19, 18, 19 + 184}));
    // A range of 0 must be caught before anything is divided by it; it looks like a full page.
    const ScrollBarLayout empty = LayoutScrollBar({0, 0, 18, 218}, false, 0, 100, 0);
    EXPECT_EQ(empty.paintedThumb, full.paintedThumb);
}

constexpr int32_t kPlacedBarId = 77;
constexpr int kListLeft = 10;
constexpr int kListWidth = 200;
constexpr int kBarGap = 4;

// A page with a list of sixty rows, scrolled by the pixel, and, 4 pixels right of it, the
// template's place of a skinned bar, which the list's own bar takes.
class PlacedScrollBarTest : public ::testing::Test {
protected:
    PlacedScrollBarTest() {
        page_.resize(400, 300);
        list_ = new QListWidget(&page_);
        // Without a frame the viewport is as wide as the list, so the tests can compare its width
        // with kListWidth.
        list_->setFrameShape(QFrame::NoFrame);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With pixel scrolling the bar's values are pixels of content and not row numbers, which
        // the half-way check of the drag relies on.
        list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list_->setGeometry(kListLeft, 10, kListWidth, 200);
        for (int row = 0; row < 60; ++row) {
            list_->addItem(QStringLiteral("Row %1").arg(row));
        }
        auto* place = new QWidget;
        place->setGeometry(kListLeft + kListWidth + kBarGap, 10, kScrollBarThickness, 200);
        page_.AddControl(kPlacedBarId, place, "Static");
        // This needs the list's geometry and the placed control to be set already, since it widens
        // the one over the other. The control is gone from the page afterwards, so the pointer
        // above must not be used again.
        PlaceSkinScrollBar(page_, kPlacedBarId, list_, Qt::Vertical);
        page_.show();
        // Lets the pending layout and show events run, so that the bar has its range and place
        // before a test looks at it.
        QApplication::processEvents();
    }

    QScrollBar& Bar() { return *list_->verticalScrollBar(); }
    // A point of the bar, in the bar's coordinates, `along` pixels down its skinned part.
    QPoint OnBar(int along) const { return {kBarGap + kScrollBarThickness / 2, along}; }

    CAppDialog page_{kDialogBuiltInCode, nullptr};
    // Owned by page_, its parent.
    QListWidget* list_ = nullptr;
};

TEST_F(PlacedScrollBarTest, TheViewsOwnBarStandsInTheTemplatesPlace) {
    EXPECT_EQ(page_.GetDlgItem(kPlacedBarId), nullptr) << "the template's control went";
    EXPECT_EQ(list_->geometry(), QRect(kListLeft, 10, kListWidth + kBarGap + kScrollBarThickness, 200));
    EXPECT_EQ(list_->viewport()->width(), kListWidth) << "the rows keep their place";
    ASSERT_TRUE(Bar().isVisible());
    const QPoint barLeft = Bar().mapTo(&page_, QPoint(kBarGap, 0));
    // The bar's widget begins where the rows end, at 210, and includes the gap; its skinned part
    // therefore starts at 10 + 200 + 4 = 214.
    EXPECT_EQ(barLeft, QPoint(kListLeft + kListWidth + kBarGap, 10));
    EXPECT_EQ(Bar().width(), kBarGap + kScrollBarThickness);
    EXPECT_GT(Bar().maximum(), 0);
}

TEST_F(PlacedScrollBarTest, EveryGestureOnTheBarScrollsTheView) {
    struct GestureCase {
        const char* what;
        std::function<void(QScrollBar&)> gesture;
        std::function<bool(const QScrollBar&)> expected;
    };
    // The bar is 200 long, so its track is 165 and runs from 19 to 184. That puts 195 on the lower
    // arrow and 170 on the track near its end.
    const int track = 200 - 35;
    const GestureCase cases[] = {
        {"a click on the lower arrow steps one line",
         [this](QScrollBar& bar) { QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, OnBar(195)); },
         [](const QScrollBar& bar) { return bar.value() == bar.singleStep(); }},
        {"a click on the track under the thumb goes a page on",
         [this](QScrollBar& bar) { QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, OnBar(170)); },
         [](const QScrollBar& bar) { return bar.value() == bar.pageStep(); }},
        {"dragging the thumb half the track goes half way",
         [this, track](QScrollBar& bar) {
             // At value 0 the thumb starts at 19 and is at least 26 long, so 25 grabs it.
             QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, OnBar(25));
             // A move event changes no button, hence NoButton, but has to name the left one as
             // held to count as a drag.
             QMouseEvent move(QEvent::MouseMove, OnBar(25 + track / 2), bar.mapToGlobal(OnBar(25 + track / 2)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&bar, &move);
             QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, OnBar(25 + track / 2));
         },
         [](const QScrollBar& bar) {
             // The track stands for the whole content, which is the maximum plus one page. Moving
             // by half the track should reach half of that; 2 percent is allowed for rounding to
             // pixels.
             const int whole = bar.maximum() + bar.pageStep();
             return std::abs(bar.value() - whole / 2) <= whole / 50;
         }},
        {"the wheel turned over the bar scrolls down",
         [this](QScrollBar& bar) {
             // -120 is one notch towards the user. How many lines a notch scrolls is a setting, so
             // the check only asks for a value above 0.
             QWheelEvent notch(OnBar(100), bar.mapToGlobal(OnBar(100)), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&bar, &notch);
         },
         [](const QScrollBar& bar) { return bar.value() > 0; }},
    };
    for (const GestureCase& gesture : cases) {
        SCOPED_TRACE(gesture.what);
        // Each gesture starts from the top, so no case depends on the one before it.
        Bar().setValue(0);
        ASSERT_EQ(list_->indexAt(QPoint(5, 2)).row(), 0);
        gesture.gesture(Bar());
        EXPECT_TRUE(gesture.expected(Bar())) << "value " << Bar().value();
        EXPECT_GT(list_->indexAt(QPoint(5, 2)).row(), 0) << "the rows moved with the bar";
    }
}

// The bar's upper arrow as drawn, device pixel for device pixel, against the skin strip's.
TEST_F(PlacedScrollBarTest, TheBarIsDrawnFromTheSkinAtScaleOneAndTwo) {
    namespace strip = art::scroll_bar;
    Picture skin;
    ASSERT_TRUE(skin.LoadBitmapResource(293));
    const std::vector<uint8_t> rgb = skin.GetUnpackedPixels();
    const auto skinPixel = [&](int x, int y) {
        // The unpacked pixels are 3 bytes each in red, green, blue order, with no padding between
        // rows.
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(skin.GetWidth()) + static_cast<size_t>(x)) * 3;
        return qRgb(rgb[at], rgb[at + 1], rgb[at + 2]);
    };
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // The image has scale times the bar's pixels in each direction, and the ratio set below
        // keeps its logical size equal to the bar's.
        QImage drawn(Bar().size() * scale, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(scale);
        drawn.fill(Qt::magenta);
        // Passing only DrawChildren leaves out the window background, which would otherwise cover
        // the magenta in the gap.
        Bar().render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        int differing = 0;
        for (int y = 0; y < kScrollBarThickness * scale; ++y) {
            for (int x = 0; x < kScrollBarThickness * scale; ++x) {
                // x and y count device pixels, so at scale 2 each skin pixel must fill a 2 × 2
                // block: device pixel (5, 3) of the arrow shows skin pixel (2, 1) of it.
                const QRgb expected = skinPixel(strip::kColumnLefts[0] + x / scale, strip::kFirstArrowTop + y / scale);
                differing += drawn.pixel(kBarGap * scale + x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "every device pixel is the skin's, none blended";
        EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 0, 255)) << "nothing is drawn in the gap";
    }
}

}  // namespace
}  // namespace tarveny
