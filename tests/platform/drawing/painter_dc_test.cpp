/*
 * Checks the context that draws through a QPainter owned by someone else. It adds its viewport
 * origin to the transform the painter already has and gives the painter back in its former state
 * when it ends. Images serve as readable surfaces, a pixmap as one that can only be drawn on, and
 * an inactive or null painter as no surface at all.
 */
#include "platform/drawing/painter_dc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cstdint>

#include "platform/drawing/cmem_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using namespace test;
using namespace test::colors;

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // QImage leaves the pixels of a new image uninitialised, so they must be filled before
    // anything is compared.
    image.fill(Qt::white);
    return image;
}

TEST(PainterDCTest, DrawsThroughThePainterOnItsOwnTransform) {
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    painter.translate(10, 10);
    {
        PainterDC dc(&painter);
        ASSERT_TRUE(dc.HasSurface());
        // Added to the painter's own shift: logical (0, 0) lands on (10 - 3, 10 + 2) = (7, 12),
        // and the fill covers columns 7 and 8 of that row.
        dc.SetViewportOrigin({-3, 2});
        dc.FillSolidRect({0, 0, 2, 1}, kRed);
        EXPECT_EQ(dc.GetPixel(0, 0), kRed);
    }
    painter.end();
    EXPECT_EQ(image.pixel(7, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(8, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(9, 12), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(7, 13), qRgb(255, 255, 255));
}

TEST(PainterDCTest, RestoresThePainterStateWhenItEnds) {
    QImage image = WhiteImage(8, 8);
    QPainter painter(&image);
    painter.translate(1, 2);
    const QTransform before = painter.transform();
    {
        PainterDC dc(&painter);
        dc.SetViewportOrigin({4, 4});
        dc.SetStretchMode(StretchMode::Halftone);
        // The stretch mode is set as a render hint on the shared painter itself, so it would
        // affect the owner's later drawing if it were not undone.
        EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    EXPECT_EQ(painter.transform(), before);
    EXPECT_FALSE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
}

TEST(PainterDCTest, AMemoryContextCopiesBackOntoThePainter) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    {
        PainterDC window(&painter);
        // Declared after the window context and so destroyed before it, while the painter can
        // still take the copy.
        CMemDC memory(&window, {2, 3, 6, 5}, CopyBack::OnDestroy);
        const std::array<uint32_t, 2> pair = {kRed, kGreen};
        // Two pixels in one row fill a 4 × 2 rectangle: red takes columns 2 and 3, green columns 4
        // and 5, both in rows 3 and 4.
        memory.StretchRgbRows(memory.GetRect(), RgbRowsOf(pair), 2, 1);
    }
    painter.end();
    EXPECT_EQ(image.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 3), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 4), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(6, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 5), qRgb(255, 255, 255));
}

TEST(PainterDCTest, APixmapSurfaceCannotBeRead) {
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    PainterDC screen(&painter);
    CMemDC memory(nullptr, {0, 0, 4, 4}, CopyBack::Never);
    ASSERT_TRUE(screen.HasSurface());
    EXPECT_EQ(screen.GetPixel(0, 0), kInvalidColor);
    // Copying from the pixmap needs its pixels, so the call fails and leaves the memory bitmap
    // black.
    EXPECT_FALSE(memory.BitBlt({0, 0, 4, 4}, screen, {0, 0}));
    EXPECT_TRUE(IsFilledWith(memory, {0, 0, 4, 4}, kBlack));
    // Drawing onto it still works.
    EXPECT_TRUE(memory.StretchTo(screen, {0, 0, 4, 4}));
}

TEST(PainterDCTest, WithoutAnActivePainterThereIsNoSurface) {
    QPainter inactive;
    PainterDC fromInactive(&inactive);
    PainterDC fromNull(nullptr);
    for (PainterDC* dc : {&fromInactive, &fromNull}) {
        EXPECT_FALSE(dc->HasSurface());
        // Has no result to check; drawing without a surface only has to return normally.
        dc->FillSolidRect({0, 0, 4, 4}, kWhite);
        EXPECT_FALSE(
            dc->StretchRgbRows({0, 0, 1, 1}, RgbRowsOf(std::array<uint32_t, 1>{kRed}), 1, 1));
        EXPECT_EQ(dc->GetPixel(0, 0), kInvalidColor);
    }
}

}  // namespace
}  // namespace tarveny
