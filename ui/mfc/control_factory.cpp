/*
 * Makes Qt widgets stand in for the standard dialog controls. CreateTemplateControl picks a
 * builder by the entry's kind, and the builder applies the style bits and connects the widget's
 * signals to NotifyOwnerDialog with the matching code. The id, styles, class name, focus policy
 * and hidden state are then set in one place for all kinds. Events with no suitable signal, such
 * as a click on a label or an edit losing focus, come from small subclasses that override the Qt
 * handlers.
 */
#include "ui/mfc/control_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVariant>

#include "resources/dialogs/dialog_template.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A dynamic property, so that a widget of another type can carry the mark too.
constexpr const char* kWantsReturnProperty = "tarvenyWantsReturn";

// A label; with the notify style a click reaches the dialog.
class StaticControl final : public QLabel {
public:
    StaticControl(QWidget* parent, bool notify) : QLabel(parent), notify_(notify) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (notify_ && event->button() == Qt::LeftButton) {
            NotifyOwnerDialog(*this, STN_CLICKED);
            // Accepting stops the press here; without it Qt would offer it to the parent widget.
            event->accept();
            return;
        }
        QLabel::mousePressEvent(event);
    }

private:
    bool notify_;
};

class SingleLineEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        // Qt finishes its own focus handling before the dialog hears of it, as the handler may
        // change the control.
        QLineEdit::focusOutEvent(event);
        NotifyOwnerDialog(*this, EN_KILLFOCUS);
    }
};

class MultiLineEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusOutEvent(event);
        NotifyOwnerDialog(*this, EN_KILLFOCUS);
    }
};

Qt::Alignment StaticAlignment(uint32_t styles) {
    // The first match wins: centre-image beats the horizontal styles and centres both ways, while
    // the others keep the text at the top.
    if (styles & kStyleCenterImage) {
        return Qt::AlignCenter;
    }
    if (styles & kStyleCenter) {
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    if (styles & kStyleRight) {
        return Qt::AlignRight | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QWidget* CreateButton(const ControlTemplate& entry, QWidget& dialog) {
    QAbstractButton* button = nullptr;
    if (entry.styles & kStyleCheckBox) {
        button = new QCheckBox(QString::fromUtf8(entry.text), &dialog);
    } else {
        auto* push = new QPushButton(QString::fromUtf8(entry.text), &dialog);
        // Enter never presses a button of ours: the dialogs decide what Enter does.
        push->setAutoDefault(false);
        push->setDefault(false);
        button = push;
    }
    // Qt emits clicked for a user's click but not for setChecked, so loading a check state does
    // not notify the dialog.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { NotifyOwnerDialog(*button, BN_CLICKED); });
    return button;
}

QWidget* CreateEdit(const ControlTemplate& entry, QWidget& dialog) {
    const QString text = QString::fromUtf8(entry.text);
    if (entry.styles & kStyleMultiLine) {
        auto* edit = new MultiLineEdit(text, &dialog);
        edit->setReadOnly((entry.styles & kStyleReadOnly) != 0);
        edit->setVerticalScrollBarPolicy((entry.styles & kStyleVerticalScroll)
                                             ? Qt::ScrollBarAsNeeded
                                             : Qt::ScrollBarAlwaysOff);
        // Otherwise a plain text edit would insert a tab character and hold the focus.
        edit->setTabChangesFocus(true);
        edit->setProperty(kWantsReturnProperty, (entry.styles & kStyleWantReturn) != 0);
        // Also fires when the program sets the text, unlike the single-line edit below. The
        // initial text is set before connecting, so it raises no event.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                         [edit] { NotifyOwnerDialog(*edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new SingleLineEdit(text, &dialog);
    edit->setReadOnly((entry.styles & kStyleReadOnly) != 0);
    if ((entry.styles & kStylePassword) != 0) {
        edit->setEchoMode(QLineEdit::Password);
    }
    // textEdited reports only the user's changes, so SetDlgItemText on this edit does not come
    // back as EN_CHANGE.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit] { NotifyOwnerDialog(*edit, EN_CHANGE); });
    return edit;
}

QWidget* CreateStatic(const ControlTemplate& entry, QWidget& dialog) {
    auto* label = new StaticControl(&dialog, (entry.styles & kStyleNotify) != 0);
    label->setText(QString::fromUtf8(entry.text));
    // Keeps Qt from reading markup in the text: "<b>" shows as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(StaticAlignment(entry.styles));
    // Wrapping needs both styles to be absent; either one keeps the text from wrapping.
    label->setWordWrap((entry.styles & (kStyleLeftNoWordWrap | kStyleCenterImage)) == 0);
    return label;
}

QWidget* CreateListBox(QWidget& dialog) {
    auto* list = new QListWidget(&dialog);
    // Follows the current row however it changes, so a selection made in code notifies the dialog
    // as well.
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [list] { NotifyOwnerDialog(*list, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [list] { NotifyOwnerDialog(*list, LBN_DBLCLK); });
    return list;
}

QWidget* CreateComboBox(QWidget& dialog) {
    auto* combo = new QComboBox(&dialog);
    // activated comes from the user's choice, even of the entry already current, and not from
    // setCurrentIndex.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo] { NotifyOwnerDialog(*combo, CBN_SELENDOK); });
    return combo;
}

QWidget* CreateByClass(const ControlTemplate& entry, QWidget& dialog) {
    switch (entry.kind) {
        case ControlClass::Button:
            return CreateButton(entry, dialog);
        case ControlClass::Edit:
            return CreateEdit(entry, dialog);
        case ControlClass::Static:
            return CreateStatic(entry, dialog);
        case ControlClass::ListBox:
            return CreateListBox(dialog);
        case ControlClass::ComboBox:
            return CreateComboBox(dialog);
        case ControlClass::Custom:
            break;
    }
    // An empty widget that holds the place; CDialog::AttachControl later copies its geometry, id
    // and focus policy to the real control.
    return new QWidget(&dialog);
}

}  // namespace

QWidget* CreateTemplateControl(const ControlTemplate& entry, QWidget& dialog) {
    QWidget* control = CreateByClass(entry, dialog);
    SetControlId(*control, entry.id);
    SetControlStyles(*control, entry.styles);
    SetControlClass(*control, entry.kind == ControlClass::Custom ? entry.customClass
                                                                 : ControlClassName(entry.kind));
    if (entry.kind == ControlClass::Static) {
        // A label with the tab stop style is reached by Tab alone, not by a click.
        control->setFocusPolicy((entry.styles & kStyleTabStop) ? Qt::TabFocus : Qt::NoFocus);
    } else if (entry.kind != ControlClass::Custom) {
        // Without the tab stop style a click still gives focus, but Tab skips the control. Custom
        // places keep QWidget's default, NoFocus.
        control->setFocusPolicy((entry.styles & kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (entry.styles & kStyleHidden) {
        // An explicit hide survives the showing of the dialog, and AttachControl passes it on to a
        // replacement.
        control->hide();
    }
    return control;
}

bool WantsReturn(const QWidget& control) {
    // A control never marked has no such property, which reads as false.
    return control.property(kWantsReturnProperty).toBool();
}

void SetWantsReturn(QWidget& control, bool wants) {
    control.setProperty(kWantsReturnProperty, wants);
}

}  // namespace tarveny
