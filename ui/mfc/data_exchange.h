#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class CDialog;

// One run of a dialog's data exchange: with saving, the controls' values are read into
// the dialog's fields; without, the fields are shown in the controls. A field whose
// control the template does not have is left alone, so one exchange serves dialogs that
// share code but not every control.
class DataExchange {
public:
    DataExchange(CDialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    bool IsSaving() const { return saving_; }

    void Text(int32_t id, std::string& value);
    // A number in the control's text; a text that is no whole number leaves the field.
    void Int(int32_t id, int32_t& value);
    void Bool(int32_t id, bool& value);

private:
    CDialog& dialog_;
    bool saving_;
};

}  // namespace tarveny
