#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/lists/hover_tip.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The grids of the pop-ups (packages of a folder, entries of a package): small cells on
// white inside a rounded frame, captions under the cells, the selection following the
// mouse, and a tip after the mouse has rested 200 ms on a cell.
class CTipGridCtrl : public CThumbListCtrl {
public:
    // How each grid differs in its look.
    struct Look {
        LogFont font;
        // Behind a cell's picture.
        uint32_t cellBackground = 0;
        // The height of the caption band below a cell.
        int32_t captionBand = 25;
        // Captions lose their extension and show blanks for "_".
        bool tidyCaptions = false;
        // Added to the tip text's width for its box.
        int32_t tipPadding = 8;
    };

    CTipGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent = nullptr);

    // Captions below the cells (a wider row gap) or none.
    void SetCaptionMode(bool captions);
    void SetHoverItem(int32_t index, int32_t kind, PixelPoint point);
    void ClearHover();
    const HoverTip& Tip() const { return tip_; }
    // The item whose cell or caption band holds the point, or -1.
    int32_t ItemAt(PixelPoint point) const;
    // The first item under the point that is loaded and readable, or -1.
    int32_t ChoosableItemAt(PixelPoint point) const;

protected:
    // The text of the tip being shown.
    virtual std::string TipText() const = 0;

    void OnPaint(CDC& dc) override;
    void OnTimer(int32_t id) override;
    // Hover: the item under the point is selected alone and its tip starts.
    void TrackHover(PixelPoint point);

private:
    std::string CaptionOf(const CThumbItemBase& item) const;

    Look look_;
    bool captions_;
    HoverTip tip_;
};

}  // namespace tarveny
