// The authoring tools' gallery entries open without a Qt warning, and their screenshots
// show the looks at known points: the creator's skin corner, its white panel with the black
// frame, the tab strip on 0xFFFFFE, the black thumbnails on the panel colour; the clip
// packer's background and skin. The same tests run at screen scale 2 (".Scale2").
#include <gtest/gtest.h>

#include <QApplication>

#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/edit_panel_tab_view.h"
#include "authoring/dialogs/template_creator_dlg.h"
#include "core/picture/picture.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/ui_screenshots.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// Names as FindGalleryEntry knows them; they also label the warnings and name the screenshots. A
// new authoring entry has to be added here to be covered by the two loops below.
const std::vector<std::string> kAuthoringEntries = {
    "template-creator", "template-creator-text", "template-creator-accessories", "clipart-packer",
    "music-packer",     "maker",                 "open-menu-file-dialog"};

// Allowed difference for colours that come from artwork or drawn controls. Probes of the plain
// 0xFFFFFE-style backgrounds pass 0 instead, so that a near miss such as pure white fails.
constexpr int kAuthoringTolerance = 6;

// Reads the expected colour from the bitmap resource itself, so a probe compares the screen with
// the art and not with a copied number. A failed load is reported with the id, and the test goes
// on.
uint32_t ArtPixel(int32_t id, int32_t x, int32_t y) {
    Picture bitmap;
    EXPECT_TRUE(bitmap.LoadBitmapResource(id)) << id;
    return bitmap.GetPixelColor(x, y);
}

// The point of a control's pixel, in the dialog's coordinates.
QPoint InDialog(const QWidget& dialog, int32_t id, QPoint point) {
    // The cast is unchecked, so the gallery entry has to be a CDialog. When the control is missing
    // the failure is recorded and the point comes back unmapped, which lets the remaining probes
    // still run.
    const QWidget* control = static_cast<const CDialog&>(dialog).GetDlgItem(id);
    EXPECT_NE(control, nullptr) << id;
    return control != nullptr ? control->mapTo(&dialog, point) : point;
}

// Makes a new window on each call and hands it to the caller, so tests do not share widget state.
std::unique_ptr<QWidget> Build(const std::string& name) {
    const GalleryEntry* entry = FindGalleryEntry(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry->build();
}

// The collector is created before the windows and outlives them, so warnings from building,
// showing, closing and destroying all reach it. The label ties a warning to the entry that was
// open at the time.
TEST(AuthoringGalleryTest, EveryEntryOpensAndClosesWithoutAQtWarning) {
    test::QtWarningCollector warnings;
    for (const std::string& name : kAuthoringEntries) {
        warnings.SetLabel(name);
        std::unique_ptr<QWidget> window = Build(name);
        window->show();
        // Lets the pending show and paint events run now; a warning raised while painting would
        // otherwise be missed before the close.
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(warnings.Collected().empty()) << warnings.First();
}

TEST(AuthoringGalleryTest, EveryEntryHasAScreenshot) {
    for (const std::string& name : kAuthoringEntries) {
        std::unique_ptr<QWidget> window = Build(name);
        const QImage picture = test::ShowAndGrab(*window, name);
        // Widget sizes are in logical pixels and the picture is in device pixels: at scale 2 a 600
        // × 400 window must give 1200 × 800.
        EXPECT_EQ(picture.size(), window->size() * test::ScreenScale()) << name;
    }
}

// The probes use logical coordinates, either of the dialog itself or mapped from a control by
// InDialog, so resizing or moving a control does not require new numbers for its position.
TEST(AuthoringGalleryTest, TheCreatorShowsItsSkinPanelTabsAndBlackThumbnails) {
    std::unique_ptr<QWidget> creator = Build("template-creator");
    const QImage picture = test::ShowAndGrab(*creator, "template-creator-probed");
    const QWidget& dialog = *creator;
    const QWidget* panel = static_cast<const CDialog&>(dialog).GetDlgItem(CTemplateCreatorDlg::kPanelFrameId);
    ASSERT_NE(panel, nullptr);
    // Rows count from 0, so the last one is height - 1; the bottom line of the frame is probed
    // exactly there.
    const int panelBottom = panel->height() - 1;
    const QWidget* tabs = static_cast<const CDialog&>(dialog).GetDlgItem(CTemplateCreatorDlg::kPanelTabsId);
    ASSERT_NE(tabs, nullptr);
    // Art is sampled at the same point as the control it covers, for example (40, 20) on the tab
    // strip against (40, 20) in bitmap 227. The white probe sits five columns in from the panel's
    // last one, clear of the black frame. The thumbnail is probed twice: black at (60, 50), but
    // the panel colour at (1, 50), so the black picture must not fill the whole control.
    const test::ColorProbe probes[] = {
        {{190, 2}, ArtPixel(CTemplateCreatorDlg::kSkinBitmap, 190, 2), kAuthoringTolerance, "177 corner"},
        {InDialog(dialog, CTemplateCreatorDlg::kPanelFrameId, {0, panelBottom / 2}), 0x000000, kAuthoringTolerance,
         "panel frame left"},
        {InDialog(dialog, CTemplateCreatorDlg::kPanelFrameId, {panel->width() / 2, panelBottom}), 0x000000,
         kAuthoringTolerance, "panel frame bottom"},
        {InDialog(dialog, CTemplateCreatorDlg::kPanelFrameId, {panel->width() - 6, panelBottom / 2}), 0xFFFFFF,
         kAuthoringTolerance, "white panel"},
        {InDialog(dialog, CTemplateCreatorDlg::kPanelTabsId, {tabs->width() - 20, 5}), CEditPanelTabView::kBackground,
         0, "tab view background"},
        {InDialog(dialog, CTemplateCreatorDlg::kPanelTabsId, {40, 20}), ArtPixel(227, 40, 20), kAuthoringTolerance,
         "Photos selected"},
        {InDialog(dialog, CTemplateCreatorDlg::kThumbnailId, {60, 50}), 0x000000, kAuthoringTolerance,
         "black thumbnail"},
        {InDialog(dialog, CTemplateCreatorDlg::kThumbnailId, {1, 50}), 0xFBF8F3, kAuthoringTolerance,
         "thumbnail background"},
    };
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

// With this entry the strip has to match bitmap 226 instead of 227, which proves that the selected
// tab changed and not just the panel under it. The item thumbnail is probed one pixel in from its
// left edge, where the background shows.
TEST(AuthoringGalleryTest, TheAccessoriesPanelShowsItsTabAndItemThumbnail) {
    std::unique_ptr<QWidget> creator = Build("template-creator-accessories");
    const QImage picture = test::ShowAndGrab(*creator, "template-creator-accessories-probed");
    const test::ColorProbe probes[] = {
        {InDialog(*creator, CTemplateCreatorDlg::kPanelTabsId, {200, 20}), ArtPixel(226, 200, 20),
         kAuthoringTolerance, "Accesories selected"},
        {InDialog(*creator, CTemplateCreatorDlg::kItemThumbnailId, {1, 40}), 0xFBF8F3, kAuthoringTolerance,
         "item thumbnail background"},
    };
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

// The corner is compared with the skin bitmap at the same coordinates, while the background near
// the bottom edge, halfway across, must be exactly 0xFFFFFE.
TEST(AuthoringGalleryTest, TheClipPackerHasItsBackgroundAndSkin) {
    std::unique_ptr<QWidget> packer = Build("clipart-packer");
    const QImage picture = test::ShowAndGrab(*packer, "clipart-packer-probed");
    const test::ColorProbe probes[] = {
        {{190, 2}, ArtPixel(CClipartPackerDlg::kSkinBitmap, 190, 2), kAuthoringTolerance, "169 corner"},
        {{packer->width() / 2, packer->height() - 6}, 0xFFFFFE, 0, "background"},
    };
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

}  // namespace
}  // namespace tarveny
