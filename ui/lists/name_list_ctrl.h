#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// A one-column list of names (the show folders of the main menu, the lists of names of the
// template choice page and the new-show dialog): a selected row, a hot row that follows a
// dragged show, a click that chooses a row and, when asked for, right clicks for a
// context menu. Names hold no pictures, so nothing ever loads.
class CNameListCtrl : public CThumbListCtrl {
public:
    static constexpr int32_t kRowHeight = 20;

    CNameListCtrl(CAppDialog* owner, bool rightClick, int32_t rowWidth, QWidget* parent = nullptr);

    // Appends a name (the file-name part of the path); with select it becomes the selected
    // row. The caller holds the list lock.
    void AddName(const std::string& path, bool select);
    // The caption of the selected row; empty when there is none.
    std::string GetSelectedName() const;
    int32_t GetSelectedIndex() const { return selectedIndex_; }
    // Selects row i and makes it the selected row (other rows keep their flags).
    void SelectIndex(int32_t index);
    // Selects the first row of that name, ignoring case; false when there is none.
    bool SelectByName(const std::string& name);
    // The path of the row under the screen point, or empty.
    std::string GetPathAt(PixelPoint screenPoint) const;
    // The row under the screen point becomes the hot row (with on; else none), repainted.
    void SetHotRowAt(PixelPoint screenPoint, bool on);
    int32_t GetHotRow() const { return hotRow_; }
    // While off, clicks, right clicks and moves are ignored.
    void EnableInput(bool enabled) { inputEnabled_ = enabled; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnRButtonDown(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    int32_t RowAt(PixelPoint clientPoint) const;

    int32_t selectedIndex_ = 0;
    bool rightClick_;
    bool inputEnabled_ = true;
    int32_t hotRow_ = -1;
};

}  // namespace tarveny
