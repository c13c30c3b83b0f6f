#pragma once

class QWidget;

namespace tarveny {

struct ControlTemplate;

// Makes the standard control of a template entry as a child of the dialog: a push button
// or check box, a single- or multi-line edit, a label, a list or combo box, or an empty
// place for a custom control. The control carries its id and class name and reports its
// events to the dialog with the standard notification codes.
QWidget* CreateTemplateControl(const ControlTemplate& control, QWidget& dialog);

// True for an edit control that keeps Enter for a line break.
bool WantsReturn(const QWidget& control);
// Marks a control that takes Enter itself (a browser following its focused link).
void SetWantsReturn(QWidget& control, bool wants);

}  // namespace tarveny
