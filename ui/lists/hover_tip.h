#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDC;

// The hover tip of the thumbnail lists: which item and zone the mouse rests on, and the
// small yellow box that shows after the list's tip timer (16) has run once.
class HoverTip {
public:
    static constexpr int32_t kTimerId = 16;

    // A new index or kind restarts the tip (true: the caller starts the timer and
    // repaints); the point follows the mouse until the tip shows.
    bool SetHover(int32_t index, int32_t kind, PixelPoint point);
    void Clear();
    // The timer ran: the tip shows.
    void Show() { shown_ = true; }

    int32_t GetKind() const { return kind_; }
    int32_t GetIndex() const { return index_; }
    bool IsShown() const { return shown_ && kind_ != 0; }
    PixelPoint GetPoint() const { return point_; }

    // The box, in client coordinates, for a text of that width: below the point, kept
    // inside the client's right and bottom edges.
    PixelRect BoxFor(int32_t textWidth, int32_t padding, const PixelRect& client) const;
    // Draws the box and the text: RGB(255,255,200) framed black, the text in the lists'
    // normal font, inset (4, 3). Nothing when the tip is not shown.
    void Draw(CDC& dc, const std::string& text, int32_t padding, const PixelRect& client) const;

private:
    int32_t index_ = -1;
    int32_t kind_ = 0;
    bool shown_ = false;
    PixelPoint point_;
};

}  // namespace tarveny
