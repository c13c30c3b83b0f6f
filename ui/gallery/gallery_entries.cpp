/*
 * Builds sample windows for the dialogs and controls of the framework, and keeps the table that
 * pairs each entry's name with its builder. Making the table creates no window; a builder runs
 * when a caller invokes its entry's build. The table is put together once, on the first use of
 * GalleryEntries, from the built-in list, the list and photo strip entries, and whatever
 * AddGalleryEntries has collected by then. FindGalleryEntry searches that same table, so
 * registration has to come before the first lookup.
 */
#include "ui/gallery/gallery_entries.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QRadialGradient>
#include <QScrollBar>

#include "core/picture/picture.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/color_button.h"
#include "ui/controls/color_grid.h"
#include "ui/controls/color_popup_dlg.h"
#include "ui/controls/corner_bitmap_view.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/framed_panel_view.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/menu_button.h"
#include "ui/controls/page_container.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/picture_frame.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/error_report_dlg.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/dialogs/text_popup_dlg.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"

namespace tarveny {
namespace {

// A tab's three looks side by side: selected, normal, hover.
void TabLooks(const QString& word, int width, int height, Picture& looks) {
    // The three looks share one image: with a width of 96 it is 288 pixels wide, and the looks
    // start at x 0, 96 and 192.
    QImage image(width * 3, height, QImage::Format_RGB32);
    image.fill(QColor(254, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {QColor(255, 255, 255), QColor(232, 236, 242), QColor(214, 228, 246)};
    for (int look = 0; look < 3; ++look) {
        // The half pixel puts the one-pixel outline on whole pixels, and the 3 pixels taken off
        // the width leave a gap between looks. The 8 extra pixels of height push the rounded
        // bottom corners out of the image: for a height of 30 the shape ends at 38.5, so the tab
        // looks open at the bottom.
        const QRectF tab(look * width + 0.5, 0.5, width - 3, height + 8);
        painter.setPen(QPen(QColor(169, 187, 200), 1));
        painter.setBrush(faces[look]);
        painter.drawRoundedRect(tab, 8, 8);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        font.setBold(look == 0);
        painter.setFont(font);
        painter.setPen(QColor(50, 50, 50));
        painter.drawText(QRectF(look * width, 0, width - 3, height), Qt::AlignCenter, word);
    }
    // The painter lives until the function returns, so it is ended by hand to finish the drawing
    // before the image is read.
    painter.end();
    PictureOfImage(image, looks);
}

std::unique_ptr<QWidget> MessageEntry(MessageKind kind, const char* text) {
    auto dialog = std::make_unique<CMessageDlg>(nullptr, kind);
    dialog->SetMessage(text);
    return Initialized(std::move(dialog));
}

// The tick is set whatever the flags are; the entries that show no check box pass false.
std::unique_ptr<QWidget> ConfirmEntry(ConfirmFlags flags, const char* text, bool checked) {
    auto dialog = std::make_unique<CConfirmDlg>(nullptr, flags);
    dialog->SetMessage(text);
    dialog->SetChecked(checked);
    return Initialized(std::move(dialog));
}

std::unique_ptr<QWidget> ProgressEntry(int32_t position, bool timing) {
    auto sheet = std::make_unique<GallerySheet>("Saving", 640, 120);
    sheet->AddCaption("Progress of a long job", 20, 40, 300);
    // A clock that stands still 12 seconds after timing began, so the estimate is fixed.
    auto now = std::make_shared<int64_t>(0);
    // The bar's clock shares ownership of the counter, so the counter outlives this function and
    // lasts as long as the bar keeps the clock.
    auto* bar = sheet->Place(new CProgressBar(nullptr, [now] { return *now; }), 20, 66, 600, 24);
    // Positions are in ten-thousandths of the job: 5000 is half way and 10000 is the end.
    bar->SetRange(0, 10000);
    bar->SetTiming(timing);
    bar->SetCaption("Saving your show");
    // The clock still reads 0 while the position is set. It moves on to 12000 milliseconds just
    // afterwards, so timing has to be switched on before that step for the 12 seconds to count.
    bar->SetPos(position);
    *now = 12000;
    return sheet;
}

std::unique_ptr<QWidget> HoverButtonsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Buttons", 470, 250);
    const int32_t bitmaps[] = {187, 186, 261, 260, 189, 195};
    const char* names[] = {"Normal", "Hover look (focus)", "Disabled", "Pressed"};
    // The row number chooses the state, in the order of names: row 1 takes the focus, row 2 is
    // disabled and row 3 is pressed. A new row needs a name and a test of its own here.
    for (int look = 0; look < 4; ++look) {
        sheet->AddCaption(names[look], 20, 40 + look * 48, 150);
        for (int column = 0; column < 3; ++column) {
            auto* button = sheet->Place(new CHoverButton, 170 + column * 96, 34 + look * 48, 84, 28);
            // Each row starts one bitmap further on: row 0 shows 187, 186 and 261, row 3 shows
            // 260, 189 and 195. The highest index is 3 + 2 = 5, so the remainder matters only once
            // rows or columns are added.
            button->LoadBitmap(bitmaps[(look + column) % 6]);
            button->setEnabled(look != 2);
            button->SetPressed(look == 3);
            // A window has one focus widget, so just the first button of the row can show the
            // focused look. Qt remembers the request while the window is hidden and gives the
            // focus when it is shown and active.
            if (look == 1 && column == 0) {
                button->setFocus();
            }
        }
    }
    return sheet;
}

std::unique_ptr<QWidget> LabelsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Label styles", 560, 540);
    // Some styles are light text for dark backgrounds.
    auto* dark = sheet->Place(new QWidget, 12, 34 + 9 * 28, 536, 4 * 28);
    // The panel covers y 286 to 398, which is behind the rows of styles 9 to 12: row 9 starts at
    // 36 + 9 * 28 = 288 and row 12 ends at 398. It is placed before the labels because later
    // siblings are stacked on top; placed after them it would hide those rows.
    QPalette colors = dark->palette();
    colors.setColor(QPalette::Window, QColor(60, 70, 90));
    dark->setPalette(colors);
    // A plain child widget paints its Window colour only when auto-fill is on; without it the
    // light labels would stand on the sheet's own background.
    dark->setAutoFillBackground(true);
    // The sheet is 540 pixels high, which holds rows up to style 17 (36 + 17 * 28 + 26 = 538).
    // More styles than that need a taller sheet.
    for (int32_t style = 0; style < kLabelStyleCount; ++style) {
        auto* label = sheet->Place(new CLinkLabel, 20, 36 + style * 28, 520, 26);
        label->SetText("Style " + std::to_string(style) + ": Photos become a show");
        ApplyLabelStyle(*label, style);
    }
    return sheet;
}

std::unique_ptr<QWidget> ChecksEntry() {
    auto sheet = std::make_unique<GallerySheet>("Check boxes", 360, 200);
    const char* texts[] = {"Not ticked", "Ticked", "Disabled", "Ticked, focused"};
    // The tests on the row must agree with texts: rows 1 and 3 are ticked, row 2 is disabled and
    // not ticked, and row 3 also asks for the focus.
    for (int row = 0; row < 4; ++row) {
        auto* check = sheet->Place(new CPictureCheck(-1), 24, 44 + row * 34, 16, 16);
        check->SetCheck(row == 1 || row == 3);
        check->Enable(row != 2);
        if (row == 3) {
            check->setFocus();
        }
        auto* label = sheet->Place(new CLinkLabel, 48, 43 + row * 34, 280, 20);
        label->SetText(texts[row]);
        ApplyLabelStyle(*label, 3);
    }
    return sheet;
}

std::unique_ptr<QWidget> SkinLabelsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Skin labels", 360, 170);
    // Both labels get the same settings and differ in their word and on state, so the two states
    // can be compared side by side.
    auto* on = sheet->Place(new CSkinLabel(nullptr, "Photos", -1, 5), 24, 44, 140, 24);
    on->SetOn(true);
    auto* off = sheet->Place(new CSkinLabel(nullptr, "Music", -1, 5), 184, 44, 140, 24);
    off->SetOn(false);
    sheet->Place(new CSkinLabel(nullptr, "A longer skin label", 649, 7), 24, 96, 300, 28);
    return sheet;
}

// A skinned bar over content of `range` pixels with a page of `page` shown from `position`.
QScrollBar* MakeGalleryScrollBar(Qt::Orientation orientation, int32_t range, int32_t page, int32_t position) {
    // The bar starts without a parent; the caller hands it to Place, which makes the sheet its
    // parent and so its owner.
    auto* bar = new QScrollBar(orientation);
    UseSkinScrollBar(*bar);
    // A scroll bar's maximum is the last position that still fills a page: content of 400 with a
    // page of 100 gives 0 to 300. Content no longer than a page gives 0 to 0, a bar with nothing
    // to scroll, instead of a negative maximum.
    bar->setRange(0, std::max(0, range - page));
    bar->setPageStep(page);
    // The value comes after the range because Qt clamps it to the range in force. Set first, a
    // position of 150 would be cut to 99, the default maximum.
    bar->setValue(position);
    return bar;
}

std::unique_ptr<QWidget> ScrollBarsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Scroll bars and slider", 420, 300);
    // The three bars show a thumb half way (150 of 300), a bar with nothing to scroll, and a
    // horizontal one at 600 of 800.
    sheet->Place(MakeGalleryScrollBar(Qt::Vertical, 400, 100, 150), 24, 40, 18, 220);
    sheet->Place(MakeGalleryScrollBar(Qt::Vertical, 100, 100, 0), 60, 40, 18, 220);
    sheet->Place(MakeGalleryScrollBar(Qt::Horizontal, 1000, 200, 600), 100, 40, 290, 18);
    sheet->AddCaption("Slider", 100, 90);
    auto* slider = sheet->Place(new CSkinSlider(sheet.get(), true), 100, 116, 200, 20);
    slider->SetRange(10);
    slider->SetPos(7);
    sheet->AddCaption("Disabled slider", 100, 150);
    auto* disabled = sheet->Place(new CSkinSlider(sheet.get(), true), 100, 176, 200, 20);
    // No range is set for this slider, so the position counts on the range it starts with, unlike
    // the one above.
    disabled->SetPos(3);
    disabled->Enable(false);
    return sheet;
}

// The content of one sample tab: a dialog built in code that holds a single label, which is its
// child and is destroyed with it.
class GalleryTabPage final : public CAppDialog {
public:
    explicit GalleryTabPage(const std::string& text)
        : CAppDialog(kDialogBuiltInCode, nullptr, 0xFFFFFF) {
        auto* label = new CLinkLabel(this);
        label->setGeometry(20, 20, 360, 60);
        label->SetText(text);
        ApplyLabelStyle(*label, 3);
    }
};

std::unique_ptr<QWidget> TabsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Picture tabs", 460, 300);
    auto* tabs = sheet->Place(new CPictureTabCtrl(sheet.get()), 16, 40, 428, 240);
    const char* words[] = {"Photos", "Music", "Texts"};
    for (const char* word : words) {
        // A fresh picture for each word keeps one tab's looks from being drawn into another's.
        // TabLooks fills it before AddTab reads it.
        Picture looks;
        TabLooks(QString::fromLatin1(word), 96, 30, looks);
        tabs->AddTab(looks, new GalleryTabPage(std::string("The ") + word + " tab shows its own dialog."));
    }
    // The first tab is shown and the tab dialogs are laid out once all three tabs are in, so both
    // steps work on the full set.
    tabs->ShowFirstTab();
    tabs->LayoutTabDialogs();
    return sheet;
}

std::unique_ptr<QWidget> ColorsEntry() {
    auto sheet = std::make_unique<GallerySheet>("Colours", 320, 220);
    auto* grid = sheet->Place(new CColorGrid(sheet.get()), 20, 40, 200, 96);
    grid->SetColor(PaletteColor(9, 2));
    sheet->AddCaption("Colour button", 20, 150);
    auto* button = sheet->Place(new CColorButton(sheet.get(), false), 170, 150, 40, 20);
    button->SetColor(PaletteColor(1, 2));
    return sheet;
}

std::unique_ptr<QWidget> FramesEntry() {
    auto sheet = std::make_unique<GallerySheet>("Frames and views", 520, 330);
    auto* edit = sheet->Place(new CFramedEdit, 20, 44, 220, 28);
    edit->setText(QStringLiteral("My first show"));
    auto* frame = sheet->Place(new CPictureFrame("Preview"), 20, 96, 220, 170);
    Picture photo;
    // The photo is 320 by 240 and the frame 220 by 170, so the frame has to deal with a picture
    // larger than itself.
    SamplePhoto(320, 240, photo);
    frame->SetPicture(photo);
    sheet->Place(new CBitmapView(237), 270, 44, 120, 80);
    sheet->Place(new CCornerBitmapView, 270, 140, 220, 120);
    sheet->Place(new CFramedPanelView(sheet.get()), 410, 44, 90, 80);
    auto* open = new CMenuButton;
    // The menu button gets its text, rectangle and sheet from Create, so it does not go through
    // Place as the other controls here do.
    open->Create("Open", QRect(270, 280, 110, 28), sheet.get(), sheet.get(), 1);
    open->AppendItem(101, "Open as a copy");
    open->AppendSeparator();
    open->AppendItem(102, "Open read-only");
    return sheet;
}

// Counterpart of GalleryTabPage for the page container, which takes pages derived from
// CPageDialog.
class GalleryPage final : public CPageDialog {
public:
    GalleryPage(QWidget* mainWindow, const std::string& text)
        : CPageDialog(kDialogBuiltInCode, mainWindow, 0xFFFFFF) {
        auto* label = new CLinkLabel(this);
        label->setGeometry(24, 24, 360, 40);
        label->SetText(text);
        ApplyLabelStyle(*label, 16);
    }
};

std::unique_ptr<QWidget> PageContainerEntry() {
    auto sheet = std::make_unique<GallerySheet>("Pages", 460, 260);
    auto* container = sheet->Place(new CPageContainer(sheet.get()), 16, 40, 428, 200);
    container->AddPage(new GalleryPage(sheet.get(), "Main menu page"));
    container->AddPage(new GalleryPage(sheet.get(), "Second page"));
    // Pages are added first, then created, then laid out, so that creation and layout cover both
    // of them.
    container->CreatePages();
    container->LayoutPages();
    return sheet;
}

// The order here is the order in which the gallery lists the entries. A name is the key for
// lookups and also the file name of the entry's screenshot, so it has to be unique and fit to be a
// file name.
std::vector<GalleryEntry> MakeGalleryEntries() {
    std::vector<GalleryEntry> entries = {
        {"message-success",
         [] { return MessageEntry(MessageKind::Success, "Your show was saved."); }},
        {"message-warning",
         [] {
             return MessageEntry(MessageKind::Warning,
                                 "The music is longer than the show. It will stop when the "
                                 "last photo has been shown.");
         }},
        {"message-error",
         [] {
             return MessageEntry(MessageKind::Error,
                                 "Unable to open this show! The file seems to be damaged.\n"
                                 "Error code: 0013");
         }},
        {"message-long",
         [] {
             // The text is one run without line breaks, so the dialog itself has to break the
             // lines, unlike the error message above with its own break.
             return MessageEntry(MessageKind::Warning,
                                 "The show could not be written to the disc because the disc is "
                                 "full. Choose fewer shows, or make the photos and the music "
                                 "smaller in the output settings, then try again. Nothing of "
                                 "your show was changed, and the disc can be used once more.");
         }},
        {"confirm-yes-no",
         [] {
             // Flags left out of the braces keep their default values, so each entry names just
             // the ones that set it apart.
             return ConfirmEntry({.secondButton = true},
                                 "Are you sure you want to delete this show?", false);
         }},
        {"confirm-yes-no-cancel",
         [] {
             return ConfirmEntry({.withCancel = true, .secondButton = true},
                                 "Save changes to your show?", false);
         }},
        {"confirm-notice",
         [] {
             return ConfirmEntry({.singleButton = true, .checkBox = true},
                                 "A Video CD plays on most DVD players.", true);
         }},
        {"confirm-notice-close",
         [] {
             // The tip of the day, with the tip picture.
             auto dialog = std::make_unique<CConfirmDlg>(
                 nullptr, ConfirmFlags{.singleButton = true, .checkBox = true, .closeLabel = true});
             // ConfirmEntry sets a message and a tick only, so this dialog, with its own caption,
             // picture and check label, is put together here.
             dialog->SetCaption("Tips of the day");
             dialog->SetPicture(247);
             dialog->SetMessage("Do you know that you can move a show from one folder to another?");
             dialog->SetCheckLabel("Do not show up again next time");
             return Initialized(std::move(dialog));
         }},
        {"confirm-ok-cancel",
         [] {
             return ConfirmEntry({.singleButton = true, .secondButton = true},
                                 "The photos will be made smaller to fit on the disc.", false);
         }},
        {"text-entry",
         [] {
             auto dialog = std::make_unique<CTextEntryDlg>(nullptr, "New folder", "OK");
             dialog->SetPrompt("Name of the new show folder:");
             dialog->SetEntry("Holidays 2026");
             return Initialized(std::move(dialog));
         }},
        {"popup-tips",
         [] { return Initialized(std::make_unique<CPopupTipsDlg>(nullptr, "Gallery", 237)); }},
        {"text-popup",
         [] {
             return Initialized(std::make_unique<CTextPopupDlg>(
                 nullptr, "A caption for this photo", PixelRect{100, 100, 300, 140}));
         }},
        {"color-popup",
         [] {
             auto popup =
                 std::make_unique<CColorPopupDlg>(nullptr, PixelRect{40, 40, 80, 60}, nullptr);
             popup->SetColor(PaletteColor(3, 2));
             return Initialized(std::move(popup));
         }},
        {"error-report",
         [] {
             auto dialog = std::make_unique<CErrorReportDlg>();
             dialog->SetErrorLocation("1.0 00005581A2C4D0E3 10:000000000001F2A8");
             dialog->SetLogPath("/home/anna/Documents/tarveny-crashlog.txt");
             return Initialized(std::move(dialog));
         }},
        {"full-screen-player",
         [] {
             // FakeMoviePlayer writes the path on its panel and opens nothing, so the player
             // itself needs no movie there.
             return Initialized(std::make_unique<CFullScreenPlayerDlg>(
                 nullptr, "/tmp/show.swf", std::make_unique<FakeMoviePlayer>()));
         }},
        {"progress-0", [] { return ProgressEntry(0, false); }},
        {"progress-50", [] { return ProgressEntry(5000, true); }},
        {"progress-100", [] { return ProgressEntry(10000, true); }},
        {"hover-buttons", HoverButtonsEntry},
        {"labels", LabelsEntry},
        {"checks", ChecksEntry},
        {"skin-labels", SkinLabelsEntry},
        {"scroll-bars", ScrollBarsEntry},
        {"tabs", TabsEntry},
        {"colors", ColorsEntry},
        {"frames", FramesEntry},
        {"page-container", PageContainerEntry},
    };
    // Both calls append at the end, so the framework's entries stay in front and the photo strip's
    // come last.
    AppendListEntries(entries);
    AppendPhotoStripEntries(entries);
    return entries;
}

// A local static is made at the first call, so a static initialiser in another source file can
// register entries before this file's own globals would have been set up.
std::vector<GalleryEntry>& AddedEntries() {
    static std::vector<GalleryEntry> added;
    return added;
}

}  // namespace

// The table is built at the first call and is const from then on, so references and entry pointers
// taken from it stay valid until the program ends. Entries registered later stay in AddedEntries
// and do not show up here.
const std::vector<GalleryEntry>& GalleryEntries() {
    static const std::vector<GalleryEntry> entries = [] {
        std::vector<GalleryEntry> all = MakeGalleryEntries();
        all.insert(all.end(), AddedEntries().begin(), AddedEntries().end());
        return all;
    }();
    return entries;
}

// Entries keep their order within one call. Between calls the order is that of the calls, which
// C++ leaves open for static initialisers in different source files.
bool AddGalleryEntries(std::vector<GalleryEntry> entries) {
    AddedEntries().insert(AddedEntries().end(), entries.begin(), entries.end());
    return true;
}

// The match is exact, including case, and with a repeated name the first entry wins. Null means no
// such entry. The pointer leads into the static table, so the caller must not delete it.
const GalleryEntry* FindGalleryEntry(const std::string& name) {
    for (const GalleryEntry& entry : GalleryEntries()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace tarveny
