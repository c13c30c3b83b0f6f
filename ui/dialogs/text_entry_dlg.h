#pragma once

#include <string>

#include "ui/dialogs/skin_dialog.h"

namespace tarveny {

// A prompt with one edit field that must not be left empty (new folder names, renames).
// OK (or Enter) with an empty entry is refused with an error and the box stays open.
class CTextEntryDlg : public CSkinDialog {
public:
    CTextEntryDlg(QWidget* parent, const std::string& caption, const std::string& okText);

    void SetPrompt(const std::string& prompt) { prompt_ = prompt; }
    void SetEntry(const std::string& entry) { entry_ = entry; }
    void SetTitle(const std::string& title) { title_ = title; }
    // The entry; valid after IDOK.
    const std::string& GetEntry() const { return entry_; }

    bool PreTranslateKey(QKeyEvent& event) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    std::string okText_;
    std::string prompt_;
    std::string entry_;
    std::string title_;
};

}  // namespace tarveny
