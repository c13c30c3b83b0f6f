/*
 * Connects the text edit, the caption label and the two colour buttons with a decoration. Typing
 * only limits the text and asks the page to wait; separate calls rebuild the movie or copy the
 * control values into a bubble. Every rebuild keeps one order: read the selection text, load the
 * photo movie, write the selection back. Attach has to run before the methods that use the control
 * pointers, because it sets them.
 */
#include "editing/decorate/decoration_text_editor.h"

#include <QFont>
#include <QLineEdit>

#include <string>

#include "core/text/utf8.h"
#include "editing/decorate/decorate_page_context.h"
#include "editing/decorate/movie_exchange.h"
#include "show/template/decoration_item.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

DecorationTextEditor::DecorationTextEditor(DecoratePageContext& page, const ControlIds& ids,
                                           int32_t maxCharacters)
    : page_(page), ids_(ids), maxCharacters_(maxCharacters) {}

void DecorationTextEditor::Attach() {
    CAppDialog& dialog = page_.PageDialog();
    edit_ = dialog.Attach(ids_.edit, new CFramedEdit);
    color1_ = dialog.Attach(ids_.color1, new CColorButton(&dialog, false));
    color2_ = dialog.Attach(ids_.color2, new CColorButton(&dialog, false));
    if (edit_ != nullptr) {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(14);
        font.setWeight(QFont::Thin);
        edit_->setFont(font);
        // textEdited reports the user's changes but not setText, so neither ShowValues nor the cut
        // in OnTextEdited triggers this handler again.
        QObject::connect(edit_, &QLineEdit::textEdited, &dialog, [this] { OnTextEdited(); });
    }
}

void DecorationTextEditor::OnTextEdited() {
    const std::string text = edit_->text().toStdString();
    if (SplitUtf8Characters(text).size() > static_cast<size_t>(maxCharacters_)) {
        edit_->setText(QString::fromStdString(FirstUtf8Characters(text, maxCharacters_)));
        edit_->end(false);
    }
    page_.WaitForTextToSettle();
}

void DecorationTextEditor::ReloadWithSettledText() {
    if (page_.GetSelectedPhotoIndex() < 0) {
        return;
    }
    // Kept as text rather than as the parsed number, so that what the movie held is written back
    // unchanged.
    const std::string selection = page_.SelectionText();
    const int32_t place = ParseSelectionText(selection);
    if (place >= 0 && place < kDecorationPlaces) {
        page_.LoadPhotoMovie(page_.SelectedSlot(), false);
        page_.SetSelectionText(selection);
    }
}

void DecorationTextEditor::WriteInto(DecorationItem& bubble) {
    bubble.SetText(edit_->text().toStdString());
    // A new text alone causes no rebuild here; only a colour that differs from the bubble's does,
    // so calls with unchanged colours do not reload the movie.
    if (color1_->GetColor() != bubble.GetColor1() || color2_->GetColor() != bubble.GetColor2()) {
        const std::string selection = page_.SelectionText();
        bubble.SetColor1(color1_->GetColor());
        bubble.SetColor2(color2_->GetColor());
        page_.LoadPhotoMovie(page_.SelectedSlot(), false);
        page_.SetSelectionText(selection);
    }
}

void DecorationTextEditor::SetAlignment(int32_t alignment) {
    const std::string selection = page_.SelectionText();
    DecorationItem* decoration = page_.GetSelectedDecoration();
    // Without a selected bubble nothing is changed or rebuilt, but the selection is still written
    // back and the controls are refreshed.
    if (decoration != nullptr && decoration->GetSubKind() == DecorationSubKind::Bubble) {
        decoration->SetTextOption(alignment);
        page_.LoadPhotoMovie(page_.SelectedSlot(), false);
    }
    // Written back before the refresh, so that the controls do not vanish until the next poll.
    page_.SetSelectionText(selection);
    page_.RefreshControls();
}

void DecorationTextEditor::ShowValues(const DecorationItem& decoration) {
    const QString text = QString::fromStdString(decoration.GetText());
    // Setting an equal text would still move the cursor to the end, which would disturb a user who
    // is editing in the middle.
    if (edit_->text() != text) {
        edit_->setText(text);
    }
    CAppDialog& dialog = page_.PageDialog();
    const std::string caption = decoration.HasTextLabel() ? decoration.GetTextLabel() : "Text";
    if (dialog.GetDlgItemText(ids_.label) != caption) {
        dialog.SetDlgItemText(ids_.label, caption);
    }
    if (decoration.GetSubKind() == DecorationSubKind::Bubble) {
        color1_->SetColor(decoration.GetColor1());
        color2_->SetColor(decoration.GetColor2());
    }
}

}  // namespace tarveny
