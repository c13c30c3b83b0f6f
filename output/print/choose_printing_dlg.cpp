// The print page's controls, photos and layout; the preview and print steps are in
// choose_printing_dlg_run.cpp.
#include "output/print/choose_printing_dlg.h"

#include <QLocale>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QPrinterInfo>

#include <algorithm>
#include <string>
#include <vector>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "output/print/document_picture_source.h"
#include "output/print/print_dialogs.h"
#include "output/print/print_layout_preview_wnd.h"
#include "output/print/print_run.h"
#include "output/print/print_target.h"
#include "output/print/printer_print_target.h"
#include "platform/folders.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kPrintPageColor = 0xFFFFFE;
constexpr int32_t kPrintBannerId = 1395;
constexpr int32_t kPrintBannerBitmap = 322;
constexpr int32_t kPrintStripBarId = 1392;
constexpr int32_t kPrintPreviewId = 1503;
constexpr int32_t kPrintBackId = 1092;
constexpr int32_t kPrintMenuId = 1185;
constexpr int32_t kPrintMargin = 10;
constexpr int32_t kPrintStripWidth = 250;
constexpr int32_t kPrintPdfResolution = 300;
constexpr const char* kPrintLayoutFailedText =
    "Unable to reorder layout. The paper size is not suitable for the selected layout!\n"
    "The layout now is set to use full size";

// Labels that get the page's style and are not reached through a named constant.
constexpr int32_t kPrintLabels[] = {1574, 1751, 1746, 1743, 1740};

constexpr HoverButtonLook kPrintButtons[] = {
    {CChoosePrintingDlg::kPrintId, 399, "Print now"},
    {CChoosePrintingDlg::kPrinterSettingsId, 440, "Printer Settings"},
    {CChoosePrintingDlg::kPrintAllId, 361, "Print all"},
    {CChoosePrintingDlg::kClearAllId, 362, "Clear all"},
    {CChoosePrintingDlg::kPreviousPageId, 285, "Select previous photo"},
    {CChoosePrintingDlg::kNextPageId, 286, "Select next photo"},
    {kPrintBackId, 160, "Back"},
    {kPrintMenuId, 172, "Go to menu"},
};

// The PDF proposed when the machine has no printer: "<show title>.pdf" in the documents
// folder, the title kept to one file name.
std::string ProposedPdfPath(const QuintaloeDoc* document) {
    std::string name = document != nullptr ? document->GetTrimmedTitle() : std::string();
    // A slash would make the title a path, so "Spring/Summer" becomes "Spring-Summer.pdf".
    std::replace(name.begin(), name.end(), '/', '-');
    // An empty title gives "Tarveny.pdf". A leading dot would hide the file, so ".notes" becomes
    // "Tarveny.notes.pdf".
    if (name.empty() || name.front() == '.') {
        name = "Tarveny" + name;
    }
    return DocumentsFolder() + "/" + name + ".pdf";
}

// Paper for the PDF output only; a real printer keeps the size it reports itself.
QPageSize LocalPaper() {
    const QLocale::Territory territory = QLocale().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

CChoosePrintingDlg::CChoosePrintingDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kPrintPageColor),
      dialogs_(std::make_unique<QtPrintDialogs>()) {
    SetHelpContext(kHelpContext);
}

CChoosePrintingDlg::~CChoosePrintingDlg() = default;

void CChoosePrintingDlg::SetPrintDialogs(std::unique_ptr<PrintDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

bool CChoosePrintingDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    return true;
}

void CChoosePrintingDlg::AttachControls() {
    banner_ = Attach(kPrintBannerId, new CBitmapView(kPrintBannerBitmap));
    // A strip_ that is not null stands for all the controls made here: the other methods test it
    // before they touch the page.
    strip_ = Attach(kStripId, new CPhotoLView(this, PhotoStripOptions::Print()));
    // The layout keeps the bar 4 pixels right of the strip.
    PlaceSkinScrollBar(*this, kPrintStripBarId, strip_, Qt::Vertical, 4);
    preview_ = Attach(kPrintPreviewId, new CPrintLayoutPreviewWnd(true));
    layoutLabel_ = Attach(kLayoutId, new CSkinLabel(nullptr, GetPrintSizeName(sizeIndex_), -1, 0));
    // Needs the label just made, and widens it before the page is laid out around it.
    FitLayoutLabel();
    Attach(kCopiesId, new CFramedEdit);
    decorationsCheck_ = Attach(kDecorationsCheckId, new CPictureCheck(-1));
    for (int32_t id : kPrintLabels) {
        AttachLabel(id, 3);
    }
    AttachHoverButtons(kPrintButtons);
    strip_->StartTimer();
}

void CChoosePrintingDlg::DoDataExchange(DataExchange& exchange) {
    // The field can bring in a number out of range; UpdateControls limits it before it is used
    // there.
    exchange.Int(kCopiesId, copies_);
}

bool CChoosePrintingDlg::IsWorking() const {
    // There is no run until the page has been activated with a show open, so a null run_ counts as
    // idle.
    return IsBusy() || (run_ != nullptr && !run_->IsIdle());
}

void CChoosePrintingDlg::OnActivate() {
    QuintaloeDoc* document = GetEditedShow();
    // The printer comes first because it sets paper_, which RelayoutPages needs below.
    SetUpPrinter();
    // The cache is emptied before the new picture source is given the folder, so pictures of an
    // earlier visit are not taken for current ones.
    EmptyFolder(GetCacheFolder());
    if (document != nullptr) {
        pictures_ = std::make_unique<DocumentPictureSource>(*document, GetCacheFolder());
        pictures_->SetDecorations(decorations_);
        // The run is built on the source made just above, so the order matters. The callback looks
        // at workerProgress_ at each call, so a receiver set later is still served, and reports
        // without one are dropped.
        run_ = std::make_unique<PrintRun>(*pictures_, [this](double fraction, const std::string& text) {
            if (workerProgress_) {
                workerProgress_(fraction, text);
            }
        });
    }
    // The photos are reloaded only when the flag asks for it, but the pages are laid out on each
    // activation, since the paper may have changed.
    ReloadPhotos();
    RelayoutPages();
    RebuildPreview();
    UpdateControls();
}

// The default printer, landscape; without one, a PDF file in the documents folder.
void CChoosePrintingDlg::SetUpPrinter() {
    // The printer is made once and kept, so settings made on it last from one visit to the next.
    if (printer_ == nullptr) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // A PDF needs its resolution and paper set by hand below, as there is no printer to take
        // them from.
        printer_ = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (info.isNull()) {
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setResolution(kPrintPdfResolution);
            printer_->setPageSize(LocalPaper());
        }
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    // Outside the block above, so that the proposed name follows the show now open and not the one
    // open when the printer was made.
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        printer_->setOutputFileName(QString::fromStdString(ProposedPdfPath(GetEditedShow())));
    }
    // Read last, because the format, resolution, paper and orientation set above all bear on the
    // page.
    paper_ = MakePrintTarget(*printer_)->Page();
}

void CChoosePrintingDlg::ReloadPhotos() {
    QuintaloeDoc* document = GetEditedShow();
    // Without a show the flag is left set, so the photos are still loaded at a later activation.
    if (strip_ == nullptr || document == nullptr || !AppState::IsPrintPageFlag()) {
        return;
    }
    AppState::ClearPrintPageFlag();
    // The update bracket holds the refill together as one change of the strip.
    strip_->BeginUpdate(true);
    strip_->RemoveAll();
    SyncPhotoItems(*strip_, *document,
                   [this](PhotoSlot& slot, TextItem& caption) { strip_->AddItem(slot, &caption, false, false); });
    strip_->EndUpdate(true);
    // One photo is checked from the start, so the page opens with something to print. An empty
    // show has no first item and stays without a page.
    if (CSlotThumbItem* first = strip_->GetSlotItem(0)) {
        strip_->SelectOnly(first);
        first->SetChecked(true);
    }
}

void CChoosePrintingDlg::RelayoutPages() {
    // The items are rebuilt from the check boxes each time. With photos 1 and 3 of five checked,
    // there are two items, whose photoIndex is 1 and 3.
    items_.clear();
    if (strip_ == nullptr || pictures_ == nullptr) {
        return;
    }
    for (int32_t index = 0; index < strip_->GetCount(); ++index) {
        if (!strip_->GetSlotItem(index)->IsChecked()) {
            continue;
        }
        // The strip's position is also the index into the picture source, so both must keep the
        // show's photos in the same order.
        const PrintedSize size = pictures_->SizeOf(index);
        PrintItem item;
        item.photoWidth = size.width;
        item.photoHeight = size.height;
        item.photoIndex = index;
        items_.push_back(item);
    }
    // When the chosen size does not fit the paper, the user is told and the full size takes its
    // place. The new sizeIndex_ stays in force, and UpdateControls puts its name on the label.
    if (!LayoutPrintPages(sizeIndex_, paper_, items_)) {
        previewPage_ = 0;
        Prompt({PromptKind::Error, kPrintLayoutFailedText});
        sizeIndex_ = kPrintFullSize;
        LayoutPrintPages(sizeIndex_, paper_, items_);
    }
    // Fewer checked photos or a smaller size can take the shown page away: at index 3 with two
    // pages left, the preview goes back to the first. With no pages the index is 0 too.
    if (previewPage_ >= CountPrintPages(items_)) {
        previewPage_ = 0;
    }
}

int32_t CChoosePrintingDlg::CountSheets() const {
    // Three pages in two copies make six sheets.
    return CountPrintPages(items_) * copies_;
}

void CChoosePrintingDlg::ChoosePrintSize(int32_t sizeIndex) {
    // Choosing the current size again does nothing, which spares a new layout and preview.
    if (sizeIndex == sizeIndex_ || sizeIndex < 0 || sizeIndex >= kPrintSizeCount) {
        return;
    }
    sizeIndex_ = sizeIndex;
    RelayoutPages();
    RebuildPreview();
    UpdateControls();
}

// The label shows the chosen size's name, so it is made wide enough for the longest one.
void CChoosePrintingDlg::FitLayoutLabel() {
    std::vector<std::string> names;
    for (int32_t size = 0; size < kPrintSizeCount; ++size) {
        names.push_back(GetPrintSizeName(size));
    }
    // The label is only ever widened, so a width from the dialog's template that is larger stays.
    layoutLabel_->resize(std::max(layoutLabel_->width(), layoutLabel_->WidthToFit(names)), layoutLabel_->height());
}

void CChoosePrintingDlg::OnLayoutMenu() {
    if (IsWorking() || layoutLabel_ == nullptr) {
        return;
    }
    QMenu menu(this);
    for (int32_t size = 0; size < kPrintSizeCount; ++size) {
        // The menu carries the size plus 1, and the 1 is taken off again below; size 0 travels as
        // 1.
        menu.addAction(QString::fromStdString(GetPrintSizeName(size)))->setData(size + 1);
    }
    const QAction* chosen = menu.exec(layoutLabel_->mapToGlobal(QPoint(0, layoutLabel_->height() + 3)));
    if (chosen != nullptr) {
        ChoosePrintSize(chosen->data().toInt() - 1);
    }
}

void CChoosePrintingDlg::OnToggleDecorations() {
    decorations_ = !decorations_;
    if (pictures_ != nullptr) {
        // Before the first activation there is no source yet; OnActivate passes decorations_ on
        // when it makes one.
        pictures_->SetDecorations(decorations_);
    }
    // The sizes are asked of the source again, as they are read under the new setting, and not
    // only the picture is redrawn.
    RelayoutPages();
    RebuildPreview();
    UpdateControls();
}

void CChoosePrintingDlg::SetAllChecks(bool checked) {
    if (strip_ == nullptr) {
        return;
    }
    for (int32_t index = 0; index < strip_->GetCount(); ++index) {
        strip_->GetSlotItem(index)->SetChecked(checked);
    }
    strip_->Invalidate();
    // Clearing all checks leaves no items and thus no pages, and UpdateControls then disables
    // Print.
    RelayoutPages();
    RebuildPreview();
    UpdateControls();
}

void CChoosePrintingDlg::OnItemSelected(CThumbItemBase* /*item*/) {
    // Which item changed does not matter, since the layout reads all the check boxes again.
    RelayoutPages();
    RebuildPreview();
    UpdateControls();
}

void CChoosePrintingDlg::OnCommand(int32_t id, int32_t code) {
    // Buttons report BN_CLICKED and labels STN_CLICKED, and this page has both kinds.
    const bool click = code == BN_CLICKED || code == STN_CLICKED;
    // While a print or preview is at work, the page's own commands are not carried out and go to
    // the base class.
    if (!click || IsWorking()) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kPrintId:
            OnPrint(false);
            break;
        case kPrinterSettingsId:
            OnPrint(true);
            break;
        case kPrintAllId:
            SetAllChecks(true);
            break;
        case kClearAllId:
            SetAllChecks(false);
            break;
        case kNextPageId:
            // Tested here as well as in UpdateControls, so the index stays within the pages even
            // if a disabled state is out of date.
            if (previewPage_ + 1 < CountPrintPages(items_)) {
                ++previewPage_;
                RebuildPreview();
            }
            break;
        case kPreviousPageId:
            if (previewPage_ > 0) {
                --previewPage_;
                RebuildPreview();
            }
            break;
        case kLayoutId:
            OnLayoutMenu();
            break;
        case kDecorationsCheckId:
        case kDecorationsLabelId:
            OnToggleDecorations();
            break;
        case kPrintBackId:
            LeavePage(kPlayerPage);
            break;
        case kPrintMenuId:
            LeavePage(kMainMenuPage);
            break;
        default:
            CPageDialog::OnCommand(id, code);
            // Returning skips the update below, which is meant for the page's own commands.
            return;
    }
    UpdateControls();
}

void CChoosePrintingDlg::LeavePage(int32_t page) {
    UpdateControls();
    if (strip_ != nullptr) {
        strip_->RemoveAll();
        // The strip is now empty, so the flag has to be set for ReloadPhotos to fill it next time.
        // The check marks go with the items, and the next visit starts with the first photo alone.
        AppState::SetPrintPageFlag();
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, true);
    }
}

void CChoosePrintingDlg::OnShowClosed() {
    // The run goes before the picture source it was built on, and the source before its document
    // is gone.
    run_.reset();
    target_.reset();
    pictures_.reset();
    items_.clear();
    if (strip_ != nullptr) {
        strip_->RemoveAll();
    }
    if (preview_ != nullptr) {
        preview_->ClearPicture();
    }
    // Makes the next activation fill the strip from whichever show is open then.
    AppState::SetPrintPageFlag();
}

void CChoosePrintingDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CChoosePrintingDlg::UpdateControls() {
    // The limit comes first, because the sheet count below is made with copies_.
    copies_ = std::clamp(copies_, 1, kMostCopies);
    const bool idle = !IsWorking();
    const int32_t pages = CountPrintPages(items_);
    const std::string printed = "Printed: " + std::to_string(pages * copies_) + " pages";
    // The text is set only when it differs, which avoids styling and redrawing the label at each
    // update.
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kPrintedLabelId)); label != nullptr && label->GetText() != printed) {
        label->SetText(printed);
        ApplyLabelStyle(*label, 3);
    }
    // The index starts at 0 and the text at 1, so "Page: 1" is also shown when there are no pages.
    const std::string pageText = "Page: " + std::to_string(previewPage_ + 1);
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kPageLabelId)); label != nullptr && label->GetText() != pageText) {
        label->SetText(pageText);
        ApplyLabelStyle(*label, 3);
    }
    if (strip_ != nullptr) {
        strip_->SetSelectable(idle);
        strip_->EnableInput(idle);
        strip_->Invalidate();
        strip_->verticalScrollBar()->setEnabled(idle);
        decorationsCheck_->Enable(idle);
        decorationsCheck_->SetCheck(decorations_);
        layoutLabel_->SetText(GetPrintSizeName(sizeIndex_));
    }
    // With three pages the last index is 2, and 2 + 1 < 3 fails, so Next is disabled there.
    EnableDlgItem(kNextPageId, idle && previewPage_ + 1 < pages);
    EnableDlgItem(kPreviousPageId, idle && previewPage_ > 0);
    // Back and the menu button are among these, so the page cannot be left by them during a run.
    for (int32_t id : {kPrinterSettingsId, kCopiesId, kPrintAllId, kClearAllId, kLayoutId, kDecorationsLabelId,
                       kPrintBackId, kPrintMenuId}) {
        EnableDlgItem(id, idle);
    }
    EnableDlgItem(kPrintId, idle && pages > 0);
    CPageDialog::UpdateControls();
}

// The progress bar and Help along the bottom, Back, Print and "Back to menu" above them,
// the layout row above those, the strip in a left column and the preview filling the rest.
void CChoosePrintingDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // A layout can be asked for before the controls exist.
    if (strip_ == nullptr) {
        return;
    }
    QWidget* menu = GetDlgItem(kPrintMenuId);
    // The rows are worked out from the bottom up. With bottom 510, a menu button 30 high and a
    // "Print all" button 24 high, the buttons stand at 470, the print row at 434 and the layout
    // row at 402.
    const int32_t buttonTop = bottom - kPrintMargin - menu->height();
    menu->move(right - kPrintMargin - menu->width(), buttonTop);
    int32_t x = menu->x();
    for (int32_t id : {kPrintId, kPrintBackId}) {
        QWidget* button = GetDlgItem(id);
        // Goes from right to left, each button 8 pixels from the last. Afterwards x is the left
        // edge of Back, and the progress bar takes the space up to 8 pixels before it.
        x -= 8 + button->width();
        button->move(x, buttonTop);
    }
    if (QWidget* help = GetDlgItem(kHelpButtonId)) {
        help->move(right - kPrintMargin - help->width(), top + kPrintMargin);
    }
    if (CProgressBar* bar = GetProgressBar()) {
        bar->setGeometry(left + kPrintMargin, buttonTop, x - 8 - left - kPrintMargin, menu->height());
    }
    banner_->move(left + kPrintMargin, top + kPrintMargin);
    QWidget* printAll = GetDlgItem(kPrintAllId);
    QWidget* clearAll = GetDlgItem(kClearAllId);
    const int32_t rowTop = buttonTop - 12 - printAll->height();
    printAll->move(left + kPrintMargin, rowTop);
    // QRect's right() is the last pixel inside the button, so adding 7 leaves a gap of 6.
    clearAll->move(printAll->geometry().right() + 7, rowTop);
    const int32_t rowLeft = left + kPrintMargin + kPrintStripWidth + 20;
    const auto placeRow = [this](std::initializer_list<int32_t> ids, int32_t x, int32_t y, int32_t height) {
        for (int32_t id : ids) {
            QWidget* control = GetDlgItem(id);
            // Controls of different heights are centred on the row: one 20 high in a row of 30
            // starts 5 lower.
            control->move(x, y + (height - control->height()) / 2);
            x += control->width() + 6;
        }
    };
    placeRow({1746, kCopiesId, kDecorationsCheckId, kDecorationsLabelId, kPrinterSettingsId}, rowLeft, rowTop,
             printAll->height());
    const int32_t layoutTop = rowTop - 8 - printAll->height();
    placeRow({1740, kLayoutId, kPageLabelId, kPreviousPageId, kNextPageId, kPrintedLabelId}, rowLeft, layoutTop,
             printAll->height());
    const int32_t stripTop = banner_->geometry().bottom() + kPrintMargin;
    const int32_t stripBottom = rowTop - kPrintMargin;
    // The strip's bar stands at its right edge.
    strip_->setGeometry(left + kPrintMargin, stripTop, kPrintStripWidth, stripBottom - stripTop);
    // The same left edge as the two rows below it, 280 pixels from the page's left.
    const int32_t previewLeft = left + kPrintMargin + kPrintStripWidth + 20;
    // Kept before the move, so that a real change of size can be told from a mere shift.
    const QSize previewSize = preview_->size();
    preview_->setGeometry(previewLeft, stripTop, right - 20 - previewLeft, layoutTop - kPrintMargin - stripTop);
    // The page is composed for the preview's size: a shown page is composed again.
    if (preview_->size() != previewSize && preview_->GetPicture().HasPixels() && !IsWorking()) {
        // Skipped during a run and when nothing is shown yet.
        RebuildPreview();
    }
}

}  // namespace tarveny
