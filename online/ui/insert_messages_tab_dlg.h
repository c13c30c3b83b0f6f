#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/ecard_send_flow.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/ecard_page_services.h"

namespace tarveny {

class CProgressBar;
class DocumentServerConfig;
class QuintaloeDoc;
class ServerConfigSource;

// The e-card page (page 7): up to six recipients, the sender, a subject and a message.
// "Send" checks the card, exports the show as a compact movie (with progress and Cancel),
// then timer 3 steps the sending through the online service (with its own progress and
// Abort) and, when the card went, shows the player page and the good news. While the
// sending runs, the main window's close box is ignored. The sender, recipient 1 and the
// message are kept in the document's "Card Detail" values between uses.
class CInsertMessagesTabDlg final : public CPageDialog, public ECardPageServices {
public:
    static constexpr int32_t kTemplateId = 155;
    static constexpr int32_t kSendTimerId = 3;
    static constexpr int32_t kSendMilliseconds = 100;

    explicit CInsertMessagesTabDlg(QWidget* mainWindow,
                                   InternetSessionOptions options = OnlineSessionOptions());
    ~CInsertMessagesTabDlg() override;

    // ECardPageServices
    void SetRecipientCredits(int32_t credits) override;
    void SetUnlimitedRecipients(bool unlimited) override { unlimited_ = unlimited; }

    std::string GetTitle() const override { return "Insert Messages"; }
    // Reads the controls, trims the recipients and keeps the "Card Detail" values.
    void Apply() override;
    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;
    void OnTimer(int32_t id) override;
    void OnDestroyPage() override;

    void OnSend();
    // Sends the card with an exported movie through the configuration, which must outlive
    // the sending; timer 3 steps it.
    void StartSending(ServerConfigSource& config, ECardSendFlow::ServerPicker pickServer,
                      ECardMovie movie);
    void OnAbort();
    void OnBack();
    bool IsSending() const { return flow_ != nullptr && flow_->IsBusy(); }
    const ECardMessage& GetCard() const { return card_; }
    // The sending under way or last run; nullptr before the first.
    ECardSendFlow* GetFlow() const { return flow_.get(); }
    const std::string& GetCreditsText() const { return creditsText_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void ReadCardDetail();
    // Exports the show and reads the movie; nothing (with the message shown, unless the
    // user cancelled) when that failed.
    // Exports the show's movie for the card on the worker; `exported` gets it.
    void ExportMovie(QuintaloeDoc& show, std::function<void(ECardMovie)> exported);
    // The exported file read and removed; a failure (not a cancel) is reported.
    std::optional<ECardMovie> ReadExportedMovie(const QuintaloeDoc& show, bool written);
    void StepSending();
    void EndSending();
    void ReportSent();
    void OnCancelExport();
    void RemoveMovieFile();
    void EnableEditing(bool enable);

    InternetSessionOptions options_;
    ECardMessage card_;
    std::string creditsText_;
    int32_t credits_ = 0;
    bool unlimited_ = false;
    std::string moviePath_;
    bool exporting_ = false;
    bool cancelled_ = false;
    bool inTimer_ = false;
    std::unique_ptr<DocumentServerConfig> serverConfig_;
    std::unique_ptr<ECardSendFlow> flow_;
    CProgressBar* sendProgress_ = nullptr;
};

}  // namespace tarveny
