#pragma once

#include <cstdint>
#include <string>

#include "core/picture/picture.h"
#include "ui/lists/hover_tip.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// The tip kinds of the template list, and their texts.
enum class TemplateTip : int32_t { None = 0, Play = 1, Delete = 2, Use = 4, Preview = 5 };
std::string TemplateTipText(int32_t kind);

// The template list of the choose-template page: each template's preview in a frame with a
// play and a delete icon, the show's template marked, tips on hovering. A click chooses a
// template (TemplateChoiceServices), the play icon previews it, and a template that is only
// offered opens its web page. "More.afc" is never played or previewed.
class CTemplateListCtrl : public CThumbListCtrl {
public:
    // The owner offers TemplateChoiceServices.
    explicit CTemplateListCtrl(CAppDialog* owner, QWidget* parent = nullptr);

    // A template at the front or the end, selected or not; the caller holds the lock.
    void AddTemplate(const std::string& path, bool select, bool atFront);
    // Orders by path without extension, ignoring case; equal names keep their order.
    void SortByName();
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& GetFolder() const { return folder_; }
    // The first item whose caption is the text exactly; null when none is.
    CThumbItemBase* FindItemByCaption(const std::string& caption) const;
    void SetHoverItem(int32_t index, TemplateTip kind, PixelPoint point);
    void ClearHover();
    const HoverTip& Tip() const { return tip_; }

    // The zones of a cell whose top-left corner is (x, y).
    PixelRect PlayIcon(int32_t index) const;
    PixelRect DeleteIcon(int32_t index) const;

protected:
    void OnPaint(CDC& dc) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    PixelRect HoverArea(int32_t index) const;
    PixelRect ClickArea(int32_t index) const;
    const Picture& FrameOf(const CThumbItemBase& item) const;
    void DrawTemplate(CDC& dc, CThumbItemBase& item, const PixelRect& cell, const PixelRect& frame,
                      const std::string& currentId);

    std::string folder_;
    Picture installedFrame_;
    Picture loadingFrame_;
    Picture offeredFrame_;
    HoverTip tip_;
};

}  // namespace tarveny
