/*
 * Moves one value at a time between a dialog control and a field, in the direction fixed when the
 * exchange was made, so the same sequence of calls both fills a dialog and reads it back.
 */
#include "ui/mfc/data_exchange.h"

#include <charconv>

#include "ui/mfc/cdialog.h"
#include "ui/mfc/window_text.h"

namespace tarveny {

void DataExchange::Text(int32_t id, std::string& value) {
    QWidget* control = dialog_.GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    if (saving_) {
        value = WindowTextOf(*control);
    } else {
        SetWindowTextOf(*control, value);
    }
}

void DataExchange::Int(int32_t id, int32_t& value) {
    QWidget* control = dialog_.GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    if (!saving_) {
        SetWindowTextOf(*control, std::to_string(value));
        return;
    }
    const std::string text = WindowTextOf(*control);
    int32_t parsed = 0;
    // from_chars takes no leading space or plus sign, and the end check refuses leftovers: "-12"
    // is stored, while "12a", an empty text or a number beyond 32 bits keeps the old value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc() && end == text.data() + text.size()) {
        value = parsed;
    }
}

void DataExchange::Bool(int32_t id, bool& value) {
    QWidget* control = dialog_.GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    if (saving_) {
        value = CheckStateOf(*control);
    } else {
        SetCheckStateOf(*control, value);
    }
}

}  // namespace tarveny
