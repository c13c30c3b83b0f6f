#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/controls/strip_image.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;
class Picture;

// A tab set of up to ten picture tabs over a framed white panel. Each tab hosts a child
// dialog; switching tabs tells the dialog it leaves (OnTabLeave) and the one it shows
// (OnActivate when asked, then UpdateControls). The tab set owns its dialogs.
class CPictureTabCtrl : public CWnd {
public:
    static constexpr int32_t kMaximumTabs = 10;
    static constexpr int32_t kFirstTabLeft = 20;
    static constexpr int32_t kPanelTop = 35;

    explicit CPictureTabCtrl(CAppDialog* owner, QWidget* parent = nullptr);

    // A tab of the bitmap (three equal looks side by side: selected, normal, hover) that
    // hosts the dialog, created from its template as a child of the tab set. False (the
    // dialog deleted) beyond ten tabs or when the dialog cannot be created.
    bool AddTab(int32_t bitmapId, CAppDialog* dialog, int32_t dialogTemplateId);
    bool AddTab(const Picture& tabLooks, CAppDialog* dialog);
    void ShowFirstTab();
    // Nothing when the index is already current and force is false, or is no tab's.
    void SelectTab(int32_t index, bool activate, bool force);
    void EnableTabs(bool enabled);
    void LeaveAllTabs();
    void LayoutTabDialogs();
    void PositionTabDialogs(int32_t current);
    CAppDialog* GetTabDialog(int32_t index) const;
    // The left edge of tab i: the first tab's margin and the widths of the tabs before.
    int32_t GetTabX(int32_t index) const;
    int32_t GetCurrentTab() const { return current_; }
    void SetCurrentTabIndex(int32_t index);
    int32_t GetTabCount() const { return static_cast<int32_t>(tabs_.size()); }
    CAppDialog* GetOwnerDialog() const { return owner_; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnSize(int32_t width, int32_t height) override;

private:
    enum class TabLook { Selected = 0, Normal = 1, Hover = 2 };
    struct Tab {
        std::vector<StripImage> looks;
        TabLook look = TabLook::Normal;
        CAppDialog* dialog = nullptr;
    };

    PixelRect TabRect(int32_t index) const;
    void DrawPanel(CDC& dc, const PixelRect& panel) const;
    void DrawTab(CDC& dc, int32_t index) const;

    CAppDialog* owner_;
    std::vector<Tab> tabs_;
    int32_t current_ = 0;
    bool tabsEnabled_ = true;
};

}  // namespace tarveny
