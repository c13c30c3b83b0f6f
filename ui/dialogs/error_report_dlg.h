#pragma once

#include <string>

#include "ui/mfc/cdialog.h"

namespace tarveny {

// The error report after a crash (template 735, a plain system dialog): what happened, the
// error location in a read-only edit the user can copy from, and a note naming the crash
// log and the support address to send both to. Close ends it.
class CErrorReportDlg : public CDialog {
public:
    explicit CErrorReportDlg(QWidget* parent = nullptr);

    void SetErrorLocation(const std::string& location) { location_ = location; }
    const std::string& GetErrorLocation() const { return location_; }
    void SetLogPath(const std::string& path) { logPath_ = path; }

    // The note's text for the log and the support address.
    static std::string NoteText(const std::string& logPath, const std::string& supportAddress);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    std::string location_;
    std::string logPath_;
};

}  // namespace tarveny
