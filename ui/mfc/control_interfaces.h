#pragma once

#include <string>

namespace tarveny {

// What owner-drawn controls offer the dialog's data exchange and window-text access in
// place of the Qt widgets' own text and check state.
class TextControl {
public:
    virtual ~TextControl() = default;
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class CheckControl {
public:
    virtual ~CheckControl() = default;
    virtual bool GetCheck() const = 0;
    virtual void SetCheck(bool checked) = 0;
};

}  // namespace tarveny
