#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The grids of the pop-ups (packages of a folder, entries of a package): small cells on
// white inside a rounded frame, captions under the cells, the selection following the
// mouse (and the arrow keys), and a tip over the cells.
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
    };

    CTipGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent = nullptr);

    // Captions below the cells (a wider row gap) or none.
    void SetCaptionMode(bool captions);
    // The item whose cell or caption band holds the point, or -1.
    int32_t ItemAt(PixelPoint point) const;
    // The first item under the point that is loaded and readable, or -1.
    int32_t ChoosableItemAt(PixelPoint point) const;
    // Whether the item can be chosen: loaded and readable.
    bool IsChoosable(int32_t index) const;
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

protected:
    // The tip over a cell.
    virtual std::string TipText() const = 0;

    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;
    // Hover: the item under the point is selected alone.
    void TrackHover(PixelPoint point);

private:
    std::string CaptionOf(const CThumbItemBase& item) const;

    Look look_;
    bool captions_;
};

}  // namespace tarveny
