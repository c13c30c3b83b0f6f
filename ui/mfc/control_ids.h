#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace tarveny {

// Every control of a dialog carries its control id and the name of its window class
// ("BUTTON", "EDIT", "STATIC", ...), by which notifications are routed.
void SetControlId(QWidget& control, int32_t id);
// 0 for a widget that is no dialog control.
int32_t ControlIdOf(const QWidget& control);
void SetControlClass(QWidget& control, const char* className);
std::string ControlClassOf(const QWidget& control);

// The template styles of the control (resources/dialogs ControlStyle); 0 when none.
void SetControlStyles(QWidget& control, uint32_t styles);
uint32_t ControlStylesOf(const QWidget& control);

// Tells the dialog that holds the control (its nearest CDialog ancestor) about an event of
// the control, as OnCommand(id, code). Nothing for a control outside any dialog.
void NotifyOwnerDialog(QWidget& control, int32_t code);

}  // namespace tarveny
