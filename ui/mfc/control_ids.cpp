/*
 * Keeps each control's id, class name and styles as dynamic properties on the widget, so any Qt
 * widget can serve as a dialog control without a common base class. NotifyOwnerDialog reads the id
 * back when it reports an event.
 */
#include "ui/mfc/control_ids.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>

#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {
constexpr const char* kControlIdProperty = "tarvenyControlId";
constexpr const char* kControlClassProperty = "tarvenyControlClass";
constexpr const char* kControlStylesProperty = "tarvenyControlStyles";
}  // namespace

void SetControlId(QWidget& control, int32_t id) {
    control.setProperty(kControlIdProperty, id);
}

int32_t ControlIdOf(const QWidget& control) {
    return control.property(kControlIdProperty).toInt();
}

void SetControlClass(QWidget& control, const char* className) {
    // QByteArray copies the characters, so the caller's string need not outlive the call.
    control.setProperty(kControlClassProperty, QByteArray(className));
}

std::string ControlClassOf(const QWidget& control) {
    return control.property(kControlClassProperty).toByteArray().toStdString();
}

void SetControlStyles(QWidget& control, uint32_t styles) {
    control.setProperty(kControlStylesProperty, styles);
}

uint32_t ControlStylesOf(const QWidget& control) {
    return control.property(kControlStylesProperty).toUInt();
}

void NotifyOwnerDialog(QWidget& control, int32_t code) {
    // Starts at the parent, so a CDialog used as a control reports to the dialog around it, not to
    // itself.
    for (QWidget* parent = control.parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (auto* dialog = dynamic_cast<CDialog*>(parent)) {
            dialog->OnCommand(ControlIdOf(control), code);
            return;
        }
    }
}

}  // namespace tarveny
