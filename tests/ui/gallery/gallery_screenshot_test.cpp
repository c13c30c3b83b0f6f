// Every gallery entry opens cleanly, and each look is checked on its screenshot at known
// points: skin corners and edges against the skin bitmap, the plain centre, the state
// image a button shows, the caption's dark text, progress bands. The same tests run at
// screen scale 2 (the ".Scale2" tests), where the picture is twice the size.
#include <QApplication>
#include <QTest>

#include <functional>
#include <mutex>
#include <optional>

#include "core/picture/picture.h"
#include "resources/art/bitmap_art.h"
#include "resources/dialogs/dialog_template.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/ui_screenshots.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/cdialog.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/lists/photo_l_view.h"
#include "ui/views/photo_view.h"

namespace tarveny {
namespace {

TEST(GalleryTest, EveryEntryOpensAndClosesWithoutAQtWarning) {
    test::QtWarningCollector warnings;
    for (const GalleryEntry& entry : GalleryEntries()) {
        warnings.SetLabel(entry.name);
        std::unique_ptr<QWidget> window = entry.build();
        window->show();
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(warnings.Collected().empty()) << warnings.First();
}

// The colour of a bitmap's pixel, for probes that compare a window with its art.
uint32_t BitmapPixel(int32_t id, int32_t x, int32_t y) {
    Picture bitmap;
    EXPECT_TRUE(bitmap.LoadBitmapResource(id)) << id;
    return bitmap.GetPixelColor(x, y);
}

// A pixel of a button's state image (states are a quarter of the bitmap wide).
uint32_t ButtonStatePixel(int32_t id, int32_t state, int32_t x, int32_t y) {
    Picture bitmap;
    EXPECT_TRUE(bitmap.LoadBitmapResource(id)) << id;
    return bitmap.GetPixelColor(state * bitmap.GetWidth() / 4 + x, y);
}

constexpr int kTolerance = 6;

std::vector<test::ColorProbe> SkinProbes(int32_t skin, int32_t width, int32_t height) {
    Picture bitmap;
    EXPECT_TRUE(bitmap.LoadBitmapResource(skin));
    const int32_t bw = bitmap.GetWidth();
    const int32_t bh = bitmap.GetHeight();
    return {
        {{190, 2}, bitmap.GetPixelColor(190, 2), kTolerance, "skin top-left corner"},
        {{width - 40, 12}, bitmap.GetPixelColor(bw - 40, 12), kTolerance, "skin top-right corner"},
        {{width - 1, height / 2}, bitmap.GetPixelColor(bw - 1, 50), kTolerance, "skin right edge"},
        {{width / 2, height - 1}, bitmap.GetPixelColor(200, bh - 1), kTolerance, "skin bottom edge"},
    };
}

// True when some pixel of the area is dark, as caption text is.
bool HasDarkPixels(const QImage& image, QRect logicalArea) {
    for (int y = logicalArea.top(); y <= logicalArea.bottom(); ++y) {
        for (int x = logicalArea.left(); x <= logicalArea.right(); ++x) {
            const uint32_t color = test::ColorAt(image, QPoint(x, y));
            const int sum = static_cast<int>((color & 0xFF) + ((color >> 8) & 0xFF) + ((color >> 16) & 0xFF));
            if (sum < 3 * 110) {
                return true;
            }
        }
    }
    return false;
}

// Every visible control lies inside its dialog and overlaps no control its template keeps
// apart.
void ExpectTemplateLayoutKept(const CDialog& dialog) {
    const DialogTemplate* layout = dialog.GetTemplate();
    if (layout == nullptr) {
        return;
    }
    const QRect bounds(0, 0, dialog.width(), dialog.height());
    std::vector<std::pair<const ControlTemplate*, QRect>> shown;
    for (const ControlTemplate& entry : layout->controls) {
        const QWidget* control = dialog.GetDlgItem(entry.id);
        if (control != nullptr && control->isVisibleTo(&dialog)) {
            EXPECT_TRUE(bounds.contains(control->geometry())) << "control " << entry.id;
            shown.emplace_back(&entry, control->geometry());
        }
    }
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const DialogUnitRect ra = shown[a].first->rect;
            const DialogUnitRect rb = shown[b].first->rect;
            const bool templateOverlaps = ra.x < rb.x + rb.width && rb.x < ra.x + ra.width &&
                                          ra.y < rb.y + rb.height && rb.y < ra.y + ra.height;
            if (!templateOverlaps) {
                EXPECT_FALSE(shown[a].second.intersects(shown[b].second))
                    << shown[a].first->id << " overlaps " << shown[b].first->id;
            }
        }
    }
}

struct ScreenshotCase {
    const char* entry;
    std::function<std::vector<test::ColorProbe>(const QWidget&)> probes;
    // An area in which the caption's dark text must show.
    std::optional<QRect> caption;
};

std::vector<test::ColorProbe> MessageProbes(const QWidget& window, int32_t picture) {
    std::vector<test::ColorProbe> probes = SkinProbes(169, window.width(), window.height());
    probes.push_back({{100, 200}, art::kDialogBackground, 0, "plain centre"});
    // The picture is centred in panel 1201 (12, 32)-(440, 175); its emblem at (80, 70).
    probes.push_back({{21 + 80, 33 + 70}, BitmapPixel(picture, 80, 70), kTolerance, "emblem"});
    // The focused Close button shows its hover state.
    probes.push_back({{183 + 42, 186 + 4}, ButtonStatePixel(189, 1, 42, 4), kTolerance,
                      "Close button, hover state"});
    return probes;
}

std::vector<test::ColorProbe> ProgressProbes(uint32_t left, uint32_t right) {
    return {{{21, 67}, left, 3, "gradient start"}, {{618, 67}, right, 3, "right end"},
            {{300, 50}, art::kDialogBackground, 0, "plain centre"}};
}

const ScreenshotCase kScreenshotCases[] = {
    {"message-error", [](const QWidget& w) { return MessageProbes(w, 245); }, QRect(30, 4, 60, 14)},
    {"message-warning", [](const QWidget& w) { return MessageProbes(w, 246); }, QRect(30, 4, 60, 14)},
    {"message-success", [](const QWidget& w) { return MessageProbes(w, 248); }, QRect(30, 4, 60, 14)},
    {"message-long",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = MessageProbes(w, 246);
         // A text longer than the box is cut at the box: nothing below it.
         for (int x = 190; x < 430; x += 6) {
             probes.push_back({{x, 33 + 133}, art::kDialogBackground, 0, "below the text box"});
         }
         return probes;
     },
     QRect(30, 4, 60, 14)},
    {"confirm-yes-no",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(169, w.width(), w.height());
         // Yes and No centred: Yes (focused, hover) starts at 142, No at 232.
         probes.push_back({{142 + 42, 217 + 4}, ButtonStatePixel(187, 1, 42, 4), kTolerance, "Yes"});
         probes.push_back({{232 + 42, 217 + 4}, ButtonStatePixel(186, 0, 42, 4), kTolerance, "No"});
         return probes;
     },
     QRect(30, 4, 100, 14)},
    {"confirm-yes-no-cancel",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(169, w.width(), w.height());
         probes.push_back({{277 + 42, 217 + 4}, ButtonStatePixel(260, 0, 42, 4), kTolerance, "Cancel"});
         return probes;
     },
     QRect(30, 4, 100, 14)},
    {"confirm-notice",
     [](const QWidget& w) { return SkinProbes(169, w.width(), w.height()); }, QRect(30, 4, 100, 14)},
    {"confirm-notice-close",
     [](const QWidget& w) { return SkinProbes(169, w.width(), w.height()); }, QRect(30, 4, 100, 14)},
    {"confirm-ok-cancel",
     [](const QWidget& w) { return SkinProbes(169, w.width(), w.height()); }, QRect(30, 4, 100, 14)},
    {"text-entry",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(169, w.width(), w.height());
         probes.push_back({{14, 72}, 0xC8BBA9, 40, "round box around the entry"});
         return probes;
     },
     QRect(30, 4, 100, 14)},
    {"popup-tips",
     [](const QWidget& w) { return SkinProbes(169, w.width(), w.height()); }, QRect(30, 4, 40, 14)},
    {"text-popup", [](const QWidget&) { return std::vector<test::ColorProbe>{}; }, std::nullopt},
    {"color-popup",
     [](const QWidget&) {
         // Grid 1887 at (12, 26): its first cell's inside.
         return std::vector<test::ColorProbe>{
             {{12 + 12 + 6, 26 + 23 + 6}, 0x030263, 2, "first palette cell"}};
     },
     std::nullopt},
    {"full-screen-player",
     [](const QWidget& w) {
         return std::vector<test::ColorProbe>{{{2, 2}, 0x000000, 0, "black around the movie"},
                                              {{w.width() / 2, w.height() / 2}, 0x3C2A1E, 8,
                                               "the movie's stand-in"}};
     },
     std::nullopt},
    {"error-report",
     [](const QWidget& w) {
         // A system dialog: the palette's window colour around, the read-only location's
         // base colour inside its edit, below its one line of text.
         const QWidget* edit = dynamic_cast<const CDialog&>(w).GetDlgItem(1914);
         const QPoint insideEdit = edit->geometry().bottomRight() - QPoint(6, 4);
         const auto colorOf = [](QColor color) {
             return static_cast<uint32_t>(color.red() | color.green() << 8 | color.blue() << 16);
         };
         return std::vector<test::ColorProbe>{
             {{4, 4}, colorOf(w.palette().color(QPalette::Window)), 0, "dialog background"},
             {insideEdit, colorOf(edit->palette().color(QPalette::Base)), 0, "location edit"}};
     },
     QRect(15, 13, 150, 14)},
    {"progress-0",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{{{21, 67}, 0xFBF8F3, 0, "background only"},
                                              {{618, 67}, 0xFBF8F3, 0, "background only"}};
     },
     QRect(30, 4, 60, 14)},
    {"progress-50", [](const QWidget&) { return ProgressProbes(0xC8C6C1, 0xFBF8F3); },
     QRect(30, 4, 60, 14)},
    {"progress-100", [](const QWidget&) { return ProgressProbes(0xC8C6C1, 0xFEFEFE); },
     QRect(30, 4, 60, 14)},
    {"hover-buttons",
     [](const QWidget&) {
         // The first column of rows 34 (normal), 82 (focused), 130 (disabled), 178 (pressed).
         return std::vector<test::ColorProbe>{
             {{170 + 42, 34 + 4}, ButtonStatePixel(187, 0, 42, 4), kTolerance, "normal"},
             {{170 + 42, 82 + 4}, ButtonStatePixel(186, 1, 42, 4), kTolerance, "focused: hover"},
             {{170 + 42, 130 + 4}, ButtonStatePixel(261, 2, 42, 4), kTolerance, "disabled"},
             {{170 + 42, 178 + 4}, ButtonStatePixel(260, 3, 42, 4), kTolerance, "pressed"}};
     },
     QRect(30, 4, 60, 14)},
    {"labels",
     [](const QWidget&) {
         // Style 9's light text stands on the dark band.
         return std::vector<test::ColorProbe>{{{530, 34 + 9 * 28 + 2}, 0x5A463C, 0, "dark band"}};
     },
     QRect(30, 4, 60, 14)},
    {"checks",
     [](const QWidget&) {
         const int size = art::check_strip::kImageSize;
         return std::vector<test::ColorProbe>{
             {{24 + 6, 78 + 8}, BitmapPixel(393, 4 * size + 6, 8), kTolerance, "ticked"},
             {{24 + 8, 44 + 8}, BitmapPixel(393, 8, 8), kTolerance, "not ticked"},
             {{24 + 8, 112 + 8}, BitmapPixel(393, 3 * size + 8, 8), kTolerance, "disabled"}};
     },
     QRect(30, 4, 60, 14)},
    {"skin-labels", [](const QWidget&) { return std::vector<test::ColorProbe>{}; }, QRect(30, 4, 60, 14)},
    {"scroll-bars",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{
             {{24 + 9, 40 + 9}, BitmapPixel(293, 1 + 9, 1 + 9), kTolerance, "up arrow"}};
     },
     QRect(30, 4, 60, 14)},
    {"tabs",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{{{16 + 200, 40 + 200}, 0xFFFFFF, 0, "white panel"}};
     },
     QRect(30, 4, 60, 14)},
    {"colors",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{
             {{20 + 12 + 6, 40 + 23 + 6}, 0x030263, 2, "first palette cell"},
             {{20 + 50, 40 + 15}, 0xF71374, 3, "the current colour's swatch"}};
     },
     QRect(30, 4, 60, 14)},
    {"frames", [](const QWidget&) { return std::vector<test::ColorProbe>{}; }, QRect(30, 4, 60, 14)},
    {"page-container",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{{{16 + 300, 40 + 150}, 0xFFFFFF, 0, "the page"}};
     },
     QRect(30, 4, 60, 14)},
    {"thumb-list",
     [](const QWidget&) {
         // The list at (12, 34); its first cell at (15, 15) inside, its frame 4 pixels out.
         return std::vector<test::ColorProbe>{
             {{12 + 5, 34 + 5}, 0xFBF8F3, 0, "list background RGB(243,248,251)"},
             {{12 + 11, 34 + 60}, 0x00FFFF, 0, "yellow selection frame"},
             // The fourth item starts the second row; 387 is drawn 1.25 times its size.
             {{12 + 17, 34 + 154}, BitmapPixel(387, 1, 1), kTolerance, "placeholder of the unreadable file"}};
     },
     QRect(30, 4, 60, 14)},
    {"photo-browse-list",
     [](const QWidget&) {
         // The list at (12, 34): cells of 100 × 95 from (15, 15), 5 apart, rows 10 apart.
         return std::vector<test::ColorProbe>{
             {{12 + 60, 34 + 115}, 0xFBF8F3, 0, "list background between the rows"},
             {{12 + 15, 34 + 40}, 0x3232FF, 0, "red frame of a picked photo"},
             {{12 + 225 + 1, 34 + 40}, 0x3232FF, 0, "inner red frame of the third photo, picked too"},
             {{12 + 124, 34 + 40}, BitmapPixel(298, 4, 23), kTolerance, "the second photo's mount"}};
     },
     QRect(30, 4, 60, 14)},
    {"item-pick-list",
     [](const QWidget&) {
         // The list at (12, 34); the selected second card at (158, 20) inside it.
         return std::vector<test::ColorProbe>{{{12 + 155, 34 + 25}, 0x6464FF, 0, "red corner mark"}};
     },
     QRect(30, 4, 60, 14)},
    {"name-list",
     [](const QWidget&) {
         // The list at (12, 34); rows of 20 from y = 20, 25 apart, from x = 10.
         return std::vector<test::ColorProbe>{
             {{12 + 12, 34 + 20 + 25 + 2}, 0xC9C6C1, 0, "the chosen row"},
             {{12 + 12, 34 + 20 + 75 + 2}, 0xC9C6C1, 0, "the hot row"},
             {{12 + 12, 34 + 20 + 50 + 2}, 0xFBF8F3, 0, "a plain row"}};
     },
     QRect(30, 4, 60, 14)},
    {"folder-tree",
     [](const QWidget& w) {
         // The tree at (12, 34): the selected Letters stands on blue, its row elsewhere white.
         std::vector<test::ColorProbe> probes;
         if (const auto* tree = w.findChild<const CShellFolderTree*>()) {
             const QRect row = tree->visualRect(tree->currentIndex());
             probes.push_back({{12 + row.left() + 17, 34 + row.top() + 2}, 0xFF0000, 0, "blue selection"});
             probes.push_back({{12 + row.left() - 25, 34 + row.top() + 2}, 0xFFFFFF, 0, "no band left of it"});
         }
         return probes;
     },
     QRect(30, 4, 60, 14)},
    {"folder-browse",
     [](const QWidget& w) { return SkinProbes(169, w.width(), w.height()); }, QRect(30, 4, 100, 14)},
    {"picker",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(355, w.width(), w.height());
         // The grid at (12, 39) (dialog units 8, 24); its second cell at (100, 20) inside,
         // framed red at its top-left corner.
         probes.push_back({{12 + 100 + 10, 39 + 20}, 0x3232FF, 0, "corner mark of the chosen package"});
         return probes;
     },
     std::nullopt},
    {"clipart-package",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(355, w.width(), w.height());
         probes.push_back({{12 + 15 + 10, 39 + 20}, 0x3232FF, 0, "corner mark of the chosen entry"});
         return probes;
     },
     QRect(30, 4, 60, 14)},
    {"picture-list",
     [](const QWidget&) {
         // The list at (12, 34): its border, the chosen first cell's mark, the dimmed third.
         return std::vector<test::ColorProbe>{
             {{12, 34 + 100}, 0xFFFFFE, 0, "soft border at the edge"},
             {{12 + 20 - 5, 34 + 20 + 10}, 0x3232FF, 0, "corner mark of the chosen picture"},
             {{12 + 20 - 2, 34 + 20 + 135 + 30}, 0xFBF8F3, 0, "frame of the dimmed picture"}};
     },
     QRect(30, 4, 60, 14)},
    {"item-picker",
     [](const QWidget&) {
         // The pick list at (6, 7); the show's choice, second, marked at its corner.
         return std::vector<test::ColorProbe>{{{6 + 20 + 138 - 3, 7 + 20 + 8}, 0x6464FF, 0, "corner mark"}};
     },
     std::nullopt},
    {"face-picker",
     [](const QWidget& w) {
         std::vector<test::ColorProbe> probes = SkinProbes(169, w.width(), w.height());
         // The list at (15, 49): the first face chosen, its mark 1 pixel outside the cell.
         probes.push_back({{15 + 30 - 1, 49 + 15 + 8}, 0x6464FF, 0, "corner mark of the chosen face"});
         return probes;
     },
     QRect(30, 4, 100, 14)},
    {"template-list",
     [](const QWidget&) {
         // The list at (12, 34); cells of 180 × 160 from (30, 20), 200 apart. The show's
         // template (second) is marked 5 pixels out.
         return std::vector<test::ColorProbe>{
             {{12 + 230 - 5, 34 + 20 + 5}, 0x3232FF, 0, "mark of the show's template"}};
     },
     QRect(30, 4, 60, 14)},
    {"photo-view",
     [](const QWidget& w) {
         // The crop view at (12, 50): its panel from (30, 15); the position view's cross
         // and handles are white; the caption view's grey text box at its centre.
         const auto* crop = dynamic_cast<const CPhotoView*>(w.childAt(12 + 5, 50 + 5));
         std::vector<test::ColorProbe> probes{{{12 + 5, 50 + 100}, 0xFBF8F3, 0, "rounded panel"}};
         if (crop != nullptr) {
             const PhotoRect frame = crop->GetFrameRect();
             probes.push_back({{12 + static_cast<int>(frame.right) + 3, 50 + static_cast<int>(frame.bottom) + 3},
                               0xFFFFFF, 0, "white crop handle"});
         }
         probes.push_back({{512 + 120 - 40, 50 + 94 + 1}, 0x828282, 0, "caption box"});
         return probes;
     },
     QRect(30, 4, 60, 14)},
    {"effect-strip",
     [](const QWidget&) {
         // The strip at (12, 34); its first cell at (15, 7), marked red along its top.
         return std::vector<test::ColorProbe>{{{12 + 15 + 10, 34 + 7}, 0x3232FF, 0, "corner mark"},
                                              {{12 + 13, 34 + 40}, 0xFBF8F3, 0, "strip background"}};
     },
     QRect(30, 4, 60, 14)},
    {"photo-strip",
     [](const QWidget&) {
         // The collect-photos strip at (12, 50): cells of 100 × 95 from (10, 10), 105 apart.
         // The third is current (brackets), the fifth marked (frame), and the dragged photo
         // hangs before the second (the bar 3 px left of it).
         return std::vector<test::ColorProbe>{{{12 + 30, 50 + 107}, 0xFBF8F3, 0, "strip background"},
                                              {{12 + 112, 50 + 50}, 0xFF3C3C, 0, "drop bar"},
                                              {{12 + 230, 50 + 10}, 0x9696FF, 0, "corner bracket"},
                                              {{12 + 115, 50 + 150}, 0x9696FF, 0, "mark frame"}};
     },
     QRect(30, 4, 60, 14)},
    {"photo-strip-print",
     [](const QWidget&) {
         // The strip at (12, 34).
         return std::vector<test::ColorProbe>{{{12 + 8, 34 + 120}, 0xFBF8F3, 0, "strip background"}};
     },
     QRect(30, 4, 60, 14)},
    {"show-list",
     [](const QWidget&) {
         // The list at (12, 34): the rounded background; the first card's Open and Delete
         // buttons where their zones are, under its thumbnail at (21, 104) and (81, 104).
         return std::vector<test::ColorProbe>{{{12 + 8, 34 + 260}, 0xFBF8F3, 0, "list background"},
                                              {{12 + 21 + 3, 34 + 104 + 3}, 0xFAF0E8, 0, "Open button"},
                                              {{12 + 81 + 3, 34 + 104 + 3}, 0xFAF0E8, 0, "Delete button"}};
     },
     QRect(30, 4, 60, 14)},
    {"show-list-empty",
     [](const QWidget&) {
         // The list at (12, 34), 676 × 284: its picture shrunk to 410 × 284 at (133, 0) and
         // the button of a new show on it, at (133, 23) and 157 × 47.
         return std::vector<test::ColorProbe>{{{12 + 133 + 4, 34 + 23 + 4}, 0xFAF0E8, 0, "new show button"},
                                              {{12 + 20, 34 + 260}, 0xFFFFFE, 0, "empty list background"}};
     },
     QRect(30, 4, 60, 14)},
    {"disc-show-list",
     [](const QWidget&) {
         // The first show's frame at (11, 16) in the list, marked at its corner.
         return std::vector<test::ColorProbe>{{{12 + 11 + 10, 34 + 16}, 0x3232FF, 0, "corner mark"}};
     },
     QRect(30, 4, 60, 14)},
    {"effect-params",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{{{12 + 100, 34 + 2}, 0xFFFFFE, 0, "dialog background"}};
     },
     QRect(30, 4, 60, 14)},
    {"two-picture-view",
     [](const QWidget&) {
         return std::vector<test::ColorProbe>{
             {{20 + 50, 52 + 40}, BitmapPixel(235, 50, 40), kTolerance, "the first picture"},
             {{150 + 50, 52 + 40}, BitmapPixel(236, 50, 40), kTolerance, "the second picture"}};
     },
     QRect(30, 4, 60, 14)},
};

void PrintTo(const ScreenshotCase& screenshot, std::ostream* out) {
    *out << screenshot.entry;
}

class GalleryScreenshotTest : public ::testing::TestWithParam<ScreenshotCase> {};

TEST_P(GalleryScreenshotTest, ShowsItsLookAtKnownPoints) {
    const ScreenshotCase& screenshot = GetParam();
    const GalleryEntry* entry = FindGalleryEntry(screenshot.entry);
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<QWidget> window = entry->build();
    const QImage image = test::ShowAndGrab(*window, screenshot.entry);
    const double scale = test::ScreenScale();
    EXPECT_EQ(image.width(), static_cast<int>(window->width() * scale));
    EXPECT_EQ(image.height(), static_cast<int>(window->height() * scale));
    const std::vector<test::ColorProbe> probes = screenshot.probes(*window);
    EXPECT_TRUE(test::ShowsColors(image, probes));
    if (screenshot.caption) {
        EXPECT_TRUE(HasDarkPixels(image, *screenshot.caption)) << "caption text";
    }
    if (const auto* dialog = dynamic_cast<const CDialog*>(window.get())) {
        ExpectTemplateLayoutKept(*dialog);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, GalleryScreenshotTest, ::testing::ValuesIn(kScreenshotCases),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             std::string name = info.param.entry;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(GalleryScreenshotCoverageTest, EveryEntryHasAScreenshotTest) {
    for (const GalleryEntry& entry : GalleryEntries()) {
        const bool covered = std::any_of(std::begin(kScreenshotCases), std::end(kScreenshotCases),
                                         [&entry](const ScreenshotCase& c) { return entry.name == c.entry; });
        EXPECT_TRUE(covered) << entry.name;
    }
}

}  // namespace
}  // namespace tarveny
