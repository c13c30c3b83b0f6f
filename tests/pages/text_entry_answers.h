#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>

#include <optional>
#include <string>

#include "tests/ui/ui_test_support.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny::test {

// Answers the next text-entry box: the text typed and OK, or Cancel without a text.
inline void AnswerNextTextEntry(std::optional<std::string> text) {
    WhenModalOpens([text](QWidget& modal) {
        auto* entry = dynamic_cast<CTextEntryDlg*>(&modal);
        if (entry == nullptr) {
            ADD_FAILURE() << "the box that opened is no text entry";
            return;
        }
        if (!text) {
            entry->EndDialog(IDCANCEL);
            return;
        }
        qobject_cast<QLineEdit*>(entry->GetDlgItem(1166))->setText(QString::fromStdString(*text));
        static_cast<CHoverButton*>(entry->GetDlgItem(IDOK))->click();
    });
}

}  // namespace tarveny::test
