/*
 * Shows a crash's location in a read-only field, with a note that names the log file and where to
 * send both. The log path must be set before DoModal, because OnInitDialog builds the note from it
 * once.
 */
#include "ui/dialogs/error_report_dlg.h"

#include <QPlainTextEdit>

#include "platform/maker_addresses.h"
#include "ui/mfc/data_exchange.h"

namespace tarveny {
namespace {
constexpr int32_t kErrorReportTemplate = 735;
constexpr int32_t kLocationId = 1914;
constexpr int32_t kNoteId = 1915;
}  // namespace

CErrorReportDlg::CErrorReportDlg(QWidget* parent) : CDialog(kErrorReportTemplate, parent) {
    // Not a skinned dialog of the program: the system's own dialog with its title bar.
    setWindowFlags(Qt::Dialog);
    setWindowTitle("Tarveny error report");
}

std::string CErrorReportDlg::NoteText(const std::string& logPath, const std::string& supportAddress) {
    return "Please send the error location above, together with the file " + logPath + ", to " +
           supportAddress + ".";
}

bool CErrorReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Read-only rather than disabled, so the location can still be selected and copied.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kLocationId))) {
        edit->setReadOnly(true);
    }
    SetDlgItemText(kNoteId, NoteText(logPath_, SupportAddress()));
    return true;
}

void CErrorReportDlg::DoDataExchange(DataExchange& exchange) {
    // Ties location_ to the field, which OnInitDialog therefore does not fill itself.
    exchange.Text(kLocationId, location_);
}

}  // namespace tarveny
