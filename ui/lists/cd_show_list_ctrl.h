#pragma once

#include <cstdint>

#include "ui/lists/disc_show_list_ctrl.h"

namespace tarveny {

// The CD page's show lists: the disc show list whose reorder drag scrolls the list while
// the pointer stays in its top or bottom 20 pixels (15 pixels every 100 ms).
class CCdShowListCtrl final : public CDiscShowListCtrl {
public:
    static constexpr int32_t kAutoScrollTimer = 15;
    static constexpr int32_t kAutoScrollMilliseconds = 100;
    static constexpr int32_t kAutoScrollStep = 15;
    static constexpr int32_t kAutoScrollZone = 20;

    enum class AutoScroll : int32_t { None = 0, Up = 1, Down = 2 };

    CCdShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent = nullptr);

    AutoScroll GetAutoScroll() const { return autoScroll_; }

protected:
    void OnReorderDragMove(PixelPoint point) override;
    void OnReorderDragEnd() override;
    void OnTimer(int32_t id) override;

private:
    void ScrollOneStep();

    AutoScroll autoScroll_ = AutoScroll::None;
};

}  // namespace tarveny
