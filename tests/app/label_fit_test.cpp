// No label of any window is cut off: every text a dialog template gives its controls fits
// the control's rectangle in the font the control draws it with, as the windows of the
// gallery show them. The test runs at screen scale 1 and again at scale 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "platform/folders.h"
#include "resources/dialogs/dialog_template.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_label.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/cdialog.h"
#include "ui/mfc/control_ids.h"

namespace tarveny {
namespace {

// What a control's text needs and what it has, in logical pixels, across (a line) or down
// (lines broken to the control's width).
struct TextRoom {
    std::string text;
    int32_t needed = 0;
    int32_t available = 0;
    const char* direction = "across";
};

// DrawText works out the size itself: with DT_CALCRECT it paints nothing and writes the text's
// extent into the rectangle it is given. Broken lines are judged by height, since their width is
// bound to the area's. A single line is judged by width.
TextRoom MeasuredByDrawText(const std::string& text, const LogFont& font, PixelRect area, uint32_t format) {
    // One pixel is enough, because this DC only measures and nothing drawn on it is ever copied
    // out.
    CMemDC measuring(nullptr, {0, 0, 1, 1}, CopyBack::Never);
    measuring.SelectLogFont(font);
    // DT_SINGLELINE overrides DT_WORDBREAK, so a text with both flags is measured across.
    const bool lines = (format & DT_WORDBREAK) != 0 && (format & DT_SINGLELINE) == 0;
    // A copy, since the call overwrites it and the untouched area still has to give the room
    // available.
    PixelRect needed = area;
    measuring.DrawText(text, needed, format | DT_CALCRECT);
    if (lines) {
        return {text, needed.Height(), area.Height(), "down"};
    }
    return {text, needed.Width(), area.Width(), "across"};
}

// The first cast that matches decides how the control is measured, so the order of the branches
// matters for a control of several of these classes. An empty result means there is nothing to
// measure, and the test passes over the control.
std::optional<TextRoom> RoomOf(const QWidget& control) {
    if (const auto* label = dynamic_cast<const CLinkLabel*>(&control)) {
        const uint32_t format = CLinkLabel::TextFormat(ControlStylesOf(*label), label->GetText());
        return MeasuredByDrawText(label->GetText(), label->GetLogFont(), label->GetClientRect(), format);
    }
    if (const auto* label = dynamic_cast<const CSkinLabel*>(&control)) {
        const std::string text = label->GetText();
        return TextRoom{text, label->WidthToFit(std::span(&text, 1)), label->width()};
    }
    if (const auto* button = dynamic_cast<const CHoverButton*>(&control)) {
        if (button->GetCaption().empty() || button->StateWidth() == 0) {
            return std::nullopt;
        }
        return MeasuredByDrawText(button->GetCaption(), CHoverButton::CaptionFont(), button->CaptionArea(),
                                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    if (const auto* label = dynamic_cast<const QLabel*>(&control)) {
        // Rich text would be measured with its tags counted as characters, and a label with a
        // picture shows that instead of text.
        if (label->textFormat() == Qt::RichText || !label->pixmap().isNull()) {
            return std::nullopt;
        }
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The rectangle's height of 0 does not limit the result: the width sets where lines wrap,
        // and the bounding box grows down as far as the text needs.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 0), flags, label->text());
        if (label->wordWrap()) {
            return TextRoom{label->text().toStdString(), needed.height(), label->height(), "down"};
        }
        return TextRoom{label->text().toStdString(), needed.width(), label->width()};
    }
    if (const auto* box = dynamic_cast<const QCheckBox*>(&control)) {
        // The size hint covers the indicator and its gap as well as the text, which a bare text
        // width would miss.
        return TextRoom{box->text().toStdString(), box->sizeHint().width(), box->width()};
    }
    if (const auto* radio = dynamic_cast<const QRadioButton*>(&control)) {
        return TextRoom{radio->text().toStdString(), radio->sizeHint().width(), radio->width()};
    }
    if (const auto* push = dynamic_cast<const QPushButton*>(&control)) {
        // A push button's size hint may include a least width set by the style, so the need is the
        // text's advance plus the margin: 50 + 6 in a button 60 wide fits.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push);
        return TextRoom{push->text().toStdString(), push->fontMetrics().horizontalAdvance(push->text()) + margin,
                        push->width()};
    }
    return std::nullopt;
}

// The dialogs of a window: the window itself and the dialogs inside it.
std::vector<const CDialog*> DialogsOf(const QWidget& window) {
    std::vector<const CDialog*> dialogs;
    if (const auto* dialog = dynamic_cast<const CDialog*>(&window)) {
        dialogs.push_back(dialog);
    }
    // The search goes down through all levels but leaves out the window itself, which is why that
    // is added first.
    for (const CDialog* dialog : window.findChildren<const CDialog*>()) {
        dialogs.push_back(dialog);
    }
    return dialogs;
}

class LabelFitTest : public ::testing::Test {
protected:
    LabelFitTest() { EXPECT_TRUE(SeedProgramFolder()); }
};

TEST_F(LabelFitTest, EveryTemplateTextFitsItsControl) {
    // Gathers each cut text of the whole gallery, so that one failure lists them all.
    std::ostringstream cut;
    std::set<int32_t> templatesSeen;
    for (const GalleryEntry& entry : GalleryEntries()) {
        std::unique_ptr<QWidget> window = entry.build();
        window->show();
        // Lets pending layout and show events run, so that the sizes read below are the final
        // ones.
        QApplication::processEvents();
        for (const CDialog* dialog : DialogsOf(*window)) {
            const DialogTemplate* layout = dialog->GetTemplate();
            // Nested dialogs hidden within the window are left out; their controls are not on
            // show.
            if (layout == nullptr || (dialog != window.get() && !dialog->isVisibleTo(window.get()))) {
                continue;
            }
            templatesSeen.insert(layout->id);
            for (const ControlTemplate& control : layout->controls) {
                const QWidget* widget = dialog->GetDlgItem(control.id);
                if (widget == nullptr || !widget->isVisibleTo(dialog)) {
                    continue;
                }
                const std::optional<TextRoom> room = RoomOf(*widget);
                // An exact fit passes: 120 needed in 120 is fine, 121 is cut.
                if (room && !room->text.empty() && room->needed > room->available) {
                    cut << entry.name << ", dialog " << layout->id << ", control " << control.id << " \""
                        << room->text << "\": needs " << room->needed << " " << room->direction << ", has "
                        << room->available << "\n";
                }
            }
        }
        window->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(cut.str(), "");
    // Keeps the test from passing because little was looked at. The set counts a template once,
    // however many entries show it.
    EXPECT_GE(templatesSeen.size(), 50u) << "the gallery shows the windows of the templates";
}

}  // namespace
}  // namespace tarveny
