#pragma once

#include <cstdint>
#include <vector>

#include "ui/mfc/cwnd.h"

namespace tarveny {

class CPageDialog;
class PhotoSlot;

// The main window's host of its pages: it shows exactly one page at a time and relays the
// main window's requests (show a page, lay the pages out, save the current page, tell
// every page of a changed photo or a closed show). It owns the pages. A key that no page
// takes is replaced by an Esc key sent to the owner.
class CPageContainer : public CWnd {
public:
    static constexpr int32_t kMaximumPages = 18;

    explicit CPageContainer(QWidget* owner, QWidget* parent = nullptr);
    ~CPageContainer() override;

    // Appends a page, which the container owns from now on. False (the page deleted)
    // beyond 18 pages.
    bool AddPage(CPageDialog* page);
    // Creates every page's window from its template as a child of the container, then
    // shows page 0 with the focus on its first control.
    void CreatePages();
    // Nothing for the current page or an index no page has; otherwise hides the current
    // page, shows the new one, runs its OnActivate when asked and then its UpdateControls,
    // and gives its first control the focus.
    void ShowPage(int32_t index, bool activate);
    // nullptr for an index no page has.
    CPageDialog* GetPage(int32_t index) const;
    int32_t GetCurrentIndex() const { return current_; }
    int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
    void LayoutPages();
    void PositionPages(int32_t current);
    void UpdateCurrentPage();
    // The current page's SaveChanges; true when nothing was lost.
    virtual bool SaveCurrentPage();
    void BroadcastPhotoChanged(PhotoSlot* photo);
    void BroadcastShowClosed();
    // Destroys and deletes every page; the container is empty afterwards.
    void RemoveAllPages();
    QWidget* GetOwnerWindow() const { return owner_; }

protected:
    void OnPaint(CDC& dc) override;
    void OnSize(int32_t width, int32_t height) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* owner_;
    std::vector<CPageDialog*> pages_;
    int32_t current_ = 0;
};

}  // namespace tarveny
