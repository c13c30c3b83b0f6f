#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "ui/folders/folder_roots.h"
#include "ui/folders/shell_folder_node.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// A node's row in the tree as drawn: its top-left corner in client coordinates.
struct FolderTreeRow {
    CShellFolderNode* node = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// An owner-drawn folder tree: Desktop, My Documents, My Pictures and My Computer with its
// volumes, read from disk only when a node opens. The owner is told of selection changes
// (UpdateControls) and of size changes (UpdateScrollBars), and drives its scroll bars from
// GetScrollMetrics.
class CShellFolderTree : public CWnd {
public:
    static constexpr int32_t kRowHeight = 15;
    static constexpr int32_t kIndent = 30;

    explicit CShellFolderTree(CAppDialog* owner, QWidget* parent = nullptr);

    // (Re)builds the top of the tree from the places (this machine's by default).
    void BuildRoots();
    void BuildRoots(const FolderRootPlaces& places);
    // Opens the tree down to the folder, selects it (and opens it with expandSelected) and
    // scrolls to it; nothing is selected when no node matches.
    void SelectPath(const std::string& path, bool expandSelected);
    // The selected folder when its kind can be chosen; else empty.
    std::string GetSelectedPath() const;
    CShellFolderNode* GetSelectedNode() const { return selected_; }
    CShellFolderNode& GetRoot() { return root_; }

    void GetScrollMetrics(int32_t* contentWidth, int32_t* contentHeight, int32_t* clientWidth,
                          int32_t* clientHeight, int32_t* x, int32_t* y) const;
    PixelPoint GetScrollPos() const { return scroll_; }
    // Each coordinate is held within content size - client size, and at least 0.
    void SetScrollPos(int32_t x, int32_t y);

    // The rows shown, in drawing order, from the scrolled origin.
    std::vector<FolderTreeRow> ShownRows();
    // A click on a node's expand box or its text, as the mouse gives it.
    void ClickBox(CShellFolderNode& node);
    void ClickText(CShellFolderNode& node);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;

private:
    // The node whose box (onBox) or text is under the point.
    CShellFolderNode* HitTest(PixelPoint point, bool* onBox);
    void Measure();
    void ScrollToNode(const CShellFolderNode* node);
    void Select(CShellFolderNode& node);
    bool DrawNode(CDC& dc, CShellFolderNode& node, int32_t x, int32_t& y, const PixelRect& view);
    void DrawRow(CDC& dc, const CShellFolderNode& node, int32_t x, int32_t y, const PixelRect& view);
    void NotifyOwner() const;

    CAppDialog* owner_;
    CShellFolderNode root_;
    CShellFolderNode* selected_ = nullptr;
    PixelPoint scroll_;
    int32_t contentWidth_ = 0;
    int32_t contentHeight_ = 0;
    std::array<Picture, 10> icons_;
};

}  // namespace tarveny
