/*
 * Checks the view in which a photo's crop, zoom and position are edited with the mouse. The
 * geometry tests call the pure functions for hit testing and drag steps with fixed numbers. The
 * fixture tests send real mouse events to a view that edits a PhotoSlot, then read the result from
 * the slot, from the owner's call counters or from the painted pixels. Several views may show the
 * same slot, so one test checks that an image change reaches each of two views.
 */
#include "ui/views/photo_view.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cdialog.h"
#include "ui/services/photo_image_changes.h"

namespace tarveny {
namespace {

TEST(PhotoViewGeometryTest, CornersReachLessThanTenPixelsAndBeatTheInside) {
    const PhotoRect frame{100, 100, 200, 200};
    struct Case {
        PixelPoint point;
        bool positionMode;
        PhotoViewPart part;
    };
    // Each corner is grabbed around a point 3 pixels outside the frame, (97, 97) for the top left.
    // (97, 106) is 9 away and hits, (97, 107) is 10 away and misses. (100, 100) is about 4.2 away
    // and also inside the frame, yet the corner wins. The inside counts only in position mode, and
    // the edge at x = 200 still belongs to it.
    const Case cases[] = {
        {{97, 107}, false, PhotoViewPart::None},  // exactly 10 from (97, 97)
        {{97, 106}, false, PhotoViewPart::TopLeft},
        {{100, 100}, true, PhotoViewPart::TopLeft},
        {{203, 203}, true, PhotoViewPart::BottomRight},
        {{203, 97}, false, PhotoViewPart::TopRight},
        {{97, 203}, false, PhotoViewPart::BottomLeft},
        {{150, 150}, true, PhotoViewPart::Inside},
        {{200, 150}, true, PhotoViewPart::Inside},
        {{150, 150}, false, PhotoViewPart::None},
        {{250, 150}, true, PhotoViewPart::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestPhotoFrame(frame, c.positionMode, c.point), c.part) << c.point.x << "," << c.point.y;
    }
}

TEST(PhotoViewGeometryTest, CornerStepsOfCropAndZoom) {
    // The fields are in the order left, right, top, bottom. A corner moves only its own two edges:
    // the top left takes left from 0.1 to 0.2 and top from 0.2 to 0.3. Dragging the inside leaves
    // the crop as it is.
    const PhotoCrop start{0.1f, 0.9f, 0.2f, 0.8f};
    EXPECT_EQ(CropDragStep(PhotoViewPart::TopLeft, start, 0.1f, 0.1f), (PhotoCrop{0.2f, 0.9f, 0.3f, 0.8f}));
    EXPECT_EQ(CropDragStep(PhotoViewPart::BottomRight, start, -0.1f, 0.1f), (PhotoCrop{0.1f, 0.8f, 0.2f, 0.9f}));
    EXPECT_EQ(CropDragStep(PhotoViewPart::Inside, start, 0.1f, 0.1f), start);
    // A photo rectangle 200 wide around x = 100; the corner ends 50 from its centre.
    const PhotoRect photo{0, 0, 200, 100};
    // The right edge goes from 140 to 150, 50 to the right of the centre at 100. In the next check
    // the left edge goes from 40 to 50, 50 to the left of it. A photo rectangle whose left and
    // right are both 50 has no width to measure against, so there is no value.
    EXPECT_EQ(CornerZoomStep(PhotoViewPart::TopRight, {20, 20, 140, 80}, photo, 10), 50.0f);
    EXPECT_EQ(CornerZoomStep(PhotoViewPart::BottomLeft, {40, 20, 140, 80}, photo, 10), 50.0f);
    EXPECT_EQ(CornerZoomStep(PhotoViewPart::TopRight, {20, 20, 140, 80}, PhotoRect{50, 0, 50, 0}, 10), std::nullopt);
}

// Stands in for the page that owns the view and counts what the view reports: updates of the
// controls and ends of drags.
class ViewOwner final : public CAppDialog {
public:
    ViewOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void UpdateControls() override { ++updates; }
    void OnViewDragEnd(QWidget*, uint32_t, int32_t, int32_t) override { ++dragEnds; }
    int updates = 0;
    int dragEnds = 0;
};

// A slot with a 600 × 450 photo in a 360 × 255 view: a 300 × 225 panel, zoom 0.5.
class PhotoViewTest : public test::TempFolderTest {
protected:
    PhotoViewTest() : slot_(nullptr) {
        slot_.SetSlotSize(200, 150);
        const std::string photo = temp_.File("photo.jpg");
        test::WriteTestFile(photo, test::MakeTestJpeg(600, 450));
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded and the test goes on.
        EXPECT_TRUE(slot_.LoadPhotoFileNow(photo));
    }
    // The view works on slot_ through a pointer. A test keeps the view in a local variable, so it
    // is gone before the fixture's slot and owner are.
    std::unique_ptr<CPhotoView> MakeView(int32_t mode) {
        auto view = std::make_unique<CPhotoView>(&owner_, mode, true, &owner_);
        view->setGeometry(0, 0, 360, 255);
        view->SetPhoto(&slot_);
        return view;
    }
    // Cuts the fraction off, so a spot can lie up to a pixel from the exact position; the grab
    // radius of a corner absorbs that.
    static QPoint Spot(float x, float y) { return {static_cast<int>(x), static_cast<int>(y)}; }

    ViewOwner owner_;
    PhotoSlot slot_;
};

TEST_F(PhotoViewTest, ACropCornerClampsWhileDraggedAndIsNormalizedOnRelease) {
    auto view = MakeView(CPhotoView::kCropMode);
    EXPECT_FLOAT_EQ(view->GetZoom(), 0.5f);
    const PhotoRect frame = view->GetFrameRect();
    // The middle of the top left handle, 3 pixels outside the frame as in the hit test.
    const QPoint topLeft = Spot(frame.left - 3, frame.top - 3);
    test::SendMouse(*view, QEvent::MouseButtonPress, topLeft, Qt::LeftButton);
    EXPECT_EQ(view->GetGrabbedPart(), PhotoViewPart::TopLeft);
    test::SendMouse(*view, QEvent::MouseMove, topLeft - QPoint(100, 100), Qt::LeftButton);
    EXPECT_EQ(slot_.GetCrop().left, 0.0f) << "held at the photo's edge";
    // 400 by 300 is more than the whole 300 × 225 panel, so the corner passes the opposite one.
    // During the drag left may exceed right; only the release puts the edges back in order, so
    // code that reads the crop in between must cope with both.
    test::SendMouse(*view, QEvent::MouseMove, topLeft + QPoint(400, 300), Qt::LeftButton);
    EXPECT_GT(slot_.GetCrop().left, slot_.GetCrop().right) << "past the other corner while dragging";
    test::SendMouse(*view, QEvent::MouseButtonRelease, topLeft + QPoint(400, 300), Qt::NoButton);
    EXPECT_LE(slot_.GetCrop().left, slot_.GetCrop().right);
    EXPECT_LE(slot_.GetCrop().top, slot_.GetCrop().bottom);
    EXPECT_EQ(owner_.dragEnds, 1);
    EXPECT_GT(owner_.updates, 0);
}

TEST_F(PhotoViewTest, APressAwayFromTheCornersDragsNothing) {
    auto view = MakeView(CPhotoView::kCropMode);
    const PhotoCrop before = slot_.GetCrop();
    // This point is well inside the frame, but crop mode has no inside to grab. No drag starts,
    // and so the owner hears neither of an update nor of a drag end.
    test::SendMouse(*view, QEvent::MouseButtonPress, QPoint(180, 120), Qt::LeftButton);
    test::SendMouse(*view, QEvent::MouseMove, QPoint(190, 130), Qt::LeftButton);
    test::SendMouse(*view, QEvent::MouseButtonRelease, QPoint(190, 130), Qt::NoButton);
    EXPECT_EQ(slot_.GetCrop(), before);
    EXPECT_EQ(owner_.updates, 0);
    EXPECT_EQ(owner_.dragEnds, 0);
}

TEST_F(PhotoViewTest, PositionModeMovesThePhotoWithTheMouse) {
    auto view = MakeView(CPhotoView::kPositionMode);
    const PhotoRect frame = view->GetFrameRect();
    const QPoint centre = Spot((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    const int32_t startX = slot_.GetOffsetX();
    test::SendMouse(*view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    EXPECT_EQ(view->GetGrabbedPart(), PhotoViewPart::Inside);
    test::SendMouse(*view, QEvent::MouseMove, centre + QPoint(30, 0), Qt::LeftButton);
    // At zoom 0.5 a move of 30 view pixels comes to 30 / 0.5 = 60 in the slot's offset.
    EXPECT_EQ(slot_.GetOffsetX(), startX + 60);
}

TEST_F(PhotoViewTest, ADragOnAPanelOfNoSizeLeavesTheSlot) {
    auto view = MakeView(CPhotoView::kPositionMode);
    // Too small to leave any room for the panel, so a scale worked out from its size would divide
    // by zero. The drag is tried both by a direct call and through mouse events.
    view->resize(40, 20);
    const float zoomBefore = slot_.GetZoomX();
    const PhotoCrop cropBefore = slot_.GetCrop();
    view->Drag(100, 100, true);
    test::SendMouse(*view, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    test::SendMouse(*view, QEvent::MouseMove, QPoint(30, 15), Qt::LeftButton);
    test::SendMouse(*view, QEvent::MouseButtonRelease, QPoint(30, 15), Qt::NoButton);
    EXPECT_EQ(slot_.GetZoomX(), zoomBefore);
    EXPECT_EQ(slot_.GetCrop(), cropBefore);
    // zoomBefore was read after the resize, so an infinite zoom would pass the comparison above;
    // this check catches it.
    EXPECT_TRUE(std::isfinite(slot_.GetZoomX()));
}

TEST_F(PhotoViewTest, TheCaptionReadsNameAndTruncatedPercent) {
    auto view = MakeView(CPhotoView::kCropMode);
    view->SetCaption(0.756f, "Holiday");
    // 75.6 percent is cut to 75, not rounded to 76.
    EXPECT_EQ(view->CaptionText(), "Holiday (75%)");
    const QImage image = view->grab().toImage();
    EXPECT_EQ(test::ColorAt(image, QPoint(40, 20)), 0xFBF8F3u) << "no photo behind the caption";
}

TEST_F(PhotoViewTest, AfterAnEffectRepaintsOneViewTheOtherShowsTheNewPixelsToo) {
    // Both views paint once before the change, so each has already drawn the old photo and must
    // notice that it is out of date.
    auto first = MakeView(CPhotoView::kCropMode);
    auto second = MakeView(CPhotoView::kCropMode);
    (void)first->grab();
    (void)second->grab();
    Picture blue;
    blue.CreateBlank(600, 450);
    std::vector<uint8_t> pixels(600 * 450 * 3);
    // Sets the third byte of each three-byte pixel and leaves the other two at 0. The check below
    // finds that byte in bits 16 to 23 of the colour.
    for (size_t i = 2; i < pixels.size(); i += 3) {
        pixels[i] = 255;
    }
    blue.SetPixels(std::move(pixels), 600, 450);
    slot_.SetEditedPhoto(blue);
    // Raises the change count after the slot has its new pixels. The first view's repaint must not
    // use the change up: a flag cleared by the first grab would leave the second view with the old
    // photo.
    SetPhotoImageChanged();
    const QPoint middle(180, 127);
    const uint32_t firstColor = test::ColorAt(first->grab().toImage(), middle);
    const uint32_t secondColor = test::ColorAt(second->grab().toImage(), middle);
    EXPECT_GT((firstColor >> 16) & 0xFF, 200u);
    EXPECT_EQ(secondColor, firstColor);
}

TEST_F(PhotoViewTest, EditableViewsShowHandles) {
    auto view = MakeView(CPhotoView::kCropMode);
    const PhotoRect frame = view->GetFrameRect();
    const QImage image = view->grab().toImage();
    // The middle of the bottom right handle: white there, with its black outline 5 pixels to the
    // left. Once the view is not editable, that outline pixel must no longer be black.
    const QPoint handle = Spot(frame.right + 3, frame.bottom + 3);
    EXPECT_EQ(test::ColorAt(image, handle), 0xFFFFFFu) << "white handle";
    EXPECT_EQ(test::ColorAt(image, handle + QPoint(-5, 0)), 0u) << "black frame";
    view->SetEditable(false);
    EXPECT_NE(test::ColorAt(view->grab().toImage(), handle + QPoint(-5, 0)), 0u);
}

}  // namespace
}  // namespace tarveny
