// At a screen scale of 2 the lists read their pictures at twice the pixels and draw them
// one picture pixel to one screen pixel, and their texts at the screen's pixels: nothing is
// drawn at scale 1 and enlarged.
#include <gtest/gtest.h>

#include <QPainter>

#include "tests/support/test_environment.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/photo_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// A photo of one-pixel stripes, black and white, of that size (PNG: no compression blur).
std::string WriteStripedPhoto(const std::filesystem::path& path, int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            photo.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    EXPECT_TRUE(photo.save(QString::fromStdString(path.string()), "PNG"));
    return path.string();
}

// How many neighbouring columns of the row differ by more than half the range.
int SharpEdges(const QImage& image, QRect area, int y) {
    int edges = 0;
    for (int x = area.left(); x < area.right(); ++x) {
        edges += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y))) > 128 ? 1 : 0;
    }
    return edges;
}

class ListSharpnessTest : public test::EnvironmentTest {};

TEST_F(ListSharpnessTest, AtScaleTwoAPhotoIsReadAtTwiceThePixels) {
    const std::string photo = WriteStripedPhoto(environment_.Root() / "stripes.png", 1000, 840);
    for (double ratio : {1.0, 2.0}) {
        CPhotoThumbItem item(photo, 125, 105);
        ASSERT_TRUE(item.Load(ratio));
        EXPECT_EQ(item.GetImage().devicePixelRatio(), ratio);
        EXPECT_EQ(item.GetImage().width(), static_cast<int>(125 * ratio)) << ratio;
    }
}

TEST_F(ListSharpnessTest, AtScaleTwoTheThumbnailIsDrawnPixelForPixel) {
    // A photo as large as the browse list draws it at scale 2: 84 × 63 logical pixels.
    const std::string photo = WriteStripedPhoto(environment_.Root() / "fine.png", 168, 126);
    CAppDialog page(kDialogBuiltInCode, nullptr);
    CPhotoBrowseList list(&page, 3, &page);
    list.setGeometry(0, 0, 300, 200);
    {
        ThumbListUpdate update(list);
        list.AddPhoto(photo);
    }
    list.GetItem(0)->Load(2.0);
    QImage screen(600, 400, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::gray);
    {
        QPainter painter(&screen);
        list.PaintRow(painter, 0);
    }
    // The thumbnail sits in (8, 7)-(92, 70) of the cell at (15, 15): 168 device pixels wide.
    const QRect thumbnail(2 * (15 + 12), 2 * (15 + 10), 2 * 76, 1);
    const int edges = SharpEdges(screen, thumbnail, thumbnail.top());
    EXPECT_GT(edges, thumbnail.width() * 9 / 10) << "every device pixel column holds a stripe of its own";

    // The same picture read at scale 1 and enlarged holds at most every second edge.
    list.GetItem(0)->Unload();
    list.GetItem(0)->Load(1.0);
    screen.fill(Qt::gray);
    {
        QPainter painter(&screen);
        list.PaintRow(painter, 0);
    }
    EXPECT_LT(SharpEdges(screen, thumbnail, thumbnail.top()), thumbnail.width() / 2);
}

TEST_F(ListSharpnessTest, CaptionsAreDrawnAtTheScreensPixels) {
    const std::string photo = WriteStripedPhoto(environment_.Root() / "a rather long caption.png", 40, 30);
    CAppDialog page(kDialogBuiltInCode, nullptr);
    CPhotoBrowseList list(&page, 3, &page);
    list.setGeometry(0, 0, 300, 200);
    {
        ThumbListUpdate update(list);
        list.AddPhoto(photo);
    }
    QImage screen(600, 400, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        list.PaintRow(painter, 0);
    }
    // The caption line (7, 75)-(90, 88) of the cell at (15, 15). A text drawn at scale 1 and
    // enlarged would repeat every pixel twice: columns 2k and 2k + 1 alike everywhere.
    const QRect caption(2 * (15 + 7), 2 * (15 + 75), 2 * 80, 2 * 13);
    int inked = 0;
    int differingPairs = 0;
    for (int x = caption.left(); x + 1 <= caption.right(); x += 2) {
        bool differs = false;
        bool ink = false;
        for (int y = caption.top(); y <= caption.bottom(); ++y) {
            differs = differs || screen.pixel(x, y) != screen.pixel(x + 1, y);
            ink = ink || qGray(screen.pixel(x, y)) < 128;
        }
        differingPairs += differs ? 1 : 0;
        inked += ink ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << "the caption is drawn";
    EXPECT_GT(differingPairs, inked / 2) << "its glyphs have detail at every screen pixel";
}

}  // namespace
}  // namespace tarveny
