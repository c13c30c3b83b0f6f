/*
 * Reads and writes the text and check state of a control known only as a QWidget. Each function
 * tries the program's own control interface first and then the Qt classes in turn, and the first
 * match decides. Reading an unsupported widget gives an empty or false value, while writing to one
 * returns false and changes nothing.
 */
#include "ui/mfc/window_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include "ui/mfc/control_interfaces.h"

namespace tarveny {

std::string WindowTextOf(const QWidget& control) {
    // This test comes first because an owner-drawn control may also derive from a Qt class tested
    // below, whose own text would then be used instead.
    if (const auto* owner = dynamic_cast<const TextControl*>(&control)) {
        return owner->GetText();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text().toStdString();
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&control)) {
        return edit->toPlainText().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text().toStdString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        return combo->currentText().toStdString();
    }
    return {};
}

bool SetWindowTextOf(QWidget& control, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (auto* owner = dynamic_cast<TextControl*>(&control)) {
        owner->SetText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(value);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&control)) {
        edit->setPlainText(value);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->isEditable()) {
        // Only an editable combo box takes free text. One with a fixed list falls through to the
        // false result and keeps its current choice.
        combo->setEditText(value);
    } else {
        return false;
    }
    return true;
}

bool CheckStateOf(const QWidget& control) {
    if (const auto* owner = dynamic_cast<const CheckControl*>(&control)) {
        return owner->GetCheck();
    }
    // A plain push button also passes this cast, but Qt reports a button that is not checkable as
    // unchecked.
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button != nullptr && button->isChecked();
}

bool SetCheckStateOf(QWidget& control, bool checked) {
    if (auto* owner = dynamic_cast<CheckControl*>(&control)) {
        owner->SetCheck(checked);
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(&control);
    // Qt ignores setChecked on a button that is not checkable, so this case is reported as a
    // failure rather than a silent success.
    if (button == nullptr || !button->isCheckable()) {
        return false;
    }
    button->setChecked(checked);
    return true;
}

}  // namespace tarveny
