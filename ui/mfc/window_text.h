#pragma once

#include <string>

class QWidget;

namespace tarveny {

// The text of a control, whatever its kind (label, edit, button, list choice or an
// owner-drawn TextControl); UTF-8. Empty for a widget that has none.
std::string WindowTextOf(const QWidget& control);
// Sets it; false for a widget that has no text.
bool SetWindowTextOf(QWidget& control, const std::string& text);

// The check state of a check box or an owner-drawn CheckControl; false for others.
bool CheckStateOf(const QWidget& control);
bool SetCheckStateOf(QWidget& control, bool checked);

}  // namespace tarveny
