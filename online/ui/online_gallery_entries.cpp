// The gallery entries of the online account's dialogs: sign-in idle and busy (the busy
// picture on its visible tick), the account status, and the account creation idle and
// busy, with sample values. Linked as an object library, so that its registration always
// runs. The busy looks start a flow whose timer is stopped: nothing is sent.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <map>
#include <memory>

#include "core/files/program_folders.h"
#include "online/server_config_source.h"
#include "online/ui/address_book_dlg.h"
#include "online/ui/account_dialog_look.h"
#include "online/ui/account_status_dlg.h"
#include "online/ui/content_browser.h"
#include "online/ui/create_account_dlg.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "online/ui/download_templates_tab_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "online/ui/upload_show_dlg.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A configuration that names no server.
class GalleryServerConfig final : public ServerConfigSource {
public:
    int32_t Serial() const override { return 0; }
    std::string MainServer() const override { return {}; }
    std::string CheckUrl() const override { return {}; }
    bool TakeReply(std::string_view) override { return false; }
    bool Save() override { return false; }
    void SetHServer(const std::string&) override {}
};

GalleryServerConfig& SampleServerConfig() {
    static GalleryServerConfig config;
    return config;
}

// Refreshes the busy dialog until its blinking picture shows.
void ShowBusyPicture(CAppDialog& dialog) {
    for (int refresh = 0; refresh < 6 && dialog.GetDlgItem(kAccountBusyPictureId)->isHidden();
         ++refresh) {
        dialog.UpdateControls();
    }
}

std::unique_ptr<QWidget> SignInEntry(bool busy) {
    auto dialog = std::make_unique<CSignInDlg>(nullptr, SampleServerConfig());
    dialog->EnsureInitialized();
    dialog->SetDlgItemText(1249, "anna_b");
    dialog->SetDlgItemText(1250, "sample1");
    if (busy) {
        dialog->OnCommand(1253, BN_CLICKED);
        dialog->KillTimer(CSignInDlg::kTimerId);
        ShowBusyPicture(*dialog);
    }
    return dialog;
}

std::unique_ptr<QWidget> CreateAccountEntry(bool busy) {
    auto dialog = std::make_unique<CCreateAccountDlg>(nullptr, SampleServerConfig());
    dialog->EnsureInitialized();
    for (const auto& [id, text] : {std::pair{1262, "anna_b"}, std::pair{1263, "sample1"},
                                   std::pair{1264, "sample1"}, std::pair{1266, "anna@example.org"},
                                   std::pair{1505, "1975"}}) {
        dialog->SetDlgItemText(id, text);
    }
    if (busy) {
        dialog->OnCommand(IDOK, BN_CLICKED);
        dialog->KillTimer(CCreateAccountDlg::kTimerId);
        ShowBusyPicture(*dialog);
    }
    return dialog;
}

// The upload dialog for a show named "Summer at the lake", to the hosted account or to the
// user's own site, or sending its movie.
std::unique_ptr<QWidget> UploadShowEntry(CUploadShowDlg::Destination destination,
                                         bool uploading) {
    auto dialog = std::make_unique<CUploadShowDlg>(nullptr);
    dialog->EnsureInitialized();
    // The compression tip waits for the dialog to show; the gallery shows the dialog alone.
    dialog->KillTimer(CUploadShowDlg::kTipTimer);
    dialog->SetDlgItemText(1625, "Summer at the lake");
    dialog->ApplyAndUpdate();
    if (destination == CUploadShowDlg::Destination::OwnSite) {
        dialog->OnCommand(1688, STN_CLICKED);
    }
    if (uploading) {
        dialog->BeginProgress(false);
        dialog->SetProgress(0.4f, "Uploading show file");
        dialog->UpdateControls();
    }
    return dialog;
}

// The address book on a sample book in the scratch folder (the user's own stays untouched),
// with two contacts marked, and with the calendar open on a birthday.
std::unique_ptr<QWidget> AddressBookEntry(bool calendarOpen) {
    const AddressBookFile sample(GetScratchFolder() + "/gallery-address.txt");
    sample.Write(std::vector<AddressBookContact>{
        {"Anna Berg", "anna@example.org", "6/15/1990", true},
        {"Bruno Costa", "bruno@example.org", "01/01/1985", false},
        {"Clara Diaz", "clara@example.org", "11/3/1978", true},
        {"David Evans", "david@example.org", "2/28/2001", false},
        {"<New>", "<New>", "01/01/1985", false}});
    auto dialog = std::make_unique<CAddressBookDlg>(nullptr, sample);
    dialog->EnsureInitialized();
    dialog->OnCellClicked(1, CAddressBookDlg::kSelectedColumn);
    dialog->OnCellClicked(2, CAddressBookDlg::kSelectedColumn);
    if (calendarOpen) {
        dialog->OnCellClicked(3, CAddressBookDlg::kBirthdayColumn);
    }
    return dialog;
}

// The e-card page with a card filled in, idle or sending (its timer stopped before the
// first step, so nothing is sent).
std::unique_ptr<QWidget> ECardPageEntry(bool sending) {
    auto page = std::make_unique<CInsertMessagesTabDlg>(nullptr);
    page->EnsureInitialized();
    for (const auto& [id, text] :
         {std::pair{1075, "Ben Miller"}, std::pair{1076, "ben@example.org"},
          std::pair{1083, "Dora"}, std::pair{1084, "dora@example.org"},
          std::pair{1073, "Anna Baker"}, std::pair{1074, "anna@example.org"},
          std::pair{1267, "Our summer at the lake"},
          std::pair{1077, "Hello both,\nhere are the photos of our week at the lake.\nAnna"}}) {
        page->SetDlgItemText(id, text);
    }
    page->ApplyAndUpdate();
    if (sending) {
        page->StartSending(
            SampleServerConfig(), [](uint32_t) { return std::optional<std::string>(); },
            ECardMovie{"sample.swf", {1, 2, 3}, 1});
        page->KillTimer(CInsertMessagesTabDlg::kSendTimerId);
        page->UpdateControls();
    }
    return page;
}

// A theme template thumbnail: a card in the colour with a white flower.
QImage DownloadGalleryThumbnail(QRgb colour) {
    QImage image(60, 45, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(30, 22), 12, 12);
    return image;
}

// Page 6 showing a theme template section page of the site builder's markup, its
// thumbnails already fetched: nothing is loaded. While downloading, the progress row shows
// with Cancel; the fetch itself waits for a timer that is stopped.
std::unique_ptr<QWidget> DownloadPageEntry(bool downloading) {
    auto page = std::make_unique<CDownloadTemplatesTabDlg>(nullptr);
    page->EnsureInitialized();
    const PixelRect client = page->GetClientRect();
    page->Layout(client.left, client.top, client.right, client.bottom);
    const std::string site = "https://www.ostrevane.example/downloadmore/";
    std::string rows;
    std::map<std::string, QImage> images;
    const std::pair<const char*, QRgb> templates[] = {
        {"Lily", 0xE07AA0}, {"Sunflower", 0xE8C040}, {"Bluebell", 0x5A78D0}};
    for (const auto& [name, colour] : templates) {
        const std::string link = "Component/Templates-DownloadMore/Flowers/" + std::string(name);
        const std::string picture = "images/thm_Flowers" + std::string(name) + ".jpg";
        rows += "<TR HEIGHT=50 BGCOLOR=#FFFFFF><TD WIDTH = 150><A HREF=\"" + link +
                ".aft\"><FONT FACE='Arial, Helvetica, sans-serif' COLOR=#222222 SIZE=2>" +
                name + "</FONT></A></TD><TD><A HREF=\"" + link + ".aft\"><IMG SRC=\"" +
                picture + "\" BORDER=0></A></TD></TR>";
        images[site + picture] = DownloadGalleryThumbnail(colour);
    }
    page->GetBrowser()->ShowPage(
        "<TABLE BORDER=1 BORDERCOLOR=#999999 CELLPADDING=0 CELLSPACING=0><TR BGCOLOR=#DDFFDD>"
        "<TD WIDTH=300>&nbsp;&nbsp;<B><FONT FACE='Arial, Helvetica, sans-serif' COLOR=#333333 "
        "SIZE=2>Flowers</FONT></B></TD></TR><TR><TD BGCOLOR=#FFFFFF><TABLE BORDER=0 "
        "CELLPADDING=0 CELLSPACING=0 BGCOLOR=#FFFFFF>" +
            rows + "</TABLE></TD></TR></TABLE>",
        site + "themetemplate.html", std::move(images));
    if (downloading) {
        page->StartDownload(site + "Component/Templates-DownloadMore/Flowers/Lily.aft");
        page->KillTimer(CDownloadTemplatesTabDlg::kTimerId);
        page->SetProgress(0.4f, "Downloading Lily.aft");
    }
    return page;
}

const bool kOnlineGalleryRegistered = AddGalleryEntries({
    {"sign-in", [] { return SignInEntry(false); }},
    {"sign-in-busy", [] { return SignInEntry(true); }},
    {"account-status-expired",
     [] { return Initialized(std::make_unique<CAccountStatusDlg>(nullptr, true, 3)); }},
    {"create-account", [] { return CreateAccountEntry(false); }},
    {"create-account-busy", [] { return CreateAccountEntry(true); }},
    {"upload-show-hosted",
     [] { return UploadShowEntry(CUploadShowDlg::Destination::Hosted, false); }},
    {"upload-show-own-site",
     [] { return UploadShowEntry(CUploadShowDlg::Destination::OwnSite, false); }},
    {"upload-show-uploading",
     [] { return UploadShowEntry(CUploadShowDlg::Destination::OwnSite, true); }},
    {"address-book", [] { return AddressBookEntry(false); }},
    {"address-book-calendar", [] { return AddressBookEntry(true); }},
    {"ecard-page", [] { return ECardPageEntry(false); }},
    {"ecard-page-sending", [] { return ECardPageEntry(true); }},
    {"download-page", [] { return DownloadPageEntry(false); }},
    {"download-page-downloading", [] { return DownloadPageEntry(true); }},
});

}  // namespace
}  // namespace tarveny
