// The application's gallery entries open without a Qt warning, and their screenshots go to
// build/screenshots/ui like the dialog framework's.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/picture/picture.h"
#include "output/print/print_layout_preview_wnd.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/ui_screenshots.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/find_descendant.h"

namespace tarveny {
namespace {

// The names must match the gallery's own, since the tests look each entry up by them. An entry
// missing from this list is neither opened nor photographed here.
const std::vector<std::string> kEntries = {
    "main-window", "main-window-player", "about",          "about-window-menu", "welcome",
    "settings",    "new-show",           "player-page",    "show-type-page",
    "collect-photos-page", "collect-photos-sample", "photo-effects-sample", "choose-template-page",
    "create-show-page", "select-photos", "preview-template", "music-menu", "compression-settings",
    "show-branding", "print-page-sample", "wallpaper-page-sample",
    "customize-appearance-sample", "customize-transition-sample", "customize-intro-sample",
    "customize-credits-sample", "customize-menus"};

TEST(AppGalleryTest, EveryApplicationEntryOpensAndClosesWithoutAQtWarning) {
    test::QtWarningCollector warnings;
    for (const std::string& name : kEntries) {
        // One collector serves the whole loop, so the label set before each entry is built ties a
        // warning to the entry that raised it.
        warnings.SetLabel(name);
        const GalleryEntry* entry = FindGalleryEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        std::unique_ptr<QWidget> window = entry->build();
        window->show();
        // Events run once while the window is shown and again after it closes, so that warnings
        // raised by queued work are collected too.
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(warnings.Collected().empty()) << warnings.First();
}

// The output pages' samples show the sample show's photo in their previews, as the pages
// do once their activation's work is done.
TEST(AppGalleryTest, TheOutputSamplesPreviewAPhoto) {
    for (const std::string name : {"print-page-sample", "wallpaper-page-sample"}) {
        std::unique_ptr<QWidget> window = FindGalleryEntry(name)->build();
        const auto* preview = FindDescendant<CPrintLayoutPreviewWnd>(*window);
        // The window is neither shown nor given events in this test, so the preview must have its
        // picture as soon as build() returns.
        ASSERT_NE(preview, nullptr) << name;
        EXPECT_TRUE(preview->GetPicture().HasPixels()) << name;
    }
}

TEST(AppGalleryTest, EveryApplicationEntryHasAScreenshot) {
    for (const std::string& name : kEntries) {
        std::unique_ptr<QWidget> window = FindGalleryEntry(name)->build();
        const QImage picture = test::ShowAndGrab(*window, name);
        // The screenshot is measured in device pixels and the window in logical ones: at a scale
        // of 2, an 800 x 600 window must give 1600 x 1200. The window's size is read after the
        // grab, because showing it may still change its layout.
        EXPECT_EQ(picture.size(), window->size() * test::ScreenScale()) << name;
    }
}

}  // namespace
}  // namespace tarveny
