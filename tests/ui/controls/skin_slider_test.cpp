/*
 * Checks how a skinned slider turns pointer places into positions and when it tells its owner. Two
 * plain functions convert between pixels and positions. The mouse cases drag a real slider 125
 * pixels wide, whose owner logs each report, and compare the log.
 */
#include "ui/controls/skin_slider.h"

#include <QTest>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

class SliderOwner final : public CAppDialog {
public:
    SliderOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    std::vector<std::pair<int32_t, int32_t>> reports;
    // The last argument is 1 for the report on release and 0 for one during the drag.
    void OnSliderChanged(int32_t position, CSkinSlider*, int32_t final) override {
        reports.emplace_back(position, final);
    }
};

TEST(SkinSliderTest, ThePointerMapsOntoTheRangeOfA125PixelTrack) {
    // The thumb's centre runs from 15 to 115 pixels into the track, so 10 positions are 10 pixels
    // apart and 65 gives 5. Pointers outside are clamped.
    EXPECT_EQ(SliderPositionAt(10, 135, 10 + 15, 10), 0);
    EXPECT_EQ(SliderPositionAt(10, 135, 10 + 115, 10), 10);
    EXPECT_EQ(SliderPositionAt(10, 135, 10 + 65, 10), 5);
    EXPECT_EQ(SliderPositionAt(10, 135, -40, 10), 0);
    EXPECT_EQ(SliderPositionAt(10, 135, 400, 10), 10);
    EXPECT_EQ(SliderThumbLeft(10, 135, 0, 10), 10 + 15 - 9);
    EXPECT_EQ(SliderThumbLeft(10, 135, 10, 10), 10 + 115 - 9);
}

TEST(SkinSliderTest, NoRoomToMoveNeverDivides) {
    EXPECT_EQ(SliderPositionAt(0, 125, 80, 0), 0);
    EXPECT_EQ(SliderThumbLeft(0, 125, 3, 0), 6);
    // The way is the width less 25: zero here and negative at a width of 20. Both must give the
    // start, where the thumb's left is 15 - 9 = 6.
    EXPECT_EQ(SliderPositionAt(0, 25, 20, 10), 0);
    EXPECT_EQ(SliderThumbLeft(0, 20, 5, 10), 6);
}

TEST(SkinSliderTest, WithoutNotifyTheOwnerHearsOnceOnReleaseWithFinalOne) {
    SliderOwner owner;
    // Declared after its parent, so it is destroyed first and the parent does not delete a stack
    // object.
    CSkinSlider slider(&owner, false, &owner);
    slider.setGeometry(0, 0, 125, 20);
    // At position 0 the thumb starts at 6, so 8 takes hold of it.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(8, 7));
    ASSERT_TRUE(slider.IsDragging());
    QTest::mouseMove(&slider, QPoint(60, 7));
    QTest::mouseMove(&slider, QPoint(115, 7));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(115, 7));
    EXPECT_EQ(owner.reports, (std::vector<std::pair<int32_t, int32_t>>{{10, 1}}));
    EXPECT_FALSE(slider.IsDragging());
}

TEST(SkinSliderTest, WithNotifyEveryMoveIsReported) {
    SliderOwner owner;
    CSkinSlider slider(&owner, true, &owner);
    slider.setGeometry(0, 0, 125, 20);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(8, 7));
    QTest::mouseMove(&slider, QPoint(65, 7));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(65, 7));
    // The release is reported even though the position is still 5.
    EXPECT_EQ(owner.reports, (std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {5, 1}}));
}

TEST(SkinSliderTest, AClickOnTheTrackOutsideTheThumbDoesNothing) {
    SliderOwner owner;
    CSkinSlider slider(&owner, true, &owner);
    slider.setGeometry(0, 0, 125, 20);
    // 100 would be position 8 or 9, but the track does not jump to the pointer.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 7));
    EXPECT_TRUE(owner.reports.empty());
    EXPECT_EQ(slider.GetPos(), 0);
}

}  // namespace
}  // namespace tarveny
