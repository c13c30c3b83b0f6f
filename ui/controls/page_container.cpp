/*
 * Keeps a list of owned pages of which current_ names the visible one. Pages are added first, then
 * CreatePages makes their windows, and from then on ShowPage switches between them while a resize
 * lays all of them out again. The broadcasts reach hidden pages too, whereas updating and saving
 * concern the current page alone.
 */
#include "ui/controls/page_container.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "resources/art/bitmap_art.h"
#include "ui/dialogs/page_dialog.h"

namespace tarveny {

CPageContainer::CPageContainer(QWidget* owner, QWidget* parent)
    : CWnd(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
}

CPageContainer::~CPageContainer() {
    // Once created, the pages are also Qt children; removing them here runs OnDestroyPage before
    // the base destructor could delete them without it.
    RemoveAllPages();
}

bool CPageContainer::AddPage(CPageDialog* page) {
    Q_ASSERT_X(GetPageCount() < kMaximumPages, "CPageContainer::AddPage", "more than 18 pages");
    if (page == nullptr || GetPageCount() >= kMaximumPages) {
        delete page;
        return false;
    }
    pages_.push_back(page);
    return true;
}

void CPageContainer::CreatePages() {
    for (CPageDialog* page : pages_) {
        page->Create(this);
    }
    PositionPages(0);
    current_ = 0;
    if (CPageDialog* first = GetPage(0)) {
        first->show();
        first->UpdateControls();
        first->FocusFirstControl();
    }
}

void CPageContainer::ShowPage(int32_t index, bool activate) {
    CPageDialog* page = GetPage(index);
    if (index == current_ || page == nullptr) {
        return;
    }
    if (CPageDialog* leaving = GetPage(current_)) {
        leaving->hide();
    }
    // The index changes before the new page's methods run, so a page that asks the container for
    // the current index gets its own. The page being left is hidden without being saved.
    current_ = index;
    page->show();
    if (activate) {
        page->OnActivate();
    }
    page->UpdateControls();
    page->FocusFirstControl();
}

CPageDialog* CPageContainer::GetPage(int32_t index) const {
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return pages_[static_cast<size_t>(index)];
}

void CPageContainer::LayoutPages() {
    const PixelRect client = GetClientRect();
    for (CPageDialog* page : pages_) {
        page->Layout(client.left, client.top, client.right, client.bottom);
    }
    PositionPages(current_);
}

void CPageContainer::PositionPages(int32_t current) {
    // The tab strip is there but has no size: its item sits at the top-left corner.
    const PixelRect client = GetClientRect();
    for (int32_t index = 0; index < GetPageCount(); ++index) {
        CPageDialog* page = pages_[static_cast<size_t>(index)];
        // In a client area of 800 × 600 the page covers 799 × 598 from (0, 1), leaving a one-pixel
        // line of the container's background at the top, right and bottom.
        page->setGeometry(0, 1, client.right - 1, client.bottom - 2);
        page->raise();
        page->setVisible(index == current);
    }
}

void CPageContainer::UpdateCurrentPage() {
    if (CPageDialog* page = GetPage(current_)) {
        page->UpdateControls();
    }
}

bool CPageContainer::SaveCurrentPage() {
    CPageDialog* page = GetPage(current_);
    return page == nullptr || page->SaveChanges();
}

void CPageContainer::BroadcastPhotoChanged(PhotoSlot* photo) {
    // The loop walks pages_ itself, so a page must not add or remove pages from within this call.
    for (CPageDialog* page : pages_) {
        page->OnPhotoChanged(photo);
    }
}

void CPageContainer::BroadcastShowClosed() {
    for (CPageDialog* page : pages_) {
        page->OnShowClosed();
    }
}

void CPageContainer::RemoveAllPages() {
    std::vector<CPageDialog*> pages;
    // With the list emptied first, a page that calls back while it is destroyed finds no pages,
    // and GetPage gives nullptr instead of a deleted one.
    pages.swap(pages_);
    current_ = 0;
    for (CPageDialog* page : pages) {
        page->OnDestroyPage();
        delete page;
    }
}

void CPageContainer::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), art::kDialogBackground);
}

void CPageContainer::OnSize(int32_t, int32_t) {
    LayoutPages();
}

void CPageContainer::keyPressEvent(QKeyEvent* event) {
    // Accepting the key stops Qt from passing it on to the parent. The posted Esc belongs to the
    // event queue, which deletes it after delivery.
    event->accept();
    if (owner_ != nullptr) {
        QCoreApplication::postEvent(
            owner_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
}

}  // namespace tarveny
